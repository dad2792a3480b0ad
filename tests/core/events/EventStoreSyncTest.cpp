#include "core/events/EventStoreSync.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QDir>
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

TEST(EventStoreSync, NextAnswerWaitsForTheEventsOfEarlierPassesOnly)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    const quint64 before = EventsWritten();
    NoteEventWritten(gone);
    EXPECT_EQ(EventsWritten(), before + 1);
    const quint64 answered = FillingEventGroup();
    WaitForEventGroup(answered);
    EXPECT_TRUE(NotSynced().isEmpty()) << "an event of this pass was waited for";

    // The pass ends: its group goes to the disk beside the loop, and the next answer waits for it.
    QCoreApplication::processEvents();
    WaitForEventGroup(answered);
    EXPECT_EQ(NotSynced().size(), 1);
    EXPECT_GT(FillingEventGroup(), answered);
}

TEST(EventStoreSync, FullGroupIsSyncedWithoutWaitingForTheLoop)
{
    TempDataFolder folder;
    const QString gone = folder.File("Data/Gone.DAT");
    for (int event = 0; event < 256; ++event)
        NoteEventWritten(gone);
    EXPECT_FALSE(NotSynced().isEmpty());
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
