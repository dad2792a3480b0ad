/*
 * Checks when an incoming reset event ends a stored alarm, and what a match then does to both. A
 * table of rows edits fresh copies of one reset event and one stored alarm, built by the helpers
 * below, and expects ResetAssociation::Resets to answer yes or no. SIA and Contact ID rows first
 * rewrite both sides through AsSia or AsContactId. The fixture stores real alarms through
 * ProcessNewAlarm under a frozen clock. It then calls MatchWithStoredAlarms and checks statuses in
 * memory and on disk, the window's calls and the list-changed flags for each AutoAckResetEvents
 * setting.
 */
#include "intake/reset/ResetAssociation.h"

#include "FakeMainWindow.h"
#include "StoredRecord.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"
#include "core/events/ProtocolSlots.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A stored alarm of object 1001 that waits for type 13, and a reset event of that type.
cAlarm StoredAlarm()
{
    // Status 2 is the state that can be reset; the rows show only 2 and 3 match, while 0, 1, 4 and
    // 5 never do.
    cAlarm stored;
    stored.m_Status = 2;
    stored.m_IdCode = "1001";
    stored.m_TranslationFile = "Objects";
    stored.m_ProtocolType = "Text";
    // The type code a reset event must carry to end this alarm; ResetEvent's 13 matches it
    // exactly, with case counting.
    stored.m_ResetTypeCode = "13";
    stored.m_TypeCode = "12";
    return stored;
}

cAlarm ResetEvent()
{
    // Status is left at its default, which the no-match tests expect to stay 0.
    cAlarm event;
    event.m_IdCode = "1001";
    event.m_TranslationFile = "Objects";
    event.m_ProtocolType = "Text";
    // The translation slot picks the protocol rule Resets applies; AsSia and AsContactId switch
    // it.
    event.m_TranslationNumberToUse = ProtocolSlots::Text;
    event.m_TypeCode = "13";
    return event;
}

// SIA pair: the event's data code BR equals the alarm's reset type and both share one zone
// address. Changing only the data code to FR breaks the match although the type code stays BR, and
// so does another address.
void AsSia(cAlarm& event, cAlarm& stored)
{
    event.m_TranslationNumberToUse = ProtocolSlots::SIA;
    event.m_ProtocolType = stored.m_ProtocolType = "SIA";
    event.m_TypeCode = event.m_SIADataCode = "BR";
    event.m_SIAAddress = stored.m_SIAAddress = "Front door";
    stored.m_TypeCode = "BA";
    stored.m_ResetTypeCode = "BR";
}

// Contact ID pair: the alarm waits for any reset type, written *, and matches by the shared
// address even though 131 differs from 130. Only m_Prio 3 matches; the rows call 1 a new event and
// 6 still present, and both reset nothing.
void AsContactId(cAlarm& event, cAlarm& stored)
{
    event.m_TranslationNumberToUse = ProtocolSlots::ContactID;
    event.m_ProtocolType = stored.m_ProtocolType = "ContactID";
    event.m_Prio = "3";
    event.m_TypeCode = "131";
    stored.m_TypeCode = "130";
    stored.m_ResetTypeCode = "*";
    event.m_SIAAddress = stored.m_SIAAddress = "Group 01/Zone 015";
}

// One table row: the name printed on failure, the edit applied to both fresh copies, and the
// expected answer.
struct ResetRow {
    const char* name;
    std::function<void(cAlarm& event, cAlarm& stored)> change;
    bool resets;
};

