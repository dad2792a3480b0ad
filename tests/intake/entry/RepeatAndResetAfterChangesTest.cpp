// Repeats and resets decided through the real alarm entry after every kind of change a
// stored event goes through: the store's indexes must follow each one.
#include "EntryStation.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "link/wire/LinkEventRecord.h"
#include "link/server/ServerEventChange.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Text telegrams of tests/fixtures/entry: ID code, priority, type. Type 12 waits for type 13.
std::shared_ptr<const cAlarm> Enter(EntryStation& station, const char* code)
{
    return station.EnterText(code);
}

// A client's record of the event, changed by change, applied as the server applies it.
void ChangeByClient(const cAlarm& alarm, const std::function<void(cAlarm&)>& change)
{
    cAlarm changed = alarm;
    change(changed);
    ASSERT_TRUE(ServerEventChange::Apply(LinkEventRecord::Build(changed), "User"));
}

// After a reload the stored event is another object: found again by its alarm number.
std::shared_ptr<const cAlarm> Reloaded(const std::shared_ptr<const cAlarm>& before)
{
    for (const auto& alarm : EventStore().Alarms) {
        if (alarm->m_AlarmId == before->m_AlarmId)
            return alarm;
    }
    ADD_FAILURE() << "not reloaded";
    return before;
}

std::shared_ptr<const cAlarm> Reload(const std::shared_ptr<const cAlarm>& stored)
{
    ResetEventStore();
    EXPECT_TRUE(StoredEvents().Load());
    return Reloaded(stored);
}

struct ChangeRow {
    const char* name;
    // Changes the stored alarm (object 1001, type 12, waiting); returns it as stored now.
    std::function<std::shared_ptr<const cAlarm>(EntryStation&, std::shared_ptr<const cAlarm>)> change;
    bool repeated;
    bool reset;
};

TEST(RepeatAndResetAfterChanges, DecisionsFollowEveryChangeOfStatusAndMembership)
{
    using Stored = std::shared_ptr<const cAlarm>;
    const ChangeRow rows[] = {
        {"Untouched", [](EntryStation&, Stored s) { return s; }, true, true},
        {"AcknowledgedByTheOperator", [](EntryStation&, Stored s) { StoredEvents().Acknowledge(s); return s; }, false, false},
        // As the comment window marks it.
        {"Commented",
         [](EntryStation&, Stored s) {
             StoredEvents().MarkCommented(s);
             EXPECT_EQ(s->m_Status, EventStatus::WaitingForResetWithComment);
             return s;
         },
         true, true},
        {"Reloaded", [](EntryStation&, Stored s) { return Reload(s); }, true, true},
        {"AcknowledgedThenReloaded",
         [](EntryStation&, Stored s) {
             StoredEvents().Acknowledge(s);
             return Reload(s);
         },
         false, false},
        {"AcknowledgedByAClient",
         [](EntryStation&, Stored s) {
             ChangeByClient(*s, [](cAlarm& c) { c.m_Status = EventStatus::Acknowledged; });
             return s;
         },
         false, false},
        // Lookups passed the acknowledged event by (and may have let it go) before a client opened it again.
        {"ReopenedByAClientAfterLookupsPassedIt",
         [](EntryStation& station, Stored s) {
             StoredEvents().Acknowledge(s);
             const Stored passing = Enter(station, "10010412");
             EXPECT_FALSE(passing->m_Repeated);
             ChangeByClient(*passing, [](cAlarm& c) { c.m_Status = EventStatus::Deleted; });
             Enter(station, "10010313");
             EXPECT_EQ(s->m_Status, EventStatus::Acknowledged);
             ChangeByClient(*s, [](cAlarm& c) { c.m_Status = EventStatus::WaitingForReset; });
             return s;
         },
         true, true},
        // A client's record cannot make the event another one: its type, reset type and
        // object stay as the server stored them.
        {"TypeChangedByAClient",
         [](EntryStation&, Stored s) {
             ChangeByClient(*s, [](cAlarm& c) { c.m_TypeCode = "20"; });
             return s;
         },
         true, true},
        {"ResetTypeChangedByAClient",
         [](EntryStation&, Stored s) {
             ChangeByClient(*s, [](cAlarm& c) { c.m_ResetTypeCode = "99"; });
             return s;
         },
         true, true},
        {"ObjectChangedByAClient",
         [](EntryStation&, Stored s) {
             ChangeByClient(*s, [](cAlarm& c) { c.m_IdCode = "1003"; });
             return s;
         },
         true, true},
        {"ArchivedByAClient",
         [](EntryStation&, Stored s) {
             ChangeByClient(*s, [](cAlarm& c) { c.m_Status = EventStatus::Deleted; });
             EXPECT_FALSE(EventStore().Alarms.Holds(*s));
             return s;
         },
         false, false},
        // The oldest records go and the rest are numbered again from the start of the file.
        {"Compacted",
         [](EntryStation&, Stored s) {
             const qint32 before = s->m_FilePointer;
             Config().MaxAlarms = 2;
             s = Reload(s);
             EXPECT_LT(s->m_FilePointer, before);
             return s;
         },
         true, true},
        {"CompactedThenAcknowledgedByAClientByItsNewNumber",
         [](EntryStation&, Stored s) {
             Config().MaxAlarms = 2;
             s = Reload(s);
             EXPECT_EQ(FindAlarmByRecordNumber(s->m_FilePointer), s);
             ChangeByClient(*s, [](cAlarm& c) { c.m_Status = EventStatus::Acknowledged; });
             EXPECT_EQ(s->m_Status, EventStatus::Acknowledged) << "the change found its event";
             return s;
         },
         false, false},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EntryStation station;
        Config().AutoAckResetEvents = 1;
        for (const char* other : {"10030412", "10030412", "10030412"})
            Enter(station, other);
        Stored stored = Enter(station, "10010412");
        ASSERT_EQ(stored->m_Status, EventStatus::WaitingForReset);
        Enter(station, "10030412");

        stored = row.change(station, stored);
        const qint16 before = stored->m_Status;
        EXPECT_EQ(Enter(station, "10010412")->m_Repeated, row.repeated);
        Enter(station, "10010313");
        EXPECT_EQ(stored->m_Status, row.reset ? qint16(EventStatus::Acknowledged) : before);
    }
}

}  // namespace
