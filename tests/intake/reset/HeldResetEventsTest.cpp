#include "intake/reset/HeldResetEvents.h"

#include "EntryStation.h"
#include "FakeMainWindow.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/HeldEventFiles.h"
#include "core/settings/StationState.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/cAlarm.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryTexts.h"
#include "core/text/LanguageTexts.h"
#include "SysLogLines.h"
#include "core/events/ProtocolSlots.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class HeldResets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEventStore();
        ResetEntryState();
        Clock::SetSource([this] { return now; });
        Config().AlarmPopup = false;
        Config().AlarmFileFormat = "[IdCode]|[TypeCode]|[Status]";
        Config().UnAssociatedResetEventsTimeout = 30;
    }
    void TearDown() override
    {
        ResetEventStore();
        ResetEntryState();
        Clock::SetSource({});
    }

    // An event of object idCode with that type; an alarm waits for resetType.
    std::shared_ptr<cAlarm> Event(const QString& idCode, const QString& type, const QString& resetType = QString())
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_IdCode = idCode;
        alarm->m_TranslationFile = "Objects";
        alarm->m_ProtocolType = "Text";
        alarm->m_TranslationNumberToUse = ProtocolSlots::Text;
        alarm->m_TypeCode = type;
        alarm->m_ResetTypeCode = resetType;
        alarm->m_Status = resetType.isEmpty() ? 0 : 2;
        alarm->m_ArrivedTime = Clock::Now();
        return alarm;
    }
    std::shared_ptr<cAlarm> Held(const QString& idCode, const QString& type)
    {
        auto event = Event(idCode, type);
        EntryState().PendingResetEvents.push_back(event);
        return event;
    }
    // Held through the entry's hold, kept in a file.
    std::shared_ptr<cAlarm> Kept(const QString& idCode, const QString& type, qint32 alarmId = 0)
    {
        auto event = Event(idCode, type);
        event->m_AlarmId = alarmId;
        HeldResetEvents::Hold(event);
        return event;
    }
    static QStringList HeldFiles() { return QDir(HeldEventFiles::Folder()).entryList(QDir::Files); }
    static QStringList HeldIds()
    {
        QStringList ids;
        for (const auto& event : EntryState().PendingResetEvents)
            ids << event->m_IdCode + u'/' + event->m_TypeCode;
        return ids;
    }

    TempDataFolder folder;
    FakeMainWindow window;
    QDateTime now{QDate(2024, 6, 3), QTime(10, 0, 0)};
};

TEST_F(HeldResets, DecideHold)
{
    const auto alarm = Event("1001", "12", "13");
    ProcessNewAlarm(alarm);
    const struct {
        const char* name;
        bool held;
        bool resetTargetInService;
        const char* type;
        bool expectedHeld;
        qint16 expectedStatus;
    } rows[] = {
        {"NotHeldStaysNotHeld", false, false, "77", false, 0},
        {"HeldWithoutAlarmStaysHeld", true, false, "77", true, 0},
        {"HeldThatEndsAnAlarmGoesOn", true, false, "13", false, 4},
        {"TargetInServiceGoesOnAcknowledged", true, true, "77", false, 5},
    };
    for (const auto& row : rows) {
        // Each row's alarm waits again.
        alarm->m_Status = 2;
        cAlarm event = *Event("1001", row.type);
        EXPECT_EQ(HeldResetEvents::DecideHold(event, row.held, row.resetTargetInService), row.expectedHeld) << row.name;
        EXPECT_EQ(event.m_Status, row.expectedStatus) << row.name;
    }
}

TEST_F(HeldResets, RetryDispatchesInOrderTheHeldEventsThatFindTheirAlarm)
{
    Config().AutoAckResetEvents = 1;
    ProcessNewAlarm(Event("1001", "12", "13"));
    ProcessNewAlarm(Event("1002", "12", "15"));
    Held("1001", "13");
    Held("1003", "13");
    Held("1002", "15");
    Held("1002", "15");

    HeldResetEvents::Retry();

    // The second held restore of 1002 finds its alarm already acknowledged.
    EXPECT_EQ(HeldIds(), QStringList({"1003/13", "1002/15"}));
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1001|12|2", "1002|12|2", "1001|13|4", "1002|15|4"}));
}

TEST_F(HeldResets, RetryNeverReleasesOnTime)
{
    Held("1001", "13");
    now = now.addSecs(3600);
    HeldResetEvents::Retry();
    EXPECT_EQ(HeldIds(), QStringList({"1001/13"}));
    EXPECT_TRUE(EntryStation::AlarmLines().isEmpty());
}

