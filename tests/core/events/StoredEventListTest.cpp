/*
 * Tests how the store's event list finds events for matching: repeats of an object, waiting events
 * a reset meets, an event by record number, and the events at status 4. The first two tests drive
 * events through EntryStation's text telegrams, a reload of the single event file and client
 * changes, and watch the status of the events handed back. The rest build a StoredEventList by
 * hand and check that each lookup follows status, membership and numbers as the list learns of
 * them through push_back, Changed, erase and whole assignment.
 */
#include "core/events/StoredEventList.h"

#include "EntryStation.h"
#include "core/events/EventMatchKeys.h"
#include "core/events/EventStatus.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "link/wire/LinkEventRecord.h"
#include "link/server/ServerEventChange.h"

#include <gtest/gtest.h>

namespace {

// Text telegrams of tests/fixtures/entry: ID code, priority, type. Type 12 waits for type 13;
// object 1007 is reset by 1008 and object 1011 by 1010.
std::shared_ptr<const cAlarm> Append(EntryStation& station, const char* code)
{
    // Hands back the event the station stored, so a test can keep it and watch its status move as
    // later telegrams reset it.
    return station.EnterText(code);
}

// Forty open events of object 1003 sit among the others, so each reset and repeat below must pick
// its own object out from many unrelated waiting events.
TEST(StoredEventList, ResetsAndRepeatsFindTheirObjectsAmongManyEvents)
{
    EntryStation station;
    // The status checks below expect a matched reset to take its waiting events straight to
    // Acknowledged.
    Config().AutoAckResetEvents = 1;
    // "10010412" reads as ID code 1001, priority 04, type 12, so this event waits for a type 13
    // from its object.
    const auto bank = Append(station, "10010412");
    const auto vault = Append(station, "10070412");
    const auto gate = Append(station, "10100412");
    const auto gateKeeper = Append(station, "10110412");
    std::vector<std::shared_ptr<const cAlarm>> others;
    for (int event = 0; event < 40; ++event)
        others.push_back(Append(station, "10030412"));

    // Object 1001 still has an open event, so the same telegram again is marked as a repeat.
    const auto repeat = Append(station, "10010412");
    EXPECT_TRUE(repeat->m_Repeated);
    // Object 1002 has no earlier event here, so its first telegram is no repeat.
    EXPECT_FALSE(Append(station, "10020412")->m_Repeated) << "first of its object";

    // A type 13 from object 1008 resets the 1007 event, whose reset object is 1008, and leaves the
    // 1001 event waiting.
    Append(station, "10080313");
    EXPECT_EQ(vault->m_Status, EventStatus::Acknowledged) << "reset by its reset object";
    EXPECT_EQ(bank->m_Status, EventStatus::WaitingForReset);

    // A type 13 from object 1010 meets two events: its own, by code, and the 1011 event, whose
    // reset object is 1010.
    Append(station, "10100313");
    EXPECT_EQ(gate->m_Status, EventStatus::Acknowledged) << "reset by its own object";
    EXPECT_EQ(gateKeeper->m_Status, EventStatus::Acknowledged) << "reset by its reset object";

    // One reset of object 1001 reaches both the first event and its repeat; the 1003 events never
    // get a reset and keep waiting.
    Append(station, "10010313");
    EXPECT_EQ(bank->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(repeat->m_Status, EventStatus::Acknowledged);
    for (const auto& other : others)
        EXPECT_EQ(other->m_Status, EventStatus::WaitingForReset);
}

// Checks that the lookups are rebuilt from a reload and that a client's change cannot move an
// event to another object's keys.
TEST(StoredEventList, EventsReloadedOrChangedByAClientAreFoundUnderTheirOwnObject)
{
    EntryStation station;
    Config().AutoAckResetEvents = 1;
    Append(station, "10010412");
    Append(station, "10070412");

    // Emptying the store and reloading from the event file leaves the two entered events as the
    // store's only events, taken here as the 1001 event first and the 1007 event second.
    ResetEventStore();
    StoredEvents().LoadEventsDat();
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    const auto bank = EventStore().Alarms[0];
    const auto vault = EventStore().Alarms[1];
    // The reloaded 1001 event is still open, so a new telegram of that object is a repeat; this
    // repeat stays open and matters again at the end of the test.
    EXPECT_TRUE(Append(station, "10010412")->m_Repeated) << "reloaded events are found";

    // A client's record that names another object changes only what a client may change: the
    // event stays filed under its own object.
    cAlarm changed = *vault;
    // The client's record names object 1003 and has no reset object; Apply accepts it, yet the
    // asserts show the event keeps 1007 and 1008.
    changed.m_IdCode = "1003";
    changed.m_ResetIdCode.clear();
    ASSERT_TRUE(ServerEventChange::Apply(LinkEventRecord::Build(changed), "User"));
    ASSERT_EQ(vault->m_IdCode, "1007");
    ASSERT_EQ(vault->m_ResetIdCode, "1008") << "the client cannot drop its reset object";
    // A reset from 1003 must not reach the event, since it was never filed under the client's
    // object.
    Append(station, "10030313");
    EXPECT_EQ(vault->m_Status, EventStatus::WaitingForReset) << "not found under the client's object";
    // A reset from 1008, the reset object the event kept, acknowledges it, and the 1001 event is
    // left waiting.
    Append(station, "10080313");
    EXPECT_EQ(vault->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(bank->m_Status, EventStatus::WaitingForReset);

    // An archived event is no repeat of anything.
    changed = *bank;
    // A client setting status Deleted takes the event out of the store, which the next assert
    // checks with Holds.
    changed.m_Status = EventStatus::Deleted;
    ASSERT_TRUE(ServerEventChange::Apply(LinkEventRecord::Build(changed), "User"));
    ASSERT_FALSE(EventStore().Alarms.Holds(*bank));
    const auto next = Append(station, "10010412");
    // The repeat entered after the reload is still open, so the new telegram is a repeat of it,
    // not of the deleted event.
    EXPECT_TRUE(next->m_Repeated) << "the repeat stored above is still open";
    Append(station, "10010313");
    // The reset reaches only events still in the store, so the deleted event keeps its status.
    EXPECT_EQ(bank->m_Status, EventStatus::Deleted);
}

}  // namespace

namespace {

// Builds an event of object 1001 whose reset object is 1008, a type 12 that waits for a type 13,
// with the status and record number (m_FilePointer) the test needs.
std::shared_ptr<cAlarm> Stored(qint16 status, qint32 recordNumber)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_IdCode = "1001";
    alarm->m_ResetIdCode = "1008";
    alarm->m_TranslationFile = "Objects";
    alarm->m_ProtocolType = "Text";
    alarm->m_TypeCode = "12";
    alarm->m_ResetTypeCode = "13";
    alarm->m_Status = status;
    alarm->m_FilePointer = recordNumber;
    return alarm;
}

// Passes every event, so FirstOpen answers from its index and status alone.
bool Any(const cAlarm&)
{
    return true;
}

// The lookups hand out only what their index holds: open events for repeats, waiting ones
// for resets, events still in the list, each under the keys and number it has now.
TEST(StoredEventList, LookupsFollowStatusMembershipAndNumbers)
{
    StoredEventList list;
    const auto waiting = Stored(EventStatus::WaitingForReset, 10);
    const auto open = Stored(EventStatus::New, 20);
    list.push_back(waiting);
    list.push_back(open);
    // From one incoming event the test takes three keys: the repeat key of 1001, the repeat key
    // under 1008 (the stored events' reset object), and the reset keys of a type 13 from 1001.
    cAlarm incoming = *Stored(EventStatus::New, 0);
    const EventMatchKeys::Key repeatKey = EventMatchKeys::RepeatOf(incoming);
    incoming.m_IdCode = "1008";
    const EventMatchKeys::Key resetObjectKey = EventMatchKeys::RepeatOf(incoming);
    incoming.m_IdCode = "1001";
    incoming.m_TypeCode = "13";
    const EventMatchKeys::Keys resetKeys = EventMatchKeys::ResetOf(incoming);

    // The waiting event was pushed first, and status WaitingForReset counts as open for a repeat.
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), waiting);
    EXPECT_EQ(list.FirstOpen(resetObjectKey, Any), waiting) << "under its reset object too";
    EXPECT_EQ(list.Waiting(resetKeys), StoredEventList::Events({waiting}));
    EXPECT_EQ(list.OfRecordNumber(20), open);

