#include "core/events/StoredEventList.h"

#include "EntryStation.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "intake/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "link/wire/LinkEventRecord.h"
#include "link/server/ServerEventChange.h"

#include <gtest/gtest.h>

namespace {

// Text telegrams of tests/fixtures/entry: ID code, priority, type. Type 12 waits for type 13;
// object 1007 is reset by 1008 and object 1011 by 1010.
std::shared_ptr<cAlarm> Append(EntryStation& station, const char* code)
{
    AlarmEntryArguments call{.ProtocolType = "Text", .DefaultAlarmCode = code,
                             .TranslationNumberToUse = ProtocolSlots::Text};
    call.AlarmTime = QVariant::fromValue(Clock::Now());
    call.PortObject = station.port.get();
    AppendAlarm(call);
    return EventStore().Alarms.back();
}

TEST(StoredEventList, ResetsAndRepeatsFindTheirObjectsAmongManyEvents)
{
    EntryStation station;
    Config().AutoAckResetEvents = 1;
    const auto bank = Append(station, "10010412");
    const auto vault = Append(station, "10070412");
    const auto gate = Append(station, "10100412");
    const auto gateKeeper = Append(station, "10110412");
    std::vector<std::shared_ptr<cAlarm>> others;
    for (int event = 0; event < 40; ++event)
        others.push_back(Append(station, "10030412"));

    const auto repeat = Append(station, "10010412");
    EXPECT_TRUE(repeat->m_Repeated);
    EXPECT_FALSE(Append(station, "10020412")->m_Repeated) << "first of its object";

    Append(station, "10080313");
    EXPECT_EQ(vault->m_Status, EventStatus::Acknowledged) << "reset by its reset object";
    EXPECT_EQ(bank->m_Status, EventStatus::WaitingForReset);

    Append(station, "10100313");
    EXPECT_EQ(gate->m_Status, EventStatus::Acknowledged) << "reset by its own object";
    EXPECT_EQ(gateKeeper->m_Status, EventStatus::Acknowledged) << "reset by its reset object";

    Append(station, "10010313");
    EXPECT_EQ(bank->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(repeat->m_Status, EventStatus::Acknowledged);
    for (const auto& other : others)
        EXPECT_EQ(other->m_Status, EventStatus::WaitingForReset);
}

TEST(StoredEventList, EventsReloadedOrChangedByAClientAreFoundUnderTheirObjectOfNow)
{
    EntryStation station;
    Config().AutoAckResetEvents = 1;
    Append(station, "10010412");
    Append(station, "10070412");

    ResetEventStore();
    LoadEventsDatFile();
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    const auto bank = EventStore().Alarms[0];
    const auto vault = EventStore().Alarms[1];
    EXPECT_TRUE(Append(station, "10010412")->m_Repeated) << "reloaded events are found";

    // A client's record of the event names another object and drops its reset object.
    cAlarm changed = *vault;
    changed.m_IdCode = "1003";
    changed.m_ResetIdCode.clear();
    ASSERT_TRUE(ServerEventChange::Apply(LinkEventRecord::Build(changed), "User"));
    ASSERT_EQ(vault->m_IdCode, "1003");
    Append(station, "10070313");
    Append(station, "10080313");
    EXPECT_EQ(vault->m_Status, EventStatus::WaitingForReset) << "found under its old object";
    Append(station, "10030313");
    EXPECT_EQ(vault->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(bank->m_Status, EventStatus::WaitingForReset);

    // An archived event is no repeat of anything.
    changed = *bank;
    changed.m_Status = EventStatus::Deleted;
    ASSERT_TRUE(ServerEventChange::Apply(LinkEventRecord::Build(changed), "User"));
    ASSERT_FALSE(EventStore().Alarms.Holds(*bank));
    const auto next = Append(station, "10010412");
    EXPECT_TRUE(next->m_Repeated) << "the repeat stored above is still open";
    Append(station, "10010313");
    EXPECT_EQ(bank->m_Status, EventStatus::Deleted);
}

}  // namespace
