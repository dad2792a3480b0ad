/*
 * Tests FormatAlarmTemplate, which turns bracketed placeholders in a template into an event's
 * field values, or, in heading mode with no event, into each field's heading text from the loaded
 * language. The TemplateFolder fixture sets up shared and data folders with information files and
 * a language whose heading texts carry their own numbers, so the output shows which field and text
 * number each key reached. Parameterized suites cover every key, character codes, ranges and
 * widths, cut and replace directives, and refused information file names, which must give empty
 * text and one system log line.
 */
#include "core/templates/AlarmTemplate.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/templates/AlarmFieldKeys.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Minutes are written NN here, as [Time] giving 14:07:09 shows.
const QString DateFormat = QStringLiteral("YYYY-MM-DD");
const QString TimeFormat = QStringLiteral("HH:NN:SS");

// Every field different, so a key that reads the wrong field shows.
cAlarm SampleEvent()
{
    cAlarm alarm;
    // A negative pointer is printed as it is: [FilePointer] gives -1.
    alarm.m_FilePointer = -1;
    alarm.m_Status = 4;
    // True prints as -1 for this flag but as 1 for the flag below it, so the two are formatted
    // differently.
    alarm.m_Repeated = true;
    alarm.m_SentToCorvane = true;
    // A date serial plus a time-of-day serial gives one stamp; [DateTime] prints it as 2024-03-05
    // 14:07:09.
    alarm.m_TimeStamp = DateValue(DateValue::DateSerial(2024, 3, 5).Serial() + DateValue::TimeSerial(14, 7, 9).Serial());
    alarm.m_AckedTime = DateValue(DateValue::DateSerial(2024, 3, 6).Serial() + DateValue::TimeSerial(8, 0, 1).Serial());
    alarm.m_ArrivedTime =
        DateValue(DateValue::DateSerial(2023, 12, 31).Serial() + DateValue::TimeSerial(23, 59, 58).Serial());
    alarm.m_AlarmCodeToStore = "BA01-S";
    alarm.m_AlarmCode = "BA01";
    alarm.m_ExtraText = "Zone 4/Door";
    alarm.m_ProtocolType = "SIA";
    alarm.m_TranslatedPrio = "2";
    alarm.m_TranslatedTypeCode = "Burglary";
    alarm.m_TranslatedIDCode = "Main Street 1";
    alarm.m_TranslatedMapName = "map7";
    alarm.m_TranslationFile = "Site";
    alarm.m_ResetTypeCode = "131";
    alarm.m_Prio = "3";
    alarm.m_TypeCode = "130";
    // 12345 is also the information file name under Site, and the range and width cases below cut
    // this value.
    alarm.m_IdCode = "12345";
    alarm.m_SIAStatus = "BA";
    alarm.m_SIAAddress = "01";
    alarm.m_SIAModifier = "ri";
    alarm.m_SmallComment = "checked";
    alarm.m_Originator = "+4612345";
    alarm.m_User = "ABC";
    alarm.m_PortDescription = "Receiver A";
    alarm.m_Customer = "Acme";
    alarm.m_LineCardNumber = "L2";
    alarm.m_AlarmId = 42;
    alarm.m_ResetIdCode = "54321";
    alarm.m_ObjectInformation = "Gate code 99";
    return alarm;
}

// A data folder with its own shared folder, information files in both, and a language
// whose headings name their text numbers.
class TemplateFolder {
public:
    TemplateFolder()
    {
        // ObjectComments reads from this shared folder, not from the data folder.
        State().SharedFolder = folder.Path() + "Server/";
        // Found without regard to case, as the station finds every file.
        folder.Write("Server/INFORMATION/site/12345.txt", "First\r\nSecond\r\n");
        folder.Write("Information/Site/12345.TXT", "Data folder, not read by OBJECTCOMMENTS");
        // ObjectSpecificTypeCode reads Information/<translation file>/<ID code>/<type code>.TXT in
        // the data folder; the leading break is dropped and the empty inner line kept, giving Type
        // text\n\nlast.
        folder.Write("Information/Site/12345/130.TXT", "\r\nType text\r\n\r\nlast");
        // Text 5400 starts the log line for a refused name; texts 910 to 986 each read Heading
        // plus their own number.
        QByteArray language = "0=Headings\r\n5400=Information file name refused\r\n";
        for (int number = 910; number <= 986; ++number)
            language += QByteArray::number(number) + "=Heading " + QByteArray::number(number) + "\r\n";
        folder.Write("QX_Lang.777", language);
        // Points at the folder holding QX_Lang.777 before the language named by the 777 setting is
        // loaded.
        State().ProgramFolder = folder.Path();
        WriteIni("General", "Language", "777");
        LoadLanguageFile();
    }
    // Clears the state set above so the next test starts from defaults; the temporary folder
    // member goes away after this body has run.
    ~TemplateFolder() { ResetState(); }

