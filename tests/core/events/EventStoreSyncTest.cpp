#include "core/events/EventStoreSync.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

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

TEST(EventStoreSync, OneSyncPerPassOfTheEventLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    NoteEventWritten(gone);
    NoteEventWritten(gone);
    EXPECT_TRUE(NotSynced().isEmpty()) << "synced before the pass ended";

    ASSERT_TRUE(Wait::Until([] { return !NotSynced().isEmpty(); }, 5000));
    const QStringList lines = NotSynced();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("1;")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(gone)) << lines.first().toStdString();
}

TEST(EventStoreSync, GroupOlderThanTwentyMillisecondsIsSyncedWithoutWaitingForTheLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    NoteEventWritten(gone);
    EXPECT_TRUE(NotSynced().isEmpty()) << "synced before the pass ended";
    // A loop that never comes round must not keep a group from the disk for longer.
    QElapsedTimer age;
    age.start();
    while (age.elapsed() <= 20)
        QThread::msleep(1);
    NoteEventWritten(gone);
    EXPECT_FALSE(NotSynced().isEmpty());
}

TEST(EventStoreSync, FullGroupIsSyncedWithoutWaitingForTheLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    for (int event = 0; event < 256; ++event)
        NoteEventWritten(gone);
    EXPECT_FALSE(NotSynced().isEmpty());
}

// A record written while a group is on its thread goes to the disk after that group, in a
// quiet period too: no later event may be needed to start its group. The thread lingers after
// its report, as one that loses the processor may.
TEST(EventStoreSync, RecordWrittenWhileAGroupSyncsIsSyncedWithoutAFurtherEvent)
{
    TempDataFolder folder;
    SetSyncThreadEndDelayForTests(300);
    const QString first = folder.File("Data/First.DAT");
    const QString second = folder.File("Data/Second.DAT");
    NoteEventWritten(first);
    // The pass ends: the first group goes to its thread.
    Wait::PumpEvents();
    NoteEventWritten(second);
    const auto synced = [](const QString& path) { return !NotSynced().filter(path).isEmpty(); };
    EXPECT_TRUE(Wait::Until([&] { return synced(first) && synced(second); }, 5000)) << NotSynced().join('\n').toStdString();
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

}  // namespace
