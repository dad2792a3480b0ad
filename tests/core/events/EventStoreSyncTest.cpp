#include "core/events/EventStoreSync.h"

#include "HeldJob.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "platform/DeviceQueue.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Lines of failed syncs: every sync of a file that is not there fails.
QStringList NotSynced()
{
    QStringList found;
    for (const QString& entry : SysLogEntries()) {
        if (entry.section(u';', 1).startsWith(GetText(EventStoreLog::NotSynced)))
            found.append(entry);
    }
    return found;
}

// One record in a group of its own, synced on this thread; false when the sync failed.
bool RecordSynced(const QString& path)
{
    NoteEventWritten(path);
    return SyncEventStore();
}

// The first record goes to the disk at once, the one written while it syncs in the next
// group; what waits for a group's end hears of it from the loop, never inside a write.
TEST(EventStoreSync, RecordsWrittenWhileAGroupSyncsJoinTheNextGroup)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    NoteEventWritten(gone);
    NoteEventWritten(gone);
    EXPECT_TRUE(NotSynced().isEmpty()) << "told before the loop came round";

    ASSERT_TRUE(Wait::Until([] { return EventStoreSyncedTicket() == 2; }, 5000)) << EventStoreSyncedTicket();
    const QStringList lines = NotSynced();
    ASSERT_EQ(lines.size(), 1) << "one line for the run of failed syncs";
    EXPECT_TRUE(lines.first().startsWith("1;")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(gone)) << lines.first().toStdString();
}

TEST(EventStoreSync, GroupOlderThanTwentyMillisecondsIsSyncedWithoutWaitingForTheLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    // The first group is on its thread; the next waits for the loop to collect it.
    NoteEventWritten(gone);
    NoteEventWritten(gone);
    EXPECT_TRUE(NotSynced().isEmpty()) << "told before the loop came round";
    // A loop that never comes round must not keep a group from the disk for longer.
    QElapsedTimer age;
    age.start();
    while (age.elapsed() <= 20)
        QThread::msleep(1);
    NoteEventWritten(gone);
    EXPECT_FALSE(NotSynced().isEmpty());
    EXPECT_EQ(EventStoreSyncedTicket(), 3u);
}

TEST(EventStoreSync, FullGroupIsSyncedWithoutWaitingForTheLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    // The first record's group is on its thread; the 256 after it fill the next.
    for (int event = 0; event < 257; ++event)
        NoteEventWritten(gone);
    EXPECT_FALSE(NotSynced().isEmpty());
    EXPECT_EQ(EventStoreSyncedTicket(), 257u);
}

// A write that waits for the disk itself (a full group) settles the tickets at once, but
// whoever waits is told from the loop, not in the middle of the write.
TEST(EventStoreSync, WaitersOfAGroupSyncedInsideAWriteAreToldFromTheLoop)
{
    TempDataFolder folder;
    const QString events = folder.Write("Data/Events.DAT", "record");
    int told = 0;
    WhenEventStoreSynced([&] { ++told; });
    for (int event = 0; event < 257; ++event)
        NoteEventWritten(events);
    EXPECT_EQ(EventStoreSyncedTicket(), 257u);
    EXPECT_EQ(told, 0) << "told inside the write";
    ASSERT_TRUE(Wait::Until([&] { return told > 0; }, 5000));
    EXPECT_EQ(told, 1);
}

// A record written while a group is on its thread goes to the disk after that group, in a
// quiet period too: no later event may be needed to start its group. The thread lingers after
// its report, as one that loses the processor may.
TEST(EventStoreSync, RecordWrittenWhileAGroupSyncsIsSyncedWithoutAFurtherEvent)
{
    TempDataFolder folder;
    SetSyncThreadEndDelayForTests(300);
    NoteEventWritten(folder.Write("Data/First.DAT", "record"));
    // The pass ends: the first group goes to its thread.
    Wait::PumpEvents();
    NoteEventWritten(folder.Write("Data/Second.DAT", "record"));
    ASSERT_EQ(EventStoreTicket(), 2u);
    EXPECT_TRUE(Wait::Until([] { return EventStoreSyncedTicket() == 2; }, 5000)) << EventStoreSyncedTicket();
    EXPECT_EQ(EventStoreFailedTicket(), 0u);
}