    TempDataFolder folder;
};

QString Expand(const QString& text, const cAlarm& alarm)
{
    // False asks for field values; heading mode passes true and no event.
    return FormatAlarmTemplate(text, DateFormat, TimeFormat, &alarm, false);
}

// One key case: the placeholder, its value for SampleEvent, and the number of the heading text it
// gives.
struct KeyCase {
    const char* placeholder;
    const char* value;
    qint32 heading;
};

class AlarmTemplateKey : public ::testing::TestWithParam<KeyCase> {
protected:
    TemplateFolder folder;
};

TEST_P(AlarmTemplateKey, GivesTheFieldOrItsHeading)
{
    const KeyCase& c = GetParam();
    const cAlarm alarm = SampleEvent();
    EXPECT_EQ(Expand(c.placeholder, alarm), QString::fromUtf8(c.value));
    // Heading mode needs no event and gives the key's own heading text.
    EXPECT_EQ(FormatAlarmTemplate(c.placeholder, DateFormat, TimeFormat, nullptr, true),
              QString("Heading %1").arg(c.heading));
}

// Keys written in varied case: matching ignores it.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, AlarmTemplateKey,
    ::testing::Values(KeyCase{"[Status]", "4", 910}, KeyCase{"[REPEATED]", "-1", 911},
                      KeyCase{"[date]", "2024-03-05", 912}, KeyCase{"[Time]", "14:07:09", 913},
                      KeyCase{"[AckDate]", "2024-03-06", 914}, KeyCase{"[AckTime]", "08:00:01", 915},
                      KeyCase{"[ProtocolType]", "SIA", 916}, KeyCase{"[Prio]", "3", 917},
                      KeyCase{"[IdCode]", "12345", 918}, KeyCase{"[TypeCode]", "130", 919},
                      KeyCase{"[AlarmCode]", "BA01", 920}, KeyCase{"[AlarmCodeToStore]", "BA01-S", 921},
                      KeyCase{"[ExtraText]", "Zone 4/Door", 922}, KeyCase{"[TrPrio]", "2", 923},
                      KeyCase{"[TrTypeCode]", "Burglary", 924}, KeyCase{"[TrIDCode]", "Main Street 1", 925},
                      KeyCase{"[TrMapName]", "map7", 926}, KeyCase{"[TrFile]", "Site", 927},
                      KeyCase{"[RstTypeCode]", "131", 928}, KeyCase{"[FilePointer]", "-1", 929},
                      KeyCase{"[SIAStatus]", "BA", 930}, KeyCase{"[SiaAddress]", "01", 931},
                      KeyCase{"[SIAModifier]", "ri", 932}, KeyCase{"[User]", "ABC", 933},
                      KeyCase{"[SentToCorvane]", "1", 934}, KeyCase{"[ArrivedDate]", "2023-12-31", 935},
                      KeyCase{"[ArrivedTime]", "23:59:58", 936}, KeyCase{"[SmallComment]", "checked", 937},
                      KeyCase{"[Originator]", "+4612345", 938}, KeyCase{"[Number]", "", 939},
                      KeyCase{"[PortDescription]", "Receiver A", 940},
                      KeyCase{"[ObjectComments]", "First\\nSecond", 941}, KeyCase{"[Customer]", "Acme", 942},
                      KeyCase{"[LineCardNumber]", "L2", 980},
                      KeyCase{"[ObjectSpecificTypeCode]", "Type text\\n\\nlast", 981},
                      KeyCase{"[AlarmId]", "42", 982}, KeyCase{"[DateTime]", "2024-03-05 14:07:09", 983},
                      KeyCase{"[AckDateTime]", "2024-03-06 08:00:01", 984}, KeyCase{"[RstIDCode]", "54321", 985},
                      KeyCase{"[ObjectInformation]", "Gate code 99", 986}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // The test name is the key without brackets, so [Status] becomes Status.
        return QString::fromLatin1(info.param.placeholder).remove('[').remove(']').toStdString();
    });