    // Only the status changes, with no Changed call: the lookups below already pass the event by,
    // while the number lookup still finds it.
    waiting->m_Status = EventStatus::Acknowledged;
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open) << "closed: passed by";
    EXPECT_TRUE(list.Waiting(resetKeys).empty());
    EXPECT_EQ(list.OfRecordNumber(10), waiting) << "found by number whatever its status";

    waiting->m_Status = EventStatus::WaitingForReset;
    // Changed with the old status Acknowledged brings the event back, and it is found ahead of the
    // open one because it came first in the store.
    list.Changed(*waiting, EventStatus::Acknowledged);
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), waiting) << "open again, in its place in the store";
    EXPECT_EQ(list.Waiting(resetKeys), StoredEventList::Events({waiting}));

    waiting->m_FilePointer = 30;
    // Changed with an unchanged status still refiles the number: 10 is gone and 30 finds the
    // event.
    list.Changed(*waiting, EventStatus::WaitingForReset);
    EXPECT_EQ(list.OfRecordNumber(10), nullptr);
    EXPECT_EQ(list.OfRecordNumber(30), waiting);

    // Erasing the first element removes the waiting event from every lookup, its number too.
    list.erase(list.begin());
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open) << "left the list";
    EXPECT_TRUE(list.Waiting(resetKeys).empty());
    EXPECT_EQ(list.OfRecordNumber(30), nullptr);

    // Assigning a whole vector rebuilds the lookups in the new order, so the open event now comes
    // first.
    list = StoredEventList::Events{open, waiting};
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open) << "a reload's order";
    EXPECT_EQ(list.OfRecordNumber(30), waiting);
}