// Whoever waits for records is told once, when the group that holds them has had its sync; the
// held sync thread keeps that from happening before the test looks.
TEST(EventStoreSync, WaitersAreToldOnceWhenTheirGroupIsOnTheDisk)
{
    TempDataFolder folder;
    HoldEventStoreSyncForTests(true);
    NoteEventWritten(folder.Write("Data/Events.DAT", "record"));
    int told = 0;
    WhenEventStoreSynced([&] { ++told; });
    // The group goes to its thread and waits there.
    for (int pass = 0; pass < 5; ++pass)
        Wait::PumpEvents();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(EventStoreSyncedTicket(), 0u);

    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(Wait::Until([&] { return told > 0; }, 5000));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(EventStoreSyncedTicket(), 1u);
    EXPECT_EQ(EventStoreFailedTicket(), 0u);
}

// A run of failed syncs is one line; a sync that succeeds ends the run. A record that could not
// be written makes its group fail without a line of its own (its write was logged).
TEST(EventStoreSync, FailedSyncsAreLoggedOncePerRunAndMarkTheirTickets)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    const QString events = folder.Write("Data/Events.DAT", "record");

    NoteEventWritten(gone);
    EXPECT_FALSE(SyncEventStore());
    NoteEventWritten(gone);
    EXPECT_FALSE(SyncEventStore());
    EXPECT_EQ(NotSynced().size(), 1);
    EXPECT_EQ(EventStoreFailedTicket(), 2u);

    NoteEventWritten(events);
    EXPECT_TRUE(SyncEventStore());
    EXPECT_EQ(EventStoreSyncedTicket(), 3u);
    EXPECT_EQ(EventStoreFailedTicket(), 2u);

    NoteEventWritten(gone);
    EXPECT_FALSE(SyncEventStore());
    EXPECT_EQ(NotSynced().size(), 2) << "a new run of failures";

    NoteEventWriteFailed();
    EXPECT_TRUE(SyncEventStore());
    EXPECT_EQ(EventStoreFailedTicket(), 5u);
    EXPECT_EQ(NotSynced().size(), 2);
}

// Records are failed only when their own group failed: a later group's failure leaves the
// records of a good group before it on the disk.
TEST(EventStoreSync, RecordsFailOnlyWithTheirOwnGroup)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    const QString events = folder.Write("Data/Events.DAT", "record");
    EXPECT_TRUE(RecordSynced(events));
    EXPECT_FALSE(RecordSynced(gone));
    EXPECT_TRUE(RecordSynced(events));
    EXPECT_EQ(EventRecordsSince(0, 1), EventRecordsState::OnDisk);
    EXPECT_EQ(EventRecordsSince(1, 2), EventRecordsState::Failed);
    EXPECT_EQ(EventRecordsSince(2, 3), EventRecordsState::OnDisk);
    EXPECT_EQ(EventRecordsSince(0, 3), EventRecordsState::Failed);
    EXPECT_EQ(EventRecordsSince(3, 3), EventRecordsState::OnDisk) << "no records";
    NoteEventWritten(events);
    EXPECT_EQ(EventRecordsSince(3, 4), EventRecordsState::Waiting) << "the loop has not heard of its sync";
}

// Past the bound on the runs of failed records kept, the two oldest become one: that refuses
// the good record between them, and never takes a failed one.
TEST(EventStoreSync, FailedRunsKeptAreBoundedWithoutLosingAFailure)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    const QString events = folder.Write("Data/Events.DAT", "record");
    // 65 failed records, each followed by a good one.
    for (int run = 0; run < 65; ++run) {
        EXPECT_FALSE(RecordSynced(gone));
        EXPECT_TRUE(RecordSynced(events));
    }
    for (quint64 ticket = 1; ticket <= 129; ticket += 2)
        EXPECT_EQ(EventRecordsSince(ticket - 1, ticket), EventRecordsState::Failed) << ticket;
    EXPECT_EQ(EventRecordsSince(1, 2), EventRecordsState::Failed) << "between the two oldest runs";
    for (quint64 ticket = 4; ticket <= 130; ticket += 2)
        EXPECT_EQ(EventRecordsSince(ticket - 1, ticket), EventRecordsState::OnDisk) << ticket;
}

