#include "app/AutoAckResetEvents.h"

#include "FakeMainWindow.h"
#include "StartedWindowTest.h"
#include "TestSupport.h"
#include "StoreFill.h"
#include "app/PortTimer.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventFiles.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "intake/reset/ResetAssociation.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));

// Its unacknowledged rows leave as the window's do when their event is acknowledged.
class RowsWindow : public FakeMainWindow {
public:
    // The unacknowledged list's rows, top first, by key.
    struct Row {
        QString key;
    };
    QList<Row> unackedRows;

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

    // A row of the unacknowledged list and, unless withoutEvent, its stored event with this
    // status, acknowledged-time secondsAgo.
    void AddRow(qint32 number, qint16 status, int secondsAgo, bool withoutEvent = false)
    {
        window.unackedRows.append({"K" + QString::number(number)});
        if (withoutEvent)
            return;
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = number;
        alarm->m_Status = status;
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

// Adjacent due events are both taken; events not due, of another status or without a stored
// event stay.
TEST_F(AutoAck, DueResetEventsMoveToTheAcknowledgedList)
{
    AddRow(1, 4, 121);
    AddRow(2, 4, 180);
    AddRow(3, 4, 120);  // exactly the timeout: not yet
    AddRow(4, 3, 600);
    AddRow(5, 4, 0, true);
    AddRow(6, 4, 3600);
    AutoAckResetEvents();

    EXPECT_EQ(RemainingKeys(), QStringList({"K3", "K4", "K5"}));
    EXPECT_EQ(window.calls,
              QStringList({"Changed K1 4>5", "Changed K2 4>5", "Changed K6 4>5", "RenumberEventLists"}));
    for (const auto& alarm : EventStore().Alarms) {
        const bool acked = alarm->m_FilePointer == 1 || alarm->m_FilePointer == 2 || alarm->m_FilePointer == 6;
        EXPECT_EQ(alarm->m_Status, acked ? 5 : alarm->m_FilePointer == 4 ? 3 : 4) << alarm->m_FilePointer;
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
    AddRow(1, 4, 3600);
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

// A started station whose port timer ticks once a second on the clock: the events that reach
// status 4 by a restore, a load or on arrival are acknowledged at the first supervision pass
// (every 60 ticks) after their time-out; those acknowledged meanwhile by an operator or a
// client are left alone, and so is one a client puts back to status 4 after it was acknowledged.
class AutoAckOnThePortTimer : public StartedWindowTest {
protected:
    void SetUp() override
    {
        Clock::SetSource([this] { return now; });
        Start();
        Config().AutoAckResetEvents = 2;
        Config().AutoAckResetEventsTimeout = 1;
        Config().AutoCloseResetEvents = false;
        StoredEvents().Subscribe(&acknowledged);
        PortTimer::Reset();
    }
    void TearDown() override
    {
        StoredEvents().Unsubscribe(&acknowledged);
        StartedWindowTest::TearDown();
        Clock::SetSource({});
    }

    static std::shared_ptr<cAlarm> Event(const QString& idCode, const QString& typeCode)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_IdCode = idCode;
        alarm->m_TypeCode = typeCode;
        alarm->m_TranslationFile = "Kdm";
        alarm->m_ProtocolType = "Robofon";
        alarm->m_TranslatedPrio = "1";
        alarm->m_TranslationIsOk = true;
        alarm->m_TimeStamp = Clock::Now();
        alarm->m_ArrivedTime = Clock::Now();
        return alarm;
    }
    // Stored as a new event of the given status.
    qint32 Stored(const QString& name, qint16 status, int ackedSecondsAgo = 0)
    {
        auto alarm = Event(name, "100");
        alarm->m_Status = status;
        alarm->m_ResetTypeCode = "101";
        if (status == 4)
            alarm->m_AckedTime = Clock::Now().AddSeconds(-ackedSecondsAgo);
        StoredEvents().Add(alarm, false);
        acknowledged.names.insert(alarm->m_FilePointer, name);
        return alarm->m_FilePointer;
    }
    // The restore of a waiting event arrives as the alarm entry hands it on.
    qint32 Restore(const QString& idCode)
    {
        auto restore = Event(idCode, "101");
        MatchWithStoredAlarms(*restore);
        ProcessNewAlarm(restore);
        acknowledged.names.insert(restore->m_FilePointer, "R" + idCode);
        return restore->m_FilePointer;
    }
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            now = now.addSecs(1);
            ASSERT_TRUE(QMetaObject::invokeMethod(ui().Timer_Open(), "timeout", Qt::DirectConnection));
        }
    }

    // "second name" for each event that leaves status 4 acknowledged.
    class Acknowledged : public EventObserver {
    public:
        explicit Acknowledged(const QDateTime& start) : m_start(start) {}
        void EventsChanged(const EventChange& change) override
        {
            if (change.kind == EventChange::Kind::Changed && change.statusBefore == 4 && change.alarm->m_Status == 5)
                seen << QStringLiteral("%1 %2").arg(m_start.secsTo(Clock::Now().ToDateTime())).arg(
                            names.value(change.alarm->m_FilePointer));
        }
        QHash<qint32, QString> names;
        QStringList seen;

    private:
        QDateTime m_start;
    };

    QDateTime now = Now;
    Acknowledged acknowledged{Now};
};

TEST_F(AutoAckOnThePortTimer, EachResetEventIsAcknowledgedAtTheFirstPassAfterItsTimeOut)
{
    Stored("A", 2);
    Stored("B", 2);
    Stored("C", 2);
    const qint32 open = Stored("D", 0);
    Stored("E", 4, 3600);
    const qint32 byClient = Stored("G", 4, 3600);
    Stored("F", 5);
    const qint32 putBack = Stored("H", 5);
    // Loaded again from the disk: the events it gives are new ones.
    ASSERT_TRUE(StoredEvents().Load());

    Ticks(10);
    const qint32 firstRestore = Restore("A");
    Ticks(20);
    cAlarm change = *FindAlarmByRecordNumber(byClient);
    change.m_Status = 5;
    StoredEvents().ApplyClientChange(FindAlarmByRecordNumber(byClient), change, "Operator");
    // Put back to status 4 once acknowledged: it stays with the acknowledged events.
    change = *FindAlarmByRecordNumber(putBack);
    change.m_Status = 4;
    change.m_AckedTime = Clock::Now().AddSeconds(-3600);
    StoredEvents().ApplyClientChange(FindAlarmByRecordNumber(putBack), change, "Operator");
    Ticks(29);
    Restore("B");
    Ticks(1);
    // At the first pass's second, so due only a whole time-out later: not at the second pass.
    Restore("C");
    Ticks(10);
    StoredEvents().Acknowledge(FindAlarmByRecordNumber(firstRestore));
    Ticks(50 + 60 + 60);

    EXPECT_EQ(acknowledged.seen, QStringList({"30 G", "60 E", "70 RA", "120 A", "120 B", "120 RB", "180 C", "180 RC"}));
    AlarmListModel* unacked = ui().UnackedModel();
    ASSERT_EQ(unacked->rowCount(), 1);
    EXPECT_EQ(unacked->KeyAt(0), "K" + QString::number(open));
    EXPECT_EQ(ui().AckedModel()->rowCount(), 10);
    EXPECT_EQ(FindAlarmByRecordNumber(putBack)->m_Status, 4);
}

}  // namespace