// The events the port timer may acknowledge: those at status 4, in store order, as their
// changes, leaving and a reload tell the list.
TEST(StoredEventList, ResetOrClosedEventsFollowTheirStatusAndMembership)
{
    StoredEventList list;
    const auto later = Stored(EventStatus::ResetOrClosed, 2);
    const auto waiting = Stored(EventStatus::WaitingForReset, 1);
    const auto acknowledged = Stored(EventStatus::Acknowledged, 3);
    // Of the three, only the event built at status 4 starts in the answer.
    list = StoredEventList::Events{waiting, later, acknowledged};
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({later}));

    waiting->m_Status = EventStatus::ResetOrClosed;
    // Told of the move into status 4, the list places the event ahead of the later one, as the
    // store holds them.
    list.Changed(*waiting, EventStatus::WaitingForReset);
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({waiting, later})) << "in store order";
    // Leaving status 4 for Acknowledged takes the event out.
    later->m_Status = EventStatus::Acknowledged;
    list.Changed(*later, EventStatus::ResetOrClosed);
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({waiting}));
    // A client puts it back: it stays with the acknowledged events, also when it changes again.
    later->m_Status = EventStatus::ResetOrClosed;
    // These two Changed calls put the event back at status 4 and then change only its comment; the
    // check below expects it to stay out.
    list.Changed(*later, EventStatus::Acknowledged);
    later->m_SmallComment = "back";
    list.Changed(*later, EventStatus::ResetOrClosed);
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({waiting})) << "put back once acknowledged";
    // A change reported from status 4 to status 4 must not add the event a second time.
    list.Changed(*waiting, EventStatus::ResetOrClosed);
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({waiting})) << "a change that keeps status 4";

    // The first element is the waiting event, the only one in the answer, so the answer empties.
    list.erase(list.begin());
    EXPECT_TRUE(list.ResetOrClosed().empty()) << "left the list";
    acknowledged->m_Status = EventStatus::ResetOrClosed;
    // A reload takes status 4 from each event as it is now, so the event acknowledged before is
    // in.
    list = StoredEventList::Events{waiting, acknowledged};
    EXPECT_EQ(list.ResetOrClosed(), StoredEventList::Events({waiting, acknowledged})) << "a reload's";
}