TEST(ResetAssociation, WhichStoredAlarmsAnEventResets)
{
    // Each row changes one field from the matching pair, so a wrong answer points at that field.
    // The OtherProtocol row shows the protocol compare counts case. The reset-object rows show
    // that an event from the alarm's m_ResetIdCode object resets it whatever its type, but not
    // when that code and both id codes are empty.
    const ResetRow rows[] = {
        {"TypeIsTheResetType", [](cAlarm&, cAlarm&) {}, true},
        {"StoredWithComment", [](cAlarm&, cAlarm& s) { s.m_Status = 3; }, true},
        {"StoredNew", [](cAlarm&, cAlarm& s) { s.m_Status = 0; }, false},
        {"StoredSeen", [](cAlarm&, cAlarm& s) { s.m_Status = 1; }, false},
        {"StoredReset", [](cAlarm&, cAlarm& s) { s.m_Status = 4; }, false},
        {"StoredAcknowledged", [](cAlarm&, cAlarm& s) { s.m_Status = 5; }, false},
        {"OtherObject", [](cAlarm& e, cAlarm&) { e.m_IdCode = "1002"; }, false},
        {"OtherTranslation", [](cAlarm& e, cAlarm&) { e.m_TranslationFile = "First"; }, false},
        {"OtherProtocol", [](cAlarm& e, cAlarm&) { e.m_ProtocolType = "text"; }, false},
        {"OtherType", [](cAlarm& e, cAlarm&) { e.m_TypeCode = "14"; }, false},
        {"TypeCaseMatters", [](cAlarm& e, cAlarm& s) { s.m_ResetTypeCode = "BR"; e.m_TypeCode = "br"; }, false},
        {"EmptyTypeNeverMatchesEmptyResetType", [](cAlarm& e, cAlarm& s) { s.m_ResetTypeCode = e.m_TypeCode = ""; }, false},
        {"FromResetObjectWhateverItsType",
         [](cAlarm& e, cAlarm& s) { s.m_ResetIdCode = "1008"; e.m_IdCode = "1008"; e.m_TypeCode = "77"; }, true},
        {"FromResetObjectWithEmptyIdCode",
         [](cAlarm& e, cAlarm& s) { s.m_ResetIdCode = ""; s.m_IdCode = ""; e.m_IdCode = ""; e.m_TypeCode = "77"; }, false},
        {"SiaRestoreOfTheZone", AsSia, true},
        {"SiaRestoreOfAnotherZone", [](cAlarm& e, cAlarm& s) { AsSia(e, s); e.m_SIAAddress = "02"; }, false},
        {"SiaOtherEventCode", [](cAlarm& e, cAlarm& s) { AsSia(e, s); e.m_SIADataCode = "FR"; }, false},
        {"SiaFromResetObject",
         [](cAlarm& e, cAlarm& s) { AsSia(e, s); s.m_ResetIdCode = "9001"; e.m_IdCode = "9001"; }, true},
        {"ContactIdRestoreOfTheAddressWhateverItsCode", AsContactId, true},
        {"ContactIdNewEventResetsNothing", [](cAlarm& e, cAlarm& s) { AsContactId(e, s); e.m_Prio = "1"; }, false},
        {"ContactIdStillPresentResetsNothing", [](cAlarm& e, cAlarm& s) { AsContactId(e, s); e.m_Prio = "6"; }, false},
        {"ContactIdAlarmThatWaitsForNothing",
         [](cAlarm& e, cAlarm& s) { AsContactId(e, s); s.m_ResetTypeCode = ""; }, false},
        {"ContactIdOtherAddress",
         [](cAlarm& e, cAlarm& s) { AsContactId(e, s); e.m_SIAAddress = "Group 01/Zone 016"; }, false},
    };
    // New copies per row, so no row's edit leaks into the next.
    for (const ResetRow& row : rows) {
        cAlarm event = ResetEvent();
        cAlarm stored = StoredAlarm();
        row.change(event, stored);
        EXPECT_EQ(ResetAssociation::Resets(event, stored), row.resets) << row.name;
    }
}

// Stored alarms dispatched to the real store, the window fake recording the lists.
class MatchWithStored : public ::testing::Test {
protected:
    // Each test starts with an empty store and a clock fixed at the fixture's now, so arrival and
    // ack times can be compared exactly.
    void SetUp() override
    {
        ResetEventStore();
        Clock::SetSource([this] { return now; });
        Config().AlarmPopup = false;
    }
    // Clears the store again and removes the clock source set in SetUp, so later tests do not see
    // the frozen time.
    void TearDown() override
    {
        ResetEventStore();
        Clock::SetSource({});
    }

    // Copies the alarm into the shared pointer handed to ProcessNewAlarm, so the test watches the
    // very object the store changes. Its arrival is the frozen now, and after storing, its
    // m_FilePointer builds the window row key.
    std::shared_ptr<cAlarm> Store(const cAlarm& alarm)
    {
        auto stored = std::make_shared<cAlarm>(alarm);
        stored->m_ArrivedTime = Clock::Now();
        ProcessNewAlarm(stored);
        return stored;
    }