TEST_F(HeldResets, TimerReleasesWhenTheTimeoutLiesBeforeNow)
{
    Held("1001", "13");
    now = now.addSecs(10);
    Held("1002", "13");

    now = now.addSecs(20);
    HeldResetEvents::ReleaseDue();
    EXPECT_EQ(HeldIds(), QStringList({"1001/13", "1002/13"}));

    now = now.addSecs(1);
    HeldResetEvents::ReleaseDue();
    EXPECT_EQ(HeldIds(), QStringList({"1002/13"}));
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1001|13|0"}));

    now = now.addSecs(10);
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(HeldIds().isEmpty());
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1001|13|0", "1002|13|0"}));
}

TEST_F(HeldResets, TimerReleasesMatchedEventsBeforeTheirTime)
{
    Held("1001", "13");
    HeldResetEvents::ReleaseDue();
    // The alarm comes by another way than the entry, whose retry would find it.
    ProcessNewAlarm(Event("1001", "12", "13"));
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(HeldIds().isEmpty());
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1001|12|2", "1001|13|4"}));
}

TEST_F(HeldResets, TimerDoesNothingWhileHoldingIsOff)
{
    Held("1001", "13");
    ProcessNewAlarm(Event("1001", "12", "13"));
    Config().UnAssociatedResetEventsTimeout = 0;
    now = now.addSecs(3600);
    HeldResetEvents::ReleaseDue();
    EXPECT_EQ(HeldIds(), QStringList({"1001/13"}));
    EXPECT_EQ(EventStore().Alarms.front()->m_Status, 2);
}

TEST_F(HeldResets, ShutdownDispatchesEveryHeldEventMatchedWhereItCan)
{
    ProcessNewAlarm(Event("1002", "12", "15"));
    Held("1001", "13");
    Held("1002", "15");

    HeldResetEvents::ReleaseAll();

    EXPECT_TRUE(HeldIds().isEmpty());
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1002|12|2", "1001|13|0", "1002|15|4"}));
}

// A receiver drops what it has an answer for: the held event is on the disk in either form of
// the store, and its file goes only once its stored record is, so a crash in between leaves
// both and never neither.
TEST_F(HeldResets, HeldEventIsKeptInAFileUntilItsStoredRecordIsSynced)
{
    for (const bool singleFiles : {false, true}) {
        ResetEventStore();
        ResetEntryState();
        Config().StoreEventsAsSingleFiles = singleFiles;
        QDir().mkpath(folder.File("Data/Events"));
        Kept("1001", "13");
        EXPECT_EQ(HeldFiles().size(), 1) << singleFiles;

        // The held file's own group ends first: the loop would wait for it if it were held too.
        ASSERT_TRUE(SyncEventStore());
        HoldEventStoreSyncForTests(true);
        ProcessNewAlarm(Event("1001", "12", "13"));
        HeldResetEvents::Retry();
        EXPECT_TRUE(HeldIds().isEmpty()) << singleFiles;
        EXPECT_EQ(HeldFiles().size(), 1) << singleFiles;

        HoldEventStoreSyncForTests(false);
        EXPECT_TRUE(Wait::Until([] { return HeldFiles().isEmpty(); }, 10000)) << singleFiles;
        EXPECT_EQ(EventStore().Alarms.size(), 2u) << singleFiles;
    }
}

// What a killed run left: two events still held and one released and stored whose file had
// not gone yet.
TEST_F(HeldResets, LoadHoldsAgainInOrderWithTheirArrivalAndDropsWhatTheStoreHolds)
{
    const QDateTime firstArrival = now;
    Kept("1001", "13", 1);
    now = now.addSecs(10);
    const std::shared_ptr<cAlarm> released = Kept("1003", "13", 2);
    Kept("1002", "13", 3);
    ProcessNewAlarm(released);
    ASSERT_TRUE(SyncEventStore());
    ResetEntryState();

    HeldResetEvents::Load();
    EXPECT_EQ(HeldIds(), QStringList({"1001/13", "1002/13"}));
    EXPECT_EQ(EntryState().PendingResetEvents.front()->m_ArrivedTime, DateValue::FromDateTime(firstArrival));
    EXPECT_EQ(HeldFiles().size(), 2);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);

    // The time-out counts from the arrival before the restart.
    now = firstArrival.addSecs(31);
    HeldResetEvents::ReleaseDue();
    EXPECT_EQ(HeldIds(), QStringList({"1002/13"}));
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1003|13|0", "1001|13|0"}));
    ASSERT_TRUE(SyncEventStore());
    EXPECT_EQ(HeldFiles().size(), 1);
}