// Records in the group after the one syncing are settled at their own group's end, not at the
// first end that comes; records already settled are told at once.
TEST(EventStoreSync, WhoeverWaitsForRecordsIsToldWhenTheyAreSettled)
{
    TempDataFolder folder;
    const QString events = folder.Write("Data/Events.DAT", "record");
    HoldEventStoreSyncForTests(true);
    NoteEventWritten(events);
    NoteEventWritten(events);
    std::vector<std::pair<bool, quint64>> told;
    WhenEventRecordsSettled(1, 2, [&](bool onDisk) { told.emplace_back(onDisk, EventStoreSyncedTicket()); });
    for (int pass = 0; pass < 5; ++pass)
        Wait::PumpEvents();
    EXPECT_TRUE(told.empty());

    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(Wait::Until([&] { return !told.empty(); }, 5000));
    for (int pass = 0; pass < 5; ++pass)
        Wait::PumpEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().first);
    EXPECT_EQ(told.front().second, 2u);

    bool onDiskAtOnce = false;
    WhenEventRecordsSettled(0, 2, [&](bool onDisk) { onDiskAtOnce = onDisk; });
    EXPECT_TRUE(onDiskAtOnce);
}

TEST(EventStoreSync, WrittenFilesAndRemovedNamesSyncWithoutComplaint)
{
    TempDataFolder folder;
    const QString dat = folder.Write("Data/Events.DAT", "record");
    const QString eventFile = folder.Write("Data/Events/A0000001.eve", "record");
    NoteEventWritten(dat);
    NoteEventWritten(eventFile);
    NoteEventFolderChanged(folder.File("Data/Events"));
    EXPECT_TRUE(SyncEventStore());
    EXPECT_TRUE(SyncEventStore()) << "nothing left to sync";
    EXPECT_TRUE(NotSynced().isEmpty());
}

// The worker a test lends the store as its companion; none outside the test.
DeviceQueue* companionQueue = nullptr;

struct LentCompanion {
    explicit LentCompanion(DeviceQueue& queue)
    {
        static const bool added = (AddGroupCompanion([]() -> std::function<bool(int)> {
                                       return companionQueue ? companionQueue->JobsSoFar() : nullptr;
                                   }),
                                   true);
        (void)added;
        companionQueue = &queue;
    }
    ~LentCompanion() { companionQueue = nullptr; }
};

// Whether the records after `before` up to now were told settled.
struct Settled {
    bool told = false;
    Settled(quint64 before, quint64 after)
    {
        WhenEventRecordsSettled(before, after, [this](bool) { told = true; });
    }
};

// What a worker was handed before a group is answered for with the group's records. A worker
// that has done nothing within the limit is stalled: a group gives up on it, the next ones at
// once while it stays so, and once it gets on again, however much still waits, it is waited for.
TEST(EventStoreSync, AGroupWaitsForWhatItsCompanionWasHandedBeforeIt)
{
    TempDataFolder folder;
    const QString events = folder.Write("Data/Events.DAT", "record");
    DeviceQueue queue({});
    const LentCompanion lent(queue);
    const auto pumpAWhile = [] {
        for (int pass = 0; pass < 20; ++pass) {
            Wait::PumpEvents();
            QThread::msleep(5);
        }
    };

    SetGroupCompanionWaitForTests(60000);
    const HeldJob first;
    queue.Submit(first.Job(), "q", "1");
    NoteEventWritten(events);
    const Settled withFirst(0, EventStoreTicket());
    pumpAWhile();
    EXPECT_FALSE(withFirst.told) << "answered before the worker wrote";
    first.Release();
    ASSERT_TRUE(Wait::Until([&] { return withFirst.told; }, 10000));

    // A stall: the group gives up after its limit, and so does the next.
    SetGroupCompanionWaitForTests(100);
    const HeldJob stalled;
    queue.Submit(stalled.Job(), "q", "2");
    NoteEventWritten(events);
    const Settled late(1, EventStoreTicket());
    ASSERT_TRUE(Wait::Until([&] { return late.told; }, 10000));
    const HeldJob behind;
    queue.Submit(behind.Job(), "q", "3");
    NoteEventWritten(events);
    const Settled pastTheStall(2, EventStoreTicket());
    ASSERT_TRUE(Wait::Until([&] { return pastTheStall.told; }, 10000));
    EXPECT_FALSE(stalled.Done());

    // Going again with a job still waiting: waited for, not given up on until the queue is empty.
    SetGroupCompanionWaitForTests(60000);
    stalled.Release();
    ASSERT_TRUE(Wait::Until([&] { return stalled.Done(); }, 10000));
    NoteEventWritten(events);
    const Settled withBehind(3, EventStoreTicket());
    pumpAWhile();
    EXPECT_FALSE(withBehind.told) << "given up on a worker that gets on";
    behind.Release();
    ASSERT_TRUE(Wait::Until([&] { return withBehind.told; }, 10000));
    EXPECT_EQ(queue.Stop(1000), 0);
}

}  // namespace
