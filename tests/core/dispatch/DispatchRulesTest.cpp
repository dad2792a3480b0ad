/*
 * Table-driven unit tests of the pure rules in DispatchRules: when an incoming event counts as a
 * repeat of a stored one, when a repeat inside a time window is acknowledged, which status an
 * event ends with on arrival, whether a priority text falls in a range, and which key an event
 * gets when it cannot be stored. Each table test starts from fresh baseline events, lets a row's
 * lambda change one or two fields, and compares the rule's answer with the row's expectation.
 */
#include "core/dispatch/DispatchRules.h"

#include "TestSupport.h"
#include "core/events/cAlarm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every arrival time in the window tests is an offset in seconds from this moment, 08:00 on the
// test day.
const DateValue Start = DateValue::DateSerial(2024, 5, 17).AddSeconds(8 * 3600);

// The stored candidate: status 0 (open), with reset type code "BR" and zone "007"; it arrives at
// Start.
cAlarm Stored()
{
    cAlarm alarm;
    alarm.m_Status = 0;
    alarm.m_IdCode = "1234";
    alarm.m_TranslationFile = "Main";
    alarm.m_ProtocolType = "SIA";
    alarm.m_TypeCode = "BA";
    alarm.m_ResetTypeCode = "BR";
    alarm.m_SIAAddress = "007";
    alarm.m_ArrivedTime = Start;
    return alarm;
}

// The new event that repeats Stored() in every slot.
cAlarm Incoming(qint16 slot)
{
    // Copies every field that the rule compares, so the unchanged rows below expect a repeat; only
    // the reset type code, the data code and the slot differ from Stored().
    cAlarm alarm = Stored();
    alarm.m_ResetTypeCode.clear();
    alarm.m_SIADataCode = "BR";
    alarm.m_TranslationNumberToUse = slot;
    return alarm;
}

// One row of the repeat table: change edits the stored event, the incoming event or both before
// the comparison, and repeat is the expected answer.
struct RepeatCase {
    const char* name;
    qint16 slot;
    std::function<void(cAlarm& stored, cAlarm& incoming)> change;
    bool repeat;
};

TEST(RepeatDetection, ObjectTranslationProtocolAndTypeMustAgreeAndSiaAndContactIdCompareMore)
{
    // Row names give the slots: 0 is general, 8 is SIA, 12 is Contact ID. Stored statuses 0, 1 and
    // 3 are candidates, while 4, 5 and -1 are not. Object, translation, protocol and type must
    // match exactly, with case and trailing spaces counting, and the stored reset object also
    // matches. Zone and data code only count in slot 8, and slot 12 compares the zone but not the
    // data code.
    const RepeatCase cases[] = {
        {"same event, general slot", 0, [](cAlarm&, cAlarm&) {}, true},
        {"same event, SIA", 8, [](cAlarm&, cAlarm&) {}, true},
        {"same event, Contact ID", 12, [](cAlarm&, cAlarm&) {}, true},
        {"stored status 1", 0, [](cAlarm& s, cAlarm&) { s.m_Status = 1; }, true},
        {"stored status 3", 0, [](cAlarm& s, cAlarm&) { s.m_Status = 3; }, true},
        {"stored status 4", 0, [](cAlarm& s, cAlarm&) { s.m_Status = 4; }, false},
        {"stored status 5", 0, [](cAlarm& s, cAlarm&) { s.m_Status = 5; }, false},
        {"stored status -1", 0, [](cAlarm& s, cAlarm&) { s.m_Status = -1; }, false},
        {"other object", 0, [](cAlarm&, cAlarm& n) { n.m_IdCode = "1235"; }, false},
        {"object is the stored reset object", 0,
         [](cAlarm& s, cAlarm& n) { s.m_ResetIdCode = "9999"; n.m_IdCode = "9999"; }, true},
        {"empty reset object matches no empty id code", 0,
         [](cAlarm& s, cAlarm& n) { s.m_IdCode = "X"; n.m_IdCode = ""; }, false},
        {"id code differs in case", 0, [](cAlarm&, cAlarm& n) { n.m_IdCode = "1234 "; }, false},
        {"other translation", 0, [](cAlarm&, cAlarm& n) { n.m_TranslationFile = "main"; }, false},
        {"other protocol", 0, [](cAlarm&, cAlarm& n) { n.m_ProtocolType = "CID"; }, false},
        {"other type code", 0, [](cAlarm&, cAlarm& n) { n.m_TypeCode = "ba"; }, false},
        {"general slot ignores zone and data code", 0,
         [](cAlarm&, cAlarm& n) { n.m_SIAAddress = "008"; n.m_SIADataCode = "FA"; }, true},
        {"SIA, other data code", 8, [](cAlarm&, cAlarm& n) { n.m_SIADataCode = "FA"; }, false},
        {"SIA, other zone", 8, [](cAlarm&, cAlarm& n) { n.m_SIAAddress = "008"; }, false},
        {"Contact ID, other zone", 12, [](cAlarm&, cAlarm& n) { n.m_SIAAddress = "008"; }, false},
        {"Contact ID ignores the data code", 12, [](cAlarm&, cAlarm& n) { n.m_SIADataCode = "FA"; }, true},
    };
    // Fresh copies for each row keep one row's change from leaking into the next.
    for (const RepeatCase& row : cases) {
        cAlarm stored = Stored();
        cAlarm incoming = Incoming(row.slot);
        row.change(stored, incoming);
        EXPECT_EQ(DispatchRules::IsRepeatOf(incoming, stored), row.repeat) << row.name;
    }
}