    // The data folder the store writes its records into, which StatusOnDisk reads back.
    TempDataFolder folder;
    FakeMainWindow window;
    // Mutable so a test can move time forward before the match.
    QDateTime now{QDate(2024, 6, 3), QTime(10, 0, 0)};
};

TEST_F(MatchWithStored, AutoAck1AcknowledgesTheAlarmAndMovesItsRow)
{
    Config().AutoAckResetEvents = 1;
    const auto stored = Store(StoredAlarm());
    // Drops the calls made while storing, so only the reset's changes are counted.
    window.calls.clear();
    // Ninety seconds later, so an ack time equal to now proves it was taken at the match and not
    // at arrival.
    now = now.addSecs(90);

    cAlarm event = ResetEvent();
    EXPECT_TRUE(MatchWithStoredAlarms(event));

    // AutoAck 1 moves the alarm from waiting 2 to acknowledged 5, and its disk record follows.
    EXPECT_EQ(stored->m_Status, 5);
    EXPECT_EQ(stored->m_AckedTime, Clock::Now());
    EXPECT_EQ(StatusOnDisk(*stored), 5);
    const QString key = QStringLiteral("K%1").arg(stored->m_FilePointer);
    // Exactly one window call, keyed K plus the file pointer, naming the old and new status.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("Changed %1 2>5").arg(key)});
    // Both list flags are set, since the row leaves the unacked list for the acked one.
    EXPECT_TRUE(State().UnackedListChanged);
    EXPECT_TRUE(State().AckedListChanged);
    // The reset event itself becomes 4 with the same ack time.
    EXPECT_EQ(event.m_Status, 4);
    EXPECT_EQ(event.m_AckedTime, Clock::Now());
}

// The restore acknowledges as an operator would: through the event owner, once.
TEST_F(MatchWithStored, SiaRestoreAcknowledgesItsAlarmOnce)
{
    Config().AutoAckResetEvents = 1;
    cAlarm event = ResetEvent();
    cAlarm alarm = StoredAlarm();
    AsSia(event, alarm);
    const auto stored = Store(alarm);
    window.calls.clear();

    // Same acknowledgement as for a text alarm: one change to 5 in memory and on disk, and one
    // window call for the row.
    EXPECT_TRUE(MatchWithStoredAlarms(event));

    EXPECT_EQ(stored->m_Status, 5);
    EXPECT_EQ(StatusOnDisk(*stored), 5);
    // The row key here comes from ListKey.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("Changed %1 2>5").arg(stored->ListKey())});
}

TEST_F(MatchWithStored, AutoAck2MarksTheAlarmResetInItsRow)
{
    Config().AutoAckResetEvents = 2;
    // AutoAck 2 marks the alarm reset, 4, and keeps it waiting for an operator.
    Config().AutoCloseResetEvents = true;
    const auto stored = Store(StoredAlarm());
    window.calls.clear();

    cAlarm event = ResetEvent();
    EXPECT_TRUE(MatchWithStoredAlarms(event));

    EXPECT_EQ(stored->m_Status, 4);
    EXPECT_EQ(StatusOnDisk(*stored), 4);
    // One call rewrites the row from 2 to 4.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("Changed K%1 2>4").arg(stored->m_FilePointer)});
    // Every change marks the lists for the timer's redraw, a row rewritten in place too.
    EXPECT_TRUE(State().UnackedListChanged);
    // With AutoCloseResetEvents on, the event closes at 5.
    EXPECT_EQ(event.m_Status, 5);
}

TEST_F(MatchWithStored, AutoAck0LeavesTheAlarmAndClosesTheEvent)
{
    // AutoAck 0 still counts as a match, and MatchWithStoredAlarms returns true, yet it leaves the
    // alarm at 2 with no ack time and no window call.
    Config().AutoAckResetEvents = 0;
    Config().AutoCloseResetEvents = true;
    const auto stored = Store(StoredAlarm());
    window.calls.clear();

    cAlarm event = ResetEvent();
    EXPECT_TRUE(MatchWithStoredAlarms(event));

    EXPECT_EQ(stored->m_Status, 2);
    EXPECT_TRUE(stored->m_AckedTime.IsZero());
    EXPECT_EQ(StatusOnDisk(*stored), 2);
    EXPECT_TRUE(window.calls.isEmpty());
    // Only the event closes, at 5, stamped with now.
    EXPECT_EQ(event.m_Status, 5);
    EXPECT_EQ(event.m_AckedTime, Clock::Now());
}

