// "Acknowledge all" over a store larger than one slice while a receiver calls a real port:
// the receiver's telegram is stored and answered between the slices, and the store ends as
// one block of work would leave it.
#include "AcknowledgeAllToEnd.h"
#include "StoredEvents.h"
#include "TcpServerPortTest.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
const QByteArray Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);
const QByteArray Ack("\x06");
const QByteArray KdmSettings("PortDescription=KDM receiver\r\nMessageFormat=0\r\n[Translate]\r\nRobofon=Kdm\r\n");
// Many slices, so the telegram finds the work under way.
constexpr int OpenEvents = 5000;

class AcknowledgeAllSlices : public TcpServerPortTest {
protected:
    void SetUp() override
    {
        TcpServerPortTest::SetUp();
        for (int k = 0; k < OpenEvents; ++k) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_AlarmCode = "10020312";
            alarm->m_Status = k % 3 == 0 ? EventStatus::ResetOrClosed : EventStatus::New;
            StoredEvents().Add(alarm, false);
        }
        ASSERT_TRUE(SyncEventStore());
    }

    static int CountOf(qint16 status)
    {
        const auto& alarms = EventStore().Alarms;
        return int(std::count_if(alarms.begin(), alarms.end(),
                                 [&](const auto& alarm) { return alarm->m_Status == status; }));
    }
};

TEST_F(AcknowledgeAllSlices, AReceiverIsAnsweredBetweenTheSlices)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    std::optional<EventOwner::Events> acknowledged;
    int acknowledgedAtTheAnswer = -1;
    QEventLoop loop;
    ASSERT_TRUE(StoredEvents().AcknowledgeAll([&](EventOwner::Events events) {
        acknowledged = std::move(events);
        loop.quit();
    }));
    ASSERT_FALSE(acknowledged) << "done in one slice";
    EXPECT_LT(CountOf(EventStatus::Acknowledged), OpenEvents);

    caller.write(Burglary);
    EXPECT_EQ(Answer(1), Ack);
    acknowledgedAtTheAnswer = CountOf(EventStatus::Acknowledged);
    EXPECT_FALSE(acknowledged) << "the answer waited for the whole work";
    EXPECT_LT(acknowledgedAtTheAnswer, OpenEvents);

    if (!acknowledged) {
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_TRUE(acknowledged);
    EXPECT_EQ(int(acknowledged->size()), OpenEvents);
    // The telegram's event joined meanwhile: it is left for later.
    ASSERT_EQ(EventStore().Alarms.size(), size_t(OpenEvents + 1));
    EXPECT_NE(EventStore().Alarms.back()->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(CountOf(EventStatus::Acknowledged), OpenEvents);

    ASSERT_TRUE(SyncEventStore());
    const QList<cAlarm> records = ::StoredEvents(station.folder.File("Data/Events.DAT"));
    ASSERT_EQ(records.size(), OpenEvents + 1);
    for (int k = 0; k < OpenEvents; ++k)
        ASSERT_EQ(records[k].m_Status, EventStatus::Acknowledged) << k;
    EXPECT_NE(records.back().m_Status, EventStatus::Acknowledged);
}

// At the orderly end of the program the slices left are done at once, before the last sync.
TEST_F(AcknowledgeAllSlices, TheRestIsDoneAtOnceAtTheEnd)
{
    bool told = false;
    ASSERT_TRUE(StoredEvents().AcknowledgeAll([&](const EventOwner::Events& events) {
        told = true;
        EXPECT_EQ(int(events.size()), OpenEvents);
    }));
    ASSERT_FALSE(told);
    // A second one while the first runs is refused and never told.
    EXPECT_FALSE(StoredEvents().AcknowledgeAll([](auto) { ADD_FAILURE() << "second run told"; }));

    StoredEvents().FinishAcknowledgeAll();
    EXPECT_TRUE(told);
    EXPECT_EQ(CountOf(EventStatus::Acknowledged), OpenEvents);
    // The run has ended: the next one starts, and finds nothing left to acknowledge.
    EXPECT_TRUE(AcknowledgeAll().empty());
}

}  // namespace