TEST(AutoAcknowledgement, RepeatsInsideTheWindowAreAcknowledgedAndALateOneStartsANewWindow)
{
    cAlarm stored = Stored();
    // Writes the returned compareTime back into the stored event, as the dispatch does, so each
    // call sees the window left by the call before it.
    auto repeatAfter = [&](int seconds) {
        cAlarm incoming = Incoming(0);
        incoming.m_ArrivedTime = Start.AddSeconds(seconds);
        const DispatchRules::RepeatAcknowledgement rule = DispatchRules::AcknowledgesRepeat(stored, incoming, 60);
        stored.m_RepeatedCompareTime = rule.compareTime;
        return rule.acknowledged;
    };
    // Trace with a 60-second window: at 30 and 59 the window starts at Start and covers them; 61
    // falls outside, so the window restarts at Start+61; 120 is inside that window; 121 is exactly
    // Start+61+60, the excluded end, so the window moves again.
    EXPECT_TRUE(repeatAfter(30));
    EXPECT_EQ(stored.m_RepeatedCompareTime, Start) << "the window starts at the stored event's arrival";
    EXPECT_TRUE(repeatAfter(59));
    EXPECT_EQ(stored.m_RepeatedCompareTime, Start) << "an acknowledged repeat does not move the window";
    EXPECT_FALSE(repeatAfter(61));
    EXPECT_EQ(stored.m_RepeatedCompareTime, Start.AddSeconds(61));
    EXPECT_TRUE(repeatAfter(61 + 59));
    EXPECT_FALSE(repeatAfter(61 + 60)) << "the end of the window is outside it";
    EXPECT_EQ(stored.m_RepeatedCompareTime, Start.AddSeconds(121));
}

TEST(AutoAcknowledgement, OffLeavesTheWindowAloneAndLongWindowsCountIn16Bits)
{
    cAlarm stored = Stored();
    cAlarm incoming = Incoming(0);
    incoming.m_ArrivedTime = Start.AddSeconds(1);
    // A window of 0 turns the rule off: nothing is acknowledged and compareTime stays zero, not
    // the stored arrival.
    const DispatchRules::RepeatAcknowledgement off = DispatchRules::AcknowledgesRepeat(stored, incoming, 0);
    EXPECT_FALSE(off.acknowledged);
    EXPECT_TRUE(off.compareTime.IsZero());

    // With a 100000-second window, 32766 seconds after Start still counts and 32767 does not, so
    // the elapsed time is compared within a signed 16-bit range.
    incoming.m_ArrivedTime = Start.AddSeconds(32766);
    EXPECT_TRUE(DispatchRules::AcknowledgesRepeat(stored, incoming, 100000).acknowledged);
    incoming.m_ArrivedTime = Start.AddSeconds(32767);
    EXPECT_FALSE(DispatchRules::AcknowledgesRepeat(stored, incoming, 100000).acknowledged);
}