// One event resets both 1001 alarms and skips the 1002 one between them, so matching goes on past
// the first hit; two Changed calls confirm it.
TEST_F(MatchWithStored, OneResetEndsEveryAlarmItMatches)
{
    Config().AutoAckResetEvents = 1;
    const auto first = Store(StoredAlarm());
    cAlarm other = StoredAlarm();
    other.m_IdCode = "1002";
    const auto unrelated = Store(other);
    const auto second = Store(StoredAlarm());

    window.calls.clear();
    cAlarm event = ResetEvent();
    EXPECT_TRUE(MatchWithStoredAlarms(event));
    EXPECT_EQ(first->m_Status, 5);
    EXPECT_EQ(unrelated->m_Status, 2);
    EXPECT_EQ(second->m_Status, 5);
    EXPECT_EQ(window.CallsStartingWith("Changed").size(), 2);
}

// The event comes from the alarm's reset object 1008 with type 77. After the match it carries the
// alarm's translated name, object information, extra text, originator and customer, replacing its
// own values.
TEST_F(MatchWithStored, EventFromTheResetObjectShowsAsTheAlarmsObject)
{
    cAlarm alarm = StoredAlarm();
    alarm.m_ResetIdCode = "1008";
    alarm.m_TranslatedIDCode = "Vault";
    alarm.m_ObjectInformation = "Basement";
    alarm.m_ExtraText = "Side entrance";
    alarm.m_Originator = "4670";
    alarm.m_Customer = "Cust A";
    Store(alarm);

    cAlarm event = ResetEvent();
    event.m_IdCode = "1008";
    event.m_TypeCode = "77";
    event.m_TranslatedIDCode = "Vault door";
    event.m_ExtraText = "own text";
    EXPECT_TRUE(MatchWithStoredAlarms(event));
    EXPECT_EQ(event.m_TranslatedIDCode, "Vault");
    EXPECT_EQ(event.m_ObjectInformation, "Basement");
    EXPECT_EQ(event.m_ExtraText, "Side entrance");
    EXPECT_EQ(event.m_Originator, "4670");
    EXPECT_EQ(event.m_Customer, "Cust A");
}

// Both id codes are empty and the alarm names no reset object, so nothing matches. The event keeps
// its own text, takes no name, and stays at status 0.
TEST_F(MatchWithStored, EventWithoutIdCodeTakesNothingFromAnAlarmWithoutResetObject)
{
    cAlarm alarm = StoredAlarm();
    alarm.m_IdCode = "";
    alarm.m_TranslatedIDCode = "Someone";
    alarm.m_ExtraText = "alarm text";
    Store(alarm);

    cAlarm event = ResetEvent();
    event.m_IdCode = "";
    event.m_TypeCode = "77";
    event.m_ExtraText = "own text";
    EXPECT_FALSE(MatchWithStoredAlarms(event));
    EXPECT_EQ(event.m_ExtraText, "own text");
    EXPECT_EQ(event.m_TranslatedIDCode, "");
    EXPECT_EQ(event.m_Status, 0);
}

// A type that matches nothing returns false and changes neither side nor the window.
TEST_F(MatchWithStored, NoMatchLeavesEverythingAsItWas)
{
    Config().AutoAckResetEvents = 1;
    const auto stored = Store(StoredAlarm());
    window.calls.clear();

    cAlarm event = ResetEvent();
    event.m_TypeCode = "14";
    EXPECT_FALSE(MatchWithStoredAlarms(event));
    EXPECT_EQ(event.m_Status, 0);
    EXPECT_TRUE(event.m_AckedTime.IsZero());
    EXPECT_EQ(stored->m_Status, 2);
    EXPECT_TRUE(window.calls.isEmpty());
}

}  // namespace