// A reset meets waiting events under its code and under its reset object: the answer holds
// each once, in store order, whichever of its keys found it.
TEST(StoredEventList, WaitingEventsUnderSeveralResetKeysComeOnceInStoreOrder)
{
    StoredEventList list;
    // Object 1007 with reset object 1001 and reset type 99: a type 13 from 1001 can reach it only
    // through its reset object.
    const auto byResetObject = Stored(EventStatus::WaitingForReset, 1);
    byResetObject->m_IdCode = "1007";
    byResetObject->m_ResetIdCode = "1001";
    byResetObject->m_ResetTypeCode = "99";
    // Reset object 1001 and reset type 13, so both of the reset's keys find it.
    const auto byBoth = Stored(EventStatus::WaitingForReset, 2);
    byBoth->m_IdCode = "1007";
    byBoth->m_ResetIdCode = "1001";
    const auto closed = Stored(EventStatus::Acknowledged, 3);
    // Status WaitingForResetWithComment counts as waiting, and this event is found by its own
    // object and code.
    const auto byCode = Stored(EventStatus::WaitingForResetWithComment, 4);
    list = StoredEventList::Events{byResetObject, byBoth, closed, byCode};
    cAlarm incoming = *Stored(EventStatus::New, 0);
    incoming.m_TypeCode = "13";

    // The acknowledged event is left out, and the event found under two keys appears once, all in
    // store order.
    EXPECT_EQ(list.Waiting(EventMatchKeys::ResetOf(incoming)),
              StoredEventList::Events({byResetObject, byBoth, byCode}));
}

// Events converted from the single event file share the number -1 until each has its file:
// every lookup still gives the very event it found, first in store order.
TEST(StoredEventList, EventsSharingARecordNumberAreEachFoundThemselves)
{
    StoredEventList list;
    const auto first = Stored(EventStatus::Acknowledged, -1);
    const auto waiting = Stored(EventStatus::WaitingForReset, -1);
    const auto open = Stored(EventStatus::New, -1);
    list = StoredEventList::Events{first, waiting, open};
    // The open event is now in the list twice, as store order allows.
    list.push_back(open);
    cAlarm incoming = *Stored(EventStatus::New, 0);
    const EventMatchKeys::Key repeatKey = EventMatchKeys::RepeatOf(incoming);
    incoming.m_TypeCode = "13";
    const EventMatchKeys::Keys resetKeys = EventMatchKeys::ResetOf(incoming);

    // Three events share -1; the number lookup gives the first in store order.
    EXPECT_EQ(list.OfRecordNumber(-1), first);
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), waiting);
    // A filter that turns down the waiting event makes the lookup go on to the next open one by
    // identity, not stop at the shared number.
    EXPECT_EQ(list.FirstOpen(repeatKey, [&](const cAlarm& alarm) { return &alarm != waiting.get(); }), open);
    EXPECT_EQ(list.Waiting(resetKeys), StoredEventList::Events({waiting}));

    // Removing the waiting event leaves the reset lookup empty even though two others still carry
    // -1.
    list.erase(list.begin() + 1);
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open);
    EXPECT_TRUE(list.Waiting(resetKeys).empty());
    // One copy of the open event goes; the other keeps it in the list.
    list.erase(list.begin() + 1);
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open) << "still in the list once";
    open->m_FilePointer = 4711;
    // After the new number is reported, 4711 finds the open event and -1 still finds the first.
    list.Changed(*open, EventStatus::New);
    EXPECT_EQ(list.OfRecordNumber(4711), open);
    EXPECT_EQ(list.OfRecordNumber(-1), first);
    // Squeeze must keep every lookup working.
    list.Squeeze();
    EXPECT_EQ(list.FirstOpen(repeatKey, Any), open) << "after giving back its room";
}

}  // namespace