// prio is the translated priority text, translated says whether the translation succeeded,
// notTranslatedToOld is the setting passed to FinalStatus, and the two statuses are the status on
// input and the expected result.
struct StatusCase {
    const char* prio;
    bool translated;
    bool notTranslatedToOld;
    qint16 status;
    qint16 expected;
};

TEST(FinalStatus, PriorityMinusOneAndUntranslatedEventsWhenSoConfiguredAreAcknowledged)
{
    // A priority whose leading number reads as -1 gives 5 (acknowledged). This holds with a
    // leading space, a space after the sign, ".0" or trailing letters, while "-10", "-1.5" and "1"
    // keep the status. Empty or non-numeric text keeps it too. An untranslated event gives 5 only
    // when the setting is on. Statuses 4 and 5 pass through unchanged.
    const StatusCase cases[] = {
        {"-1", true, false, 0, 5},      {"-1.0", true, false, 2, 5},    {"-1abc", true, false, 0, 5},
        {" -1", true, false, 0, 5},     {"- 1", true, false, 0, 5},     {"-10", true, false, 0, 0},
        {"-1.5", true, false, 0, 0},    {"1", true, false, 0, 0},       {"", true, false, 3, 3},
        {"abc", true, false, 1, 1},     {"2", false, true, 0, 5},       {"2", false, false, 0, 0},
        {"2", true, true, 0, 0},        {"2", true, false, 4, 4},       {"2", true, false, 5, 5},
    };
    for (const StatusCase& row : cases) {
        cAlarm alarm;
        alarm.m_TranslatedPrio = row.prio;
        alarm.m_TranslationIsOk = row.translated;
        alarm.m_Status = row.status;
        EXPECT_EQ(DispatchRules::FinalStatus(alarm, row.notTranslatedToOld), row.expected)
            << "prio '" << row.prio << "' translated " << row.translated << " to old " << row.notTranslatedToOld;
    }
}

TEST(PrioRange, MinusOneTakesEveryPriorityOtherwiseBothEndsCount)
{
    // A range of -1 to -1 accepts any text. Otherwise both ends are inclusive, the leading number
    // is read ("3abc" is 3, "4.5" is above 4), and text with no number reads as 0.
    EXPECT_TRUE(DispatchRules::PrioInRange("anything", -1, -1));
    EXPECT_TRUE(DispatchRules::PrioInRange("2", 2, 4));
    EXPECT_TRUE(DispatchRules::PrioInRange("4", 2, 4));
    EXPECT_TRUE(DispatchRules::PrioInRange("3abc", 2, 4));
    EXPECT_FALSE(DispatchRules::PrioInRange("1", 2, 4));
    EXPECT_FALSE(DispatchRules::PrioInRange("5", 2, 4));
    EXPECT_FALSE(DispatchRules::PrioInRange("4.5", 2, 4));
    EXPECT_TRUE(DispatchRules::PrioInRange("", 0, 0)) << "no number reads as 0";
}

TEST(UnstoredEventKey, BelowEveryKeyInUseAndNeverMinusOne)
{
    // Empty, or holding only non-negative keys, the answer is -2. Once -2 is in use it is -3, so
    // the key stays below every key in use and skips -1.
    std::vector<std::shared_ptr<const cAlarm>> alarms;
    const auto numbered = [](qint32 pointer) {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = pointer;
        return alarm;
    };
    EXPECT_EQ(DispatchRules::UnstoredEventKey(alarms), -2);
    for (qint32 pointer : {1, 95, 0})
        alarms.push_back(numbered(pointer));
    EXPECT_EQ(DispatchRules::UnstoredEventKey(alarms), -2);
    alarms.push_back(numbered(-2));
    EXPECT_EQ(DispatchRules::UnstoredEventKey(alarms), -3);
}

}  // namespace
