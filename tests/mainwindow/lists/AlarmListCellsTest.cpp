// What an alarm-list row shows of its event: every column kind, the icons of every status,
// the padded numbers and the empty cells of unset times.
#include "TestSupport.h"

#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListCells.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace AlarmFieldKeys;

// Each field gets its own value so every column can be told apart; the three moments fall on two
// days, so date and time columns show different texts.
cAlarm FullEvent()
{
    cAlarm alarm;
    alarm.m_Status = 2;
    alarm.m_Repeated = true;
    alarm.m_SentToCorvane = true;
    // A moment is a date serial plus a time-of-day serial; this one is 5 March 2024 at 07:08:09.
    alarm.m_TimeStamp = DateValue(DateValue::DateSerial(2024, 3, 5).Serial() + DateValue::TimeSerial(7, 8, 9).Serial());
    alarm.m_AckedTime = DateValue(DateValue::DateSerial(2024, 3, 6).Serial() + DateValue::TimeSerial(10, 0, 1).Serial());
    alarm.m_ArrivedTime = DateValue(DateValue::DateSerial(2024, 3, 5).Serial() + DateValue::TimeSerial(7, 8, 10).Serial());
    alarm.m_FilePointer = 7;
    alarm.m_AlarmId = 42;
    alarm.m_ProtocolType = "SIA";
    alarm.m_Prio = "3";
    alarm.m_IdCode = "1234";
    alarm.m_TypeCode = "BA";
    alarm.m_AlarmCode = "BA001";
    alarm.m_AlarmCodeToStore = "BA 001";
    alarm.m_ExtraText = "extra";
    alarm.m_TranslatedPrio = "1";
    alarm.m_TranslatedTypeCode = "Burglary";
    alarm.m_TranslatedIDCode = "Bank";
    alarm.m_TranslatedMapName = "bank.png";
    alarm.m_TranslationFile = "Main";
    alarm.m_ResetTypeCode = "BR";
    alarm.m_SIAStatus = "S";
    alarm.m_SIAAddress = "001";
    alarm.m_SIAModifier = "M";
    alarm.m_User = "OPE";
    alarm.m_SmallComment = "seen";
    alarm.m_Originator = "port 1";
    alarm.m_PortDescription = "Line 1";
    alarm.m_Customer = "Acme";
    alarm.m_LineCardNumber = "L2";
    alarm.m_ResetIdCode = "4321";
    alarm.m_ObjectInformation = "Info";
    return alarm;
}

class AlarmListCellsTest : public ::testing::Test {
protected:
    // A width of 4 pads the row number and the alarm id with leading zeros to four digits.
    void SetUp() override { Config().WidthForNumber = 4; }
    TempDataFolder folder;
};

TEST_F(AlarmListCellsTest, EveryColumnKind)
{
    const cAlarm alarm = FullEvent();
    // Entries follow the field numbers from 0 to Count-1. With row 2 the Number cell is "0003",
    // one more than the row and padded, and id 42 shows as "0042". The two set flags show as "1",
    // and dates and times use the patterns yyyy-MM-dd and HH:mm:ss.
    const QStringList expected = {
        "2", "-1", "2024-03-05", "07:08:09", "2024-03-06", "10:00:01", "SIA", "3", "1234", "BA", "BA001",
        "BA 001", "extra", "1", "Burglary", "Bank", "bank.png", "Main", "BR", "7", "S", "001", "M", "OPE",
        "1", "2024-03-05", "07:08:10", "seen", "port 1", "0003", "Line 1", "", "Acme", "L2", "", "0042",
        "2024-03-05 07:08:09", "2024-03-06 10:00:01", "4321", "Info"};
    // Keeps the table in step with the field count, so each entry still lines up with its own
    // field.
    ASSERT_EQ(expected.size(), Count);
    // The third row of its list.
    for (int field = 0; field < Count; ++field)
        EXPECT_EQ(AlarmListCells::CellText(alarm, field, 2), expected[field]) << Key(field).toStdString();
    // Field numbers outside 0 to Count-1 give an empty cell.
    EXPECT_EQ(AlarmListCells::CellText(alarm, -1, 2), "");
    EXPECT_EQ(AlarmListCells::CellText(alarm, Count, 2), "");
}

