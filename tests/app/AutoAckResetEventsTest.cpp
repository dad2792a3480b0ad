#include "app/AutoAckResetEvents.h"

#include "FakeMainWindow.h"
#include "TestSupport.h"
#include "StoreFill.h"
#include "core/events/EventFiles.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));

// Its unacknowledged rows leave as the window's do when their event is acknowledged.
class RowsWindow : public FakeMainWindow {
public:
    void EventsChanged(const EventChange& change) override
    {
        FakeMainWindow::EventsChanged(change);
        if (change.kind == EventChange::Kind::Changed && change.alarm->m_Status == 5)
            unackedRows.removeIf([&](const Row& row) { return row.key == change.alarm->ListKey(); });
    }
};

class AutoAck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEventStore();
        Clock::SetSource([] { return Now; });
        Config().AutoAckResetEvents = 2;
        Config().AutoAckResetEventsTimeout = 2;
        Config().StoreEventsAsSingleFiles = true;
        QDir().mkpath(folder.File("Data/Events"));
    }
    void TearDown() override
    {
        Clock::SetSource({});
        ResetEventStore();
    }

    // A row of the unacknowledged list and, unless withoutEvent, its stored event at status 4
    // acknowledged-time secondsAgo.
    void AddRow(qint32 number, int image, int secondsAgo, bool withoutEvent = false)
    {
        window.unackedRows.append({"K" + QString::number(number), image});
        if (withoutEvent)
            return;
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = number;
        alarm->m_Status = 4;
        alarm->m_AckedTime = DateValue::FromDateTime(Now.addSecs(-secondsAgo));
        JoinStore(alarm);
        window.calls.clear();
    }

    QStringList RemainingKeys() const
    {
        QStringList keys;
        for (const auto& row : window.unackedRows)
            keys << row.key;
        return keys;
    }

    TempDataFolder folder;
    RowsWindow window;
};

// Adjacent due rows are both taken; rows not due, of another image or without an event stay.
TEST_F(AutoAck, DueResetRowsMoveToTheAcknowledgedList)
{
    AddRow(1, 3, 121);
    AddRow(2, 3, 180);
    AddRow(3, 3, 120);  // exactly the timeout: not yet
    AddRow(4, 2, 600);
    AddRow(5, 3, 0, true);
    AddRow(6, 3, 3600);
    AutoAckResetEvents();

    EXPECT_EQ(RemainingKeys(), QStringList({"K3", "K4", "K5"}));
    EXPECT_EQ(window.calls,
              QStringList({"Changed K1 4>5", "Changed K2 4>5", "Changed K6 4>5", "RenumberEventLists"}));
    for (const auto& alarm : EventStore().Alarms) {
        const bool acked = alarm->m_FilePointer == 1 || alarm->m_FilePointer == 2 || alarm->m_FilePointer == 6;
        EXPECT_EQ(alarm->m_Status, acked ? 5 : 4) << alarm->m_FilePointer;
        EXPECT_EQ(QFile::exists(EventFiles::EventFile(alarm->m_FilePointer)), acked) << alarm->m_FilePointer;
        if (acked) {
            EXPECT_EQ(alarm->m_AckedTime, DateValue::FromDateTime(Now));
        }
    }
    EXPECT_TRUE(State().UnackedListChanged);
    EXPECT_TRUE(State().AckedListChanged);
}

TEST_F(AutoAck, NothingWhileACommentWindowIsOpenOrWithAnotherSetting)
{
    AddRow(1, 3, 3600);
    window.commentWindowsOpen = true;
    AutoAckResetEvents();
    window.commentWindowsOpen = false;
    for (const qint16 setting : {0, 1, 3}) {
        Config().AutoAckResetEvents = setting;
        AutoAckResetEvents();
    }
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(EventStore().Alarms.front()->m_Status, 4);
}

}  // namespace