TEST(AlarmFieldKeys, FortyKeysEachFoundByItsOwnName)
{
    // The forty cases above use headings 910 to 942 and 980 to 986, one per key.
    ASSERT_EQ(AlarmFieldKeys::Count, 40);
    for (int field = 0; field < AlarmFieldKeys::Count; ++field)
        EXPECT_EQ(AlarmFieldKeys::FieldOf(AlarmFieldKeys::Key(field)), field) << field;
    // -1 marks a name that has no field, the empty name included.
    EXPECT_EQ(AlarmFieldKeys::FieldOf("Date"), -1);
    EXPECT_EQ(AlarmFieldKeys::FieldOf(""), -1);
}

struct TemplateCase {
    const char* name;
    const char* text;
    const char* expected;
    const char* extraText = nullptr;  // replaces the sample's extra text when given
};

class AlarmTemplateText : public ::testing::TestWithParam<TemplateCase> {
protected:
    TemplateFolder folder;
};

TEST_P(AlarmTemplateText, Expands)
{
    const TemplateCase& c = GetParam();
    cAlarm alarm = SampleEvent();
    if (c.extraText)
        alarm.m_ExtraText = QString::fromUtf8(c.extraText);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(Expand(text, alarm), QString::fromUtf8(c.expected));
    // Expanding leaves the template text itself unchanged.
    EXPECT_EQ(text, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmTemplateText,
    ::testing::Values(
        TemplateCase{"DefaultAlarmFileLine", "[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode];[TrTypeCode];[AlarmCodeToStore];[Originator]",
                     "2024-03-05;14:07:09;SIA;2;Main Street 1;Burglary;BA01-S;+4612345"},
        TemplateCase{"KeysIgnoreCase", "[Date] [TIME] [date]", "2024-03-05 14:07:09 2024-03-05"},
        TemplateCase{"PlainTextUnchanged", "no brackets; at all", "no brackets; at all"},
        // Character codes
        TemplateCase{"CrLf", "a[13][10]b", "a\r\nb"},
        TemplateCase{"CodeIsWindows1252", "[128][255][1]", "\xE2\x82\xAC\xC3\xBF\x01"},
        TemplateCase{"CodeRounded", "[65.4][&H42]", "AB"},
        TemplateCase{"CodesOutOfRangeStay", "[0][256][-1][255.5]", "[0][256][-1][255.5]"},
        // Brackets that are no placeholder
        TemplateCase{"UnknownKeyStays", "[abc] [Memo:0-1:3]", "[abc] [Memo:0-1:3]"},
        TemplateCase{"EmptyBracketsStay", "[]", "[]"},
        TemplateCase{"KeyWithBlankIsUnknown", "[ Date]", "[ Date]"},
        TemplateCase{"OpenBracketBeforeKey", "[[Date]", "[2024-03-05"},
        TemplateCase{"NestedBrackets", "[x[Date]y]", "[x2024-03-05y]"},
        TemplateCase{"NoClosingBracket", "[Date", "[Date"},
        TemplateCase{"LoneClosingBracket", "] [Prio]]", "] 3]"},
        // Ranges and widths on the ID code 12345
        TemplateCase{"RangeFromTo", "[IdCode:0-2]", "123"},
        TemplateCase{"RangeOneCharacter", "[IdCode:3]", "4"},
        TemplateCase{"RangeEndBelowStart", "[IdCode:3-1]", "4"},
        TemplateCase{"RangeBeyondEnd", "[IdCode:7-9]", ""},
        TemplateCase{"RangeRunsOut", "[IdCode:3-9]", "45"},
        TemplateCase{"RangeEmpty", "[IdCode:]", "12345"},
        TemplateCase{"RangeWithoutStart", "[IdCode:-3]", "1234"},
        TemplateCase{"RangeNotANumber", "[IdCode:x-y]", "1"},
        TemplateCase{"WidthPads", "[IdCode::8]|", "12345   |"},
        TemplateCase{"WidthCuts", "[IdCode::3]", "123"},
        TemplateCase{"RangeThenWidth", "[IdCode:1-3:2]", "23"},
        TemplateCase{"WidthZeroEmpties", "[IdCode::0]", ""},
        TemplateCase{"WidthNotANumberEmpties", "[IdCode::wide]", ""},
        TemplateCase{"WidthNegativeEmpties", "[IdCode::-2]", ""},
        // Directives
        TemplateCase{"CutUntil", "[CUTUNTIL:/][ExtraText]", "Door"},
        TemplateCase{"CutFrom", "[CF:/][ExtraText]", "Zone 4"},
        TemplateCase{"CutUntilIgnoresCase", "[cu:door][ExtraText]", ""},
        TemplateCase{"CutFromIgnoresCase", "[cutfrom:DOOR][ExtraText]", "Zone 4/"},
        TemplateCase{"CutWithoutMatch", "[CU:#][CF:#][ExtraText]", "Zone 4/Door"},
        TemplateCase{"CutWithEmptyArgument", "[CU][CF:][ExtraText]", "Zone 4/Door"},
        TemplateCase{"ReplaceUpperCase", "[R:ZONE:Z][ExtraText]", "Z 4", "ZONE 4"},
        TemplateCase{"ReplaceLeavesLowerCase", "[R:ZONE:Z][ExtraText]", "Zone 4", "Zone 4"},
        TemplateCase{"ReplaceInsertsUpperCase", "[replace:alarm:fire][ExtraText]", "FIRE 12 FIRE", "ALARM 12 ALARM"},
        TemplateCase{"ReplaceWithEmptyDeletes", "[R:-][ExtraText]", "AB/C", "A-B/C"},
        TemplateCase{"ReplaceSameTextNoChange", "[R:A:A][ExtraText]", "A-B", "A-B"},
        TemplateCase{"DirectivesApplyInOrder", "[CUTUNTIL:-][CUTFROM:/][ExtraText]", "B", "A-B/C"},
        TemplateCase{"DirectiveSurvivesUnknownBracket", "[CUTUNTIL:-][Memo][ExtraText]", "[Memo]B/C", "A-B/C"},
        TemplateCase{"DirectiveAfterWidth", "[CUTUNTIL:-][ExtraText::3]", "B", "A-B/C"},
        TemplateCase{"DirectiveUsedByFirstPlaceholderOnly", "[CU:-][ExtraText] [ExtraText]", "B A-B", "A-B"},
        TemplateCase{"DirectiveOnCharacterCode", "[R:X:Y][88]", "Y"},
        TemplateCase{"DirectiveAtEndDropped", "[Prio][CU:3]", "3"},
        // Inserted values are never scanned again
        TemplateCase{"ValueWithBracketsInserted", "[ExtraText]", "see [Date] and [13]", "see [Date] and [13]"}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

// A width from the settings asks for no more than 4096 characters, in both modes.
TEST(AlarmTemplate, WidthIsCappedAt4096Characters)
{
    TemplateFolder folder;
    // Both widths below ask for more than 4096, so 12345 is padded to exactly 4096 characters.
    const QString capped = QString("12345").leftJustified(4096, u' ');
    EXPECT_EQ(Expand("[IdCode::2000000000]|", SampleEvent()), capped + "|");
    EXPECT_EQ(Expand("[IdCode::4097]", SampleEvent()), capped);
    // Heading mode is capped too: the heading text is padded to 4096 characters.
    EXPECT_EQ(FormatAlarmTemplate("[Number::99999]", "YYYY-MM-DD", "HH:NN:SS", nullptr, true).size(), 4096);
}

TEST(AlarmTemplate, NeverSetDatesAndFalseFlagsAreFormatted)
{
    TemplateFolder folder;
    cAlarm alarm;
    // An unset date prints as 1899-12-30 00:00:00, false flags print 0 for both, and the unset
    // user gives only blanks before the bar.
    EXPECT_EQ(Expand("[AckDate] [AckTime] [Repeated] [SentToCorvane] [User]|", alarm), "1899-12-30 00:00:00 0 0    |");
}

TEST(AlarmTemplate, NamedFormatsUseTheSystemForms)
{
    TemplateFolder folder;
    const cAlarm alarm = SampleEvent();
    // Short Date and Long Time name the system forms, so this expectation holds only where those
    // forms give year-month-day and 24-hour time.
    EXPECT_EQ(FormatAlarmTemplate("[DateTime]", "Short Date", "Long Time", &alarm, false), "2024-03-05 14:07:09");
}

TEST(AlarmTemplate, HeadingModeKeepsRangesWidthsAndDirectives)
{
    TemplateFolder folder;
    // Heading mode applies everything to the heading text: width 10 cuts Heading 912 to Heading
    // 91, range 0-2 gives Hea, cutting until HEADING matched without case leaves 942, and the
    // unknown [Memo] stays.
    EXPECT_EQ(FormatAlarmTemplate("[Date::10]|[Number]|[Date:0-2]|[CU:HEADING ][Customer]|[Memo]", DateFormat,
                                  TimeFormat, nullptr, true),
              "Heading 91|Heading 939|Hea|942|[Memo]");
}

TEST(AlarmTemplate, InformationFilesMissingGiveEmptyText)
{
    TemplateFolder folder;
    cAlarm alarm = SampleEvent();
    // No information files exist for ID code 999.
    alarm.m_IdCode = "999";
    EXPECT_EQ(Expand("<[ObjectComments]><[ObjectSpecificTypeCode]>", alarm), "<><>");
    // A missing file is not logged, unlike a refused name.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

// One refused case: the event's translation file, ID code and type code, and the placeholder whose
// file name they build.
struct RefusedCase {
    const char* name;
    const char* translationFile;
    const char* idCode;
    const char* typeCode;
    const char* placeholder;
};

class AlarmTemplateRefusedName : public ::testing::TestWithParam<RefusedCase> {
protected:
    TemplateFolder folder;
};

// The names come from the wire: a file reached by climbing out of the information folder
// must not be read, and the refusal is logged once.
TEST_P(AlarmTemplateRefusedName, GivesEmptyTextAndOneLogLine)
{
    const RefusedCase& c = GetParam();
    // A secret file waits at each place a climbing name could reach, so reading any of them would
    // show in the output instead of <>.
    folder.folder.Write("Server/Secret.TXT", "secret");
    folder.folder.Write("Server/Information/Secret.TXT", "secret");
    folder.folder.Write("Information/Secret.TXT", "secret");
    folder.folder.Write("Information/Site/Secret.TXT", "secret");
    cAlarm alarm = SampleEvent();
    alarm.m_TranslationFile = QString::fromUtf8(c.translationFile);
    alarm.m_IdCode = QString::fromUtf8(c.idCode);
    alarm.m_TypeCode = QString::fromUtf8(c.typeCode);
    EXPECT_EQ(Expand(QString("<%1>").arg(c.placeholder), alarm), "<>");
    const QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 1);
    // The line starts with 3; and language text 5400, and the refused name follows in brackets.
    EXPECT_TRUE(entries[0].startsWith("3;Information file name refused (")) << entries[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, AlarmTemplateRefusedName,
    ::testing::Values(RefusedCase{"TranslationClimbsOut", "..", "Secret", "130", "[ObjectComments]"},
                      RefusedCase{"IdCodeWithSlash", "Site", "../Secret", "130", "[ObjectComments]"},
                      RefusedCase{"IdCodeWithBackslash", "Site", "..\\Secret", "130", "[ObjectComments]"},
                      RefusedCase{"EmptyTranslation", "", "Secret", "130", "[ObjectComments]"},
                      RefusedCase{"IdCodeWithLineBreak", "Site", "12345\r\nforged", "130", "[ObjectComments]"},
                      RefusedCase{"TypeCodeClimbsOut", "Site", "..", "Secret", "[ObjectSpecificTypeCode]"},
                      RefusedCase{"TypeCodeWithSlash", "Site", "12345", "../../Secret", "[ObjectSpecificTypeCode]"},
                      RefusedCase{"TypeCodeDot", "Site", "12345", ".", "[ObjectSpecificTypeCode]"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(AlarmTemplate, RefusedNameIsLoggedOnOneLine)
{
    TemplateFolder folder;
    cAlarm alarm = SampleEvent();
    // CR and LF in the name each become ? in the log, so the entry stays on one line.
    alarm.m_IdCode = "12\r\n3;forged";
    Expand("[ObjectComments]", alarm);
    EXPECT_EQ(SysLogEntries(), QStringList{"3;Information file name refused (12??3;forged)"});
}

}  // namespace