TEST_F(AlarmListCellsTest, UnsetTimesAndFlagsAndLongNumbers)
{
    // A default event has no times set, so all eight date and time cells are empty, and both flags
    // show "0".
    cAlarm alarm;
    alarm.m_AlarmId = 123456;
    for (int field : {Date, Time, AckDate, AckTime, ArrivedDate, ArrivedTime, DateTime, AckDateTime})
        EXPECT_EQ(AlarmListCells::CellText(alarm, field, 0), "") << Key(field).toStdString();
    EXPECT_EQ(AlarmListCells::CellText(alarm, Repeated, 0), "0");
    EXPECT_EQ(AlarmListCells::CellText(alarm, SentToCorvane, 0), "0");
    // An id longer than the padding width shows in full and is not cut to four digits.
    EXPECT_EQ(AlarmListCells::CellText(alarm, AlarmId, 0), "123456");
    // Row 12344 shows as "12345": one more than the row, and its five digits go past the width of
    // 4.
    EXPECT_EQ(AlarmListCells::CellText(alarm, Number, 12344), "12345");
    // With width zero there is no padding, so row 0 shows "1".
    Config().WidthForNumber = 0;
    EXPECT_EQ(AlarmListCells::CellText(alarm, Number, 0), "1");
}

// An event whose dates no list can show (a hand-made record, an old store) shows them empty and
// sorts them with the unset ones, before every real date, with no arithmetic on the value.
TEST_F(AlarmListCellsTest, DatesThatCannotBeShownAreUnset)
{
    const cAlarm unset;
    const cAlarm real = FullEvent();
    const int dateFields[] = {Date, Time, AckDate, AckTime, ArrivedDate, ArrivedTime, DateTime, AckDateTime};
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2e9}) {
        cAlarm alarm = FullEvent();
        // All three times get the same value, so every date field of the event is affected.
        alarm.m_TimeStamp = alarm.m_AckedTime = alarm.m_ArrivedTime = DateValue(value);
        for (const int field : dateFields) {
            EXPECT_EQ(AlarmListCells::CellText(alarm, field, 0), "") << value << ' ' << Key(field).toStdString();
            // For each such value, SortNumber must equal the unset event's number and be below the
            // real date's, so these rows sort together with the unset ones.
            const std::optional<qint64> number = AlarmListCells::SortNumber(alarm, field);
            EXPECT_EQ(number, AlarmListCells::SortNumber(unset, field)) << value << ' ' << Key(field).toStdString();
            EXPECT_LT(*number, *AlarmListCells::SortNumber(real, field)) << value << ' ' << Key(field).toStdString();
        }
    }
}

TEST_F(AlarmListCellsTest, IconsAndOwnTextOfEveryStatus)
{
    // Each case gives a status, its icon, and its icon when repeated. Statuses 4 and 5 and the
    // out-of-range -1 keep the same icon either way.
    struct Case { qint16 status; int icon; int repeatedIcon; };
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 1, 4}, Case{1, 7, 6}, Case{2, 5, 9}, Case{3, 8, 10}, Case{4, 3, 3},
                          Case{5, 2, 2}}) {
        EXPECT_EQ(AlarmListCells::StatusIcon(c.status, false), c.icon) << c.status;
        EXPECT_EQ(AlarmListCells::StatusIcon(c.status, true), c.repeatedIcon) << c.status;
        cAlarm alarm;
        alarm.m_Status = c.status;
        // OwnText is empty unless ViewStatusAsNumber is on; when it is on, OwnText is the status
        // number itself, -1 included.
        Config().ViewStatusAsNumber = false;
        EXPECT_EQ(AlarmListCells::OwnText(alarm), "");
        Config().ViewStatusAsNumber = true;
        EXPECT_EQ(AlarmListCells::OwnText(alarm), QString::number(c.status));
    }
}

}  // namespace
