// The store's rules that the lists, the automatic acknowledgement and the server share:
// acknowledging all, and archiving that loses nothing when the archive cannot be written.
#include "AcknowledgeAllToEnd.h"
#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "TestSupport.h"
#include "StoreFill.h"

#include "core/events/EventOwner.h"
#include "core/settings/StationState.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class EventStoreRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config().StoreEventsAsSingleFiles = true;
        QDir().mkpath(folder.File("Data/Events"));
    }
    std::shared_ptr<cAlarm> Stored(qint16 status)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_Status = status;
        alarm->m_AlarmCode = "10010312";
        alarm->m_FilePointer = ++records;
        EXPECT_TRUE(alarm->UpdateToDisk());
        JoinStore(alarm);
        return alarm;
    }

    TempDataFolder folder;
    qint32 records = 0;
    FakeMainWindow window;
    FakeStationLink link;
};

TEST_F(EventStoreRules, AcknowledgeAllLeavesTheAcknowledgedOnesAlone)
{
    const auto fresh = Stored(EventStatus::New);
    const auto done = Stored(EventStatus::Acknowledged);
    const auto reset = Stored(EventStatus::ResetOrClosed);
    const DateValue before = done->m_AckedTime;
    EXPECT_EQ(AcknowledgeAll(), (EventOwner::Events{fresh, reset}));
    for (const auto& alarm : {fresh, done, reset})
        EXPECT_EQ(alarm->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(done->m_AckedTime, before);
}

// A client keeps the events its server archived with status Deleted, and without a row:
// acknowledging them would bring them back and send the server an event it no longer holds.
TEST_F(EventStoreRules, NoAcknowledgementTouchesAnArchivedEvent)
{
    State().IsNetworkClient = true;
    const auto archived = Stored(EventStatus::Deleted);
    const auto fresh = Stored(EventStatus::New);
    const DateValue before = archived->m_AckedTime;
    window.calls.clear();
    EXPECT_EQ(AcknowledgeAll(), (EventOwner::Events{fresh}));
    EXPECT_FALSE(StoredEvents().Acknowledge(archived));
    EXPECT_EQ(archived->m_Status, EventStatus::Deleted);
    EXPECT_EQ(archived->m_AckedTime, before);
    EXPECT_EQ(window.calls, QStringList{"Changed K2 0>5"});
}

TEST_F(EventStoreRules, ArchiveKeepsTheEventWhenItsLineCannotBeWritten)
{
    const auto alarm = Stored(EventStatus::Acknowledged);
    const QString eventFiles = folder.File("Data/Events");
    const qsizetype files = QDir(eventFiles).entryList(QDir::Files).size();
    ASSERT_EQ(files, 1);

    // A folder where the archive file should be.
    QDir().mkpath(folder.File("Data/Archive.TXT"));
    EXPECT_FALSE(StoredEvents().Archive(alarm));
    EXPECT_EQ(alarm->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(QDir(eventFiles).entryList(QDir::Files).size(), files);

    QDir().rmdir(folder.File("Data/Archive.TXT"));
    EXPECT_TRUE(StoredEvents().Archive(alarm));
    EXPECT_EQ(alarm->m_Status, EventStatus::Deleted);
    EXPECT_TRUE(EventStore().Alarms.empty());
    EXPECT_TRUE(QDir(eventFiles).entryList(QDir::Files).isEmpty());
    QFile archive(folder.File("Data/Archive.TXT"));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archive.readAll().startsWith("5;"));
}

}  // namespace