TEST_F(HeldResets, LoadWithHoldingNowOffDispatchesAtOnceMatchedWhereItCan)
{
    ProcessNewAlarm(Event("1002", "12", "15"));
    Kept("1001", "13", 1);
    Kept("1002", "15", 2);
    ASSERT_TRUE(SyncEventStore());
    ResetEntryState();
    Config().UnAssociatedResetEventsTimeout = 0;

    HeldResetEvents::Load();
    EXPECT_TRUE(HeldIds().isEmpty());
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1002|12|2", "1001|13|0", "1002|15|4"}));
    ASSERT_TRUE(SyncEventStore());
    EXPECT_TRUE(Wait::Until([] { return HeldFiles().isEmpty(); }, 10000)) << HeldFiles().size();
}

// The next start holds it again and stores it then.
TEST_F(HeldResets, ReleasedEventWhoseRecordCannotBeWrittenKeepsItsFile)
{
    // A folder where the single event file should be.
    QDir().mkpath(folder.File("Data/Events.DAT"));
    Kept("1001", "13");
    now = now.addSecs(31);
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(HeldIds().isEmpty());
    SyncEventStore();
    EXPECT_EQ(HeldFiles().size(), 1);
}

TEST_F(HeldResets, ShutdownDispatchesKeptEventsAndTheirFilesGoWithTheLastSync)
{
    Kept("1001", "13");
    HeldResetEvents::ReleaseAll();
    EXPECT_TRUE(HeldIds().isEmpty());
    ASSERT_TRUE(SyncEventStore());
    EXPECT_TRUE(Wait::Until([] { return HeldFiles().isEmpty(); }, 10000)) << HeldFiles().size();
}

// Its telegram is refused, and the sender sends it again: the event is not held meanwhile,
// so the resend is held, and stored, once.
TEST_F(HeldResets, EventWhoseFileCannotBeWrittenIsNotHeldAndItsResendIsStoredOnce)
{
    // A file where the held events' folder should be.
    folder.Write("Data/HeldResetEvents", "");
    const quint64 before = EventStoreTicket();
    Kept("1001", "13", 1);
    EXPECT_TRUE(HeldIds().isEmpty());
    SyncEventStore();
    EXPECT_EQ(EventRecordsSince(before, EventStoreTicket()), EventRecordsState::Failed);

    ASSERT_TRUE(QFile::remove(folder.File("Data/HeldResetEvents")));
    Kept("1001", "13", 2);
    EXPECT_EQ(HeldIds(), QStringList({"1001/13"}));
    ProcessNewAlarm(Event("1001", "12", "13"));
    HeldResetEvents::Retry();
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"1001|12|2", "1001|13|4"}));
    ASSERT_TRUE(SyncEventStore());
    EXPECT_TRUE(Wait::Until([] { return HeldFiles().isEmpty(); }, 10000)) << HeldFiles().size();
}

// Beyond the bound the oldest held event is stored as its time-out would let it, with one log
// line per run of overflows; its file goes with its sync.
TEST_F(HeldResets, PastTheBoundTheOldestIsReleasedAndLoggedOncePerEpisode)
{
    const auto bounded = [] { return SysLogEntries().filter(GetText(EntryTexts::HeldEventsBounded)); };
    const auto holdMany = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            Kept(QString::number(10000 + i), "13", i);
    };
    holdMany(0, int(HeldResetEventsBound));
    EXPECT_TRUE(bounded().isEmpty());
    EXPECT_EQ(HeldFiles().size(), int(HeldResetEventsBound));

    holdMany(int(HeldResetEventsBound), 3);
    EXPECT_EQ(EntryState().PendingResetEvents.size(), HeldResetEventsBound);
    EXPECT_EQ(EntryState().PendingResetEvents.front()->m_IdCode, "10003");
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({"10000|13|0", "10001|13|0", "10002|13|0"}));
    const QStringList lines = bounded();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("3;" + GetText(EntryTexts::HeldEventsBounded) + " " +
                                    QString::number(HeldResetEventsBound)))
        << lines[0].toStdString();
    ASSERT_TRUE(SyncEventStore());
    // A group that ended inside a write tells its end from the event loop.
    EXPECT_TRUE(Wait::Until([] { return HeldFiles().size() == int(HeldResetEventsBound); }, 10000))
        << HeldFiles().size();

    // Their time-out frees the room; the next overflow is a new episode.
    now = now.addSecs(31);
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(HeldIds().isEmpty());
    holdMany(2000, int(HeldResetEventsBound) + 1);
    EXPECT_EQ(bounded().size(), 2);
}

TEST_F(HeldResets, ClientKeepsNoFile)
{
    State().IsNetworkClient = true;
    Kept("1001", "13");
    EXPECT_EQ(HeldIds(), QStringList({"1001/13"}));
    EXPECT_FALSE(QFileInfo::exists(HeldEventFiles::Folder()));
}

}  // namespace
