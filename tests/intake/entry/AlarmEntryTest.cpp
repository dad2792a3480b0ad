/*
 * Drives AppendAlarm against an EntryStation fixture and checks what one call leaves behind. A
 * parameterised table compares the pipe-separated alarm-file lines written for each call, with
 * setup hooks for settings, service periods and caller matching. Separate tests check the stored
 * cAlarm fields, sys-log entries, alive-test resets and expiry, view and network callbacks,
 * accepted alarm-time forms and held reset events. Each test builds its own station, and the view
 * and link doubles register themselves only for their own lifetime.
 */
#include "intake/calls/TranslationCalls.h"
#include "intake/entry/AlarmEntry.h"

#include "EntryStation.h"
#include "SysLogLines.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "intake/entry/EntryTexts.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/cTemporaryAppendObject.h"
#include "platform/ValueConversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// One call of the entry and the alarm-file lines it gives. Originators may name the
// withheld-number text as "<1060>", expected lines the confirmation text as "<1098>".
struct EntryRow {
    // Also used as the gtest parameter name, so it must be unique and contain only letters, digits
    // and underscores.
    const char* name;
    // AlarmTime and PortObject are filled in by the test body, and Originator has its placeholder
    // replaced there before the call.
    AlarmEntryArguments call;
    // When false the call has no PortObject; WithoutPortTheDefaultTranslation then expects empty
    // ID code and translation fields.
    bool withPort = true;
    // Whole alarm-file lines in the order they are written; placeholders are replaced by WithTexts
    // before comparing.
    QStringList expected;
    // Runs on the fresh station before the call; left empty, the row needs no setup.
    std::function<void(EntryStation&)> arrange = {};
};

// Rows are shown by their names in test output.
void PrintTo(const EntryRow& row, std::ostream* os)
{
    *os << row.name;
}

// Takes both placeholders from the loaded language texts, so rows hold no language-specific words;
// applied to the originator and to each expected line.
QString WithTexts(QString text)
{
    return text.replace(QStringLiteral("<1060>"), GetText(EntryTexts::NumberWithheld))
        .replace(QStringLiteral("<1098>"), GetText(EntryTexts::ConfirmationSMS));
}

// Writes a key into the General section of the settings, where entry reads switches such as
// NonTextDefaultPrio.
void SetShared(const char* key, const char* value)
{
    WriteIni(QStringLiteral("General"), QString::fromLatin1(key), QString::fromLatin1(value));
}

// Sets the service mode of object 1003 in Objects, with its period given in minutes relative to
// now. For example (2, -10, 10) gives a period from ten minutes ago to ten minutes ahead, which
// ServiceMode2WithinPeriodLogsOnly expects to give 5 in the sixth field.
void SetService(EntryStation& station, qint16 mode, qint32 beginMinutes, qint32 endMinutes)
{
    const auto idCode = station.IDCode("Objects", "1003");
    const DateValue now = Clock::Now();
    idCode->m_ServiceMode = mode;
    idCode->m_ServicePeriodBegin = now.AddSeconds(beginMinutes * 60.0);
    idCode->m_ServicePeriodEnd = now.AddSeconds(endMinutes * 60.0);
}

// The rows show the code cut into ID code and type, for example "10010312" to ID code "1001" with
// the Burglary type.
AlarmEntryArguments Text(const char* code)
{
    return {.ProtocolType = "Text", .DefaultAlarmCode = code, .TranslationNumberToUse = ProtocolSlots::Text};
}

// Uses translation slot 1; a defaultType other than -1 gives the type directly, as
// GivenTypeOfUnknownIdCodeIsLookedUp does with 20.
AlarmEntryArguments Robofon(const char* code, qint16 defaultType = -1)
{
    return {.ProtocolType = "Robofon", .DefaultType = defaultType, .DefaultAlarmCode = code,
            .TranslationNumberToUse = 1};
}

// The number is the alarm code and the originator is the caller identity matched against objects.
AlarmEntryArguments Caller(const char* number, const char* originator)
{
    return {.ProtocolType = "CLID", .DefaultAlarmCode = number, .Originator = originator,
            .TranslationNumberToUse = ProtocolSlots::CLID};
}

// Futura in slot 2 is a protocol whose lines keep the ID code and type fields empty. So
// defaultPrio, the port priority and NonTextDefaultPrio alone decide the priority field.
AlarmEntryArguments Untranslated(qint16 defaultPrio, const char* code = "X1", const char* extra = "")
{
    return {.ProtocolType = "Futura", .DefaultPrio = defaultPrio, .DefaultAlarmCode = code, .ExtraText = extra,
            .TranslationNumberToUse = 2};
}

// Without this switch the originator is ignored, as CallersIgnoredWithoutMatchCLIDIfExisting
// shows.
void MatchCallers(EntryStation&)
{
    Config().MatchCLIDIfExisting = true;
}

// Compare the two rows for "99990377": by default the priority field keeps the cut text "03", but
// with AlwaysApplyNonTextDefaultPrio set it takes the default 3. The row names tie 2 in the sixth
// field to waiting for a reset and 5 to log-only.
const EntryRow Rows[] = {
    // Type codes, reset types and priorities.
    {"TypeWithResetWaitsForReset", Text("10010312"), true, {"Text|1001|Bank Main|Burglary|4|2|Objects||10010312"}},
    {"TypeWithoutReset", Text("10010313"), true, {"Text|1001|Bank Main|Burglary restored|2|0|Objects||10010313"}},
    {"LowerCaseIdCodeMatches", Text("abcd0313"), true, {"Text|abcd|Letters|Burglary restored|2|0|Objects||abcd0313"}},
    {"CutPriorityMinusOneStoresAcknowledged", Text("1001-177"), true, {"Text|1001|Bank Main|77|-1|5|Objects||1001-177"}},
    {"TypePriorityReplacesCutMinusOne", Text("1001-112"), true, {"Text|1001|Bank Main|Burglary|4|2|Objects||1001-112"}},
    {"TypePriorityMinusOneStoresAcknowledged", Text("10010320"), true,
     {"Text|1001|Bank Main|Logged event|-1|5|Objects||10010320"}},
    {"ForcedTypeCodeReplacesCutOne", [] { auto c = Text("10010312"); c.ForcedTypeCode = "20"; return c; }(), true,
     {"Text|1001|Bank Main|Logged event|-1|5|Objects||10010312"}},
    {"ObjectWithResetIdCodeWaits", Text("10070313"), true, {"Text|1007|Vault|Burglary restored|2|2|Objects||10070313"}},

    // Unknown ID codes and the translations of a slot.
    {"UnknownTextMessageKeepsWholeText", Text("99990312"), true, {"Text|9999|||4|2|Objects|99990312|99990312"}},
    {"UnknownIdCodeKeepsCutCodeAndLastTranslation", Robofon("99990312"), true,
     {"Robofon|9999|9999|Burglary|4|2|Objects||99990312"}},
    {"KnownToSecondTranslationOnly", Robofon("10010312"), true, {"Robofon|1001|Bank Main|Burglary|4|2|Objects||10010312"}},
    {"KnownToFirstTranslationStopsThere", Robofon("20010312"), true,
     {"Robofon|2001|First object|First burglary|9|0|First||20010312"}},
    {"GivenTypeOfUnknownIdCodeIsLookedUp", Robofon("9999", 20), true, {"Robofon|9999|9999|Logged event|-1|5|Objects||9999"}},
    {"UnknownIdCodeKeepsDefaultPriorityWhenAlwaysApplied", Robofon("99990377"), true,
     {"Robofon|9999|9999|77|3|0|Objects||99990377"},
     [](EntryStation&) { SetShared("AlwaysApplyNonTextDefaultPrio", "1"); }},
    {"UnknownIdCodeTakesCutPriorityOtherwise", Robofon("99990377"), true, {"Robofon|9999|9999|77|03|0|Objects||99990377"}},

    // Service modes of the matching object.
    {"ServiceMode0InUse", Text("10030313"), true, {"Text|1003|Service Object|Burglary restored|2|0|Objects||10030313"}},
    {"ServiceMode3LogsOnly", Text("10030313"), true, {"Text|1003|Service Object|Burglary restored|2|5|Objects||10030313"},
     [](EntryStation& s) { SetService(s, 3, -60, -30); }},
    {"ServiceMode2WithinPeriodLogsOnly", Text("10030312"), true,
     {"Text|1003|Service Object|Burglary|4|5|Objects||10030312"}, [](EntryStation& s) { SetService(s, 2, -10, 10); }},
    {"ServiceMode2BeforePeriodInUse", Text("10030312"), true, {"Text|1003|Service Object|Burglary|4|2|Objects||10030312"},
     [](EntryStation& s) { SetService(s, 2, 10, 20); }},
    {"ServiceMode1BeforeEndLogsOnly", Text("10030313"), true,
     {"Text|1003|Service Object|Burglary restored|2|5|Objects||10030313"},
     [](EntryStation& s) { SetService(s, 1, -60, 10); }},
    {"ServiceMode1AfterEndInUse", Text("10030313"), true,
     {"Text|1003|Service Object|Burglary restored|2|0|Objects||10030313"},
     [](EntryStation& s) { SetService(s, 1, -60, -10); }},

    // Originators: caller identity.
    {"CallerOfStrictObject", Caller("5001", "+4670111"), true, {"CLID|5001|Caller strict||3|0|Callers||5001"},
     MatchCallers},
    {"OtherCallerFallsToObjectWithoutOriginator", Caller("5001", "+4670999"), true,
     {"CLID|5001|Caller plain||3|0|Callers||5001"}, MatchCallers},
    {"WithheldCallerFallsToObjectWithoutOriginator", Caller("5001", "<1060>"), true,
     {"CLID|5001|Caller plain||3|0|Callers||5001"}, MatchCallers},
    {"OtherCallerOfLooseObject", Caller("5002", "+4670999"), true, {"CLID|5002|Caller loose||3|0|Callers||5002"},
     MatchCallers},
    {"WithheldCallerNeverMatchesObjectWithOriginator", Caller("5002", "<1060>"), true,
     {"CLID|5002|5002|00|-1|5|Callers||5002"}, MatchCallers},
    {"OtherCallerOfStrictObjectIsUnknownCaller", Caller("5003", "+4670999"), true,
     {"CLID|5003|5003|00|-1|5|Callers||5003"}, MatchCallers},
    {"NoCallerNeverMatchesObjectWithOriginator", Caller("5003", ""), true, {"CLID|5003|5003|00|-1|5|Callers||5003"},
     MatchCallers},
    {"FirstObjectInFileOrderWins", Caller("5004", "+4670444"), true, {"CLID|5004|Plain first||3|0|Callers||5004"},
     MatchCallers},
    {"CallersIgnoredWithoutMatchCLIDIfExisting", Caller("5003", "+4670999"), true,
     {"CLID|5003|Caller only||3|0|Callers||5003"}},

    // The station's own events and events without a port.
    {"OwnEventNamesPortAndLineCard",
     {.ProtocolType = "Quelvar", .DefaultAlarmCode = "SILENT", .LineCardNumber = "7"}, true,
     {"Quelvar|SILENT|Receiver|Receiver silent (Reception) (7)|2|0|Station||SILENT"}},
    {"OwnEventInAnyCase", {.ProtocolType = "quelVAR", .DefaultAlarmCode = "SILENT"}, true,
     {"quelVAR|SILENT|Receiver|Receiver silent (Reception)|2|0|Station||SILENT"}},
    {"WithoutPortTheDefaultTranslation", {.ProtocolType = "Quelvar", .DefaultType = 5, .DefaultAlarmCode = "SILENT"},
     false, {"Quelvar|||5|2|0|||SILENT"}, [](EntryStation&) { SetShared("NonTextDefaultPrio", "2"); }},

    // Defaults of events that no translation touches.
    {"CallerPriority", Untranslated(6), true, {"Futura||||6|0|||X1"}},
    {"PortPriority", Untranslated(-1), true, {"Futura||||3|0|||X1"}},
    {"NoPriorityAtAll", Untranslated(-1), true, {"Futura|||||0|||X1"},
     [](EntryStation& s) { s.port->m_DefaultPrio = -1; }},
    {"NonTextDefaultPriority", Untranslated(-1), true, {"Futura||||2|0|||X1"},
     [](EntryStation& s) {
         // With both the caller and the port priority at -1, the line takes NonTextDefaultPrio's
         // 2. NoPriorityAtAll, which leaves the shared value unset, gets an empty field.
         s.port->m_DefaultPrio = -1;
         SetShared("NonTextDefaultPrio", "2");
     }},
    {"StoredCodeTextTrimmedWithColons", Untranslated(-1, "X1", "  door; open "), true,
     {"Futura||||3|0||  door; open |X1   door: open"}},

    // SMS.
    {"SmsSenderIsIdCode",
     {.ProtocolType = "SMS", .DefaultAlarmCode = "xxxx0312 Fire", .Originator = "1001",
      .TranslationNumberToUse = ProtocolSlots::SMS},
     true, {"SMS|1001|Bank Main|Burglary|4|2|Objects|xxxx0312 Fire|xxxx0312 Fire"}},
    {"ConfirmationSms",
     {.ProtocolType = "SMSConfirm", .DefaultAlarmCode = "ignored", .ExtraText = "C1;x|Proto|2|Type text|Object text",
      .TranslationNumberToUse = ProtocolSlots::SMS, .IsAConfirmationSMS = true},
     true, {"Proto||Object text|Type text|7|4||<1098>|C1;x"}},
};

// The fixture holds no state of its own; each row's test builds a fresh station.
class AlarmEntryRows : public ::testing::TestWithParam<EntryRow> {};

TEST_P(AlarmEntryRows, GivesAlarmFileLine)
{
    EntryStation station;
    const EntryRow& row = GetParam();
    // Setup runs before the call is built, so settings it writes are in place when AppendAlarm
    // reads them.
    if (row.arrange)
        row.arrange(station);
    AlarmEntryArguments call = row.call;
    // Rows leave AlarmTime unset; giving the clock's current time keeps the stored time stamps
    // comparable.
    call.AlarmTime = QVariant::fromValue(Clock::Now());
    // Turns "<1060>" into the withheld-number text, so withheld-caller rows pass the same text the
    // entry compares against.
    call.Originator = WithTexts(call.Originator);
    if (row.withPort)
        call.PortObject = station.port.get();

    // AppendAlarm is called once per row; the comparison below expects exactly the listed lines,
    // so an extra written line also fails the row.
    AppendAlarm(call);

    QStringList expected;
    for (const QString& line : row.expected)
        expected.append(WithTexts(line));
    EXPECT_EQ(EntryStation::AlarmLines(), expected);
    // Every row must leave nothing held, because a held reset event would have no line in the
    // alarm file.
    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
}

// Rows are named by their name field rather than by index in the test list.
INSTANTIATE_TEST_SUITE_P(Cases, AlarmEntryRows, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The event as the store keeps it after one call.
std::shared_ptr<const cAlarm> LastStored()
{
    // Returns nullptr on an empty store, which is why callers ASSERT_TRUE before dereferencing.
    return EventStore().Alarms.empty() ? nullptr : EventStore().Alarms.back();
}

// Keeps any AlarmTime a test set, even an unreadable one, and fills only an invalid QVariant; the
// station's port is always attached.
void Append(EntryStation& station, AlarmEntryArguments call)
{
    if (!call.AlarmTime.isValid())
        call.AlarmTime = QVariant::fromValue(Clock::Now());
    call.PortObject = station.port.get();
    AppendAlarm(call);
}

// Entries look like "3;text (details)". section(';', 1) takes everything after the first
// semicolon, which is then matched against the start of the language text.
QStringList LoggedWith(qint32 text)
{
    QStringList found;
    for (const QString& entry : SysLogEntries()) {
        if (entry.section(u';', 1).startsWith(GetText(text)))
            found.append(entry);
    }
    return found;
}

TEST(AlarmEntry, MatchedObjectGivesItsTextsAndInformation)
{
    EntryStation station;
    // Only the first line of the information file, "Key holder: Berg", is expected in
    // m_ObjectInformation.
    station.folder.Write("Information/Objects/1001.TXT", "Key holder: Berg\r\nSecond line\r\n");
    // Goes through the positional overload of AppendAlarm rather than the argument struct.
    AppendAlarm(QVariant::fromValue(Clock::Now()), "Text", -1, -1, "10010312", "", "", "", station.port.get(),
                ProtocolSlots::Text, nullptr, "", false, false, "", "", "");

    const auto alarm = LastStored();
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->m_TranslatedMapName, "Map1");
    EXPECT_EQ(alarm->m_Customer, "Cust A");
    EXPECT_EQ(alarm->m_ObjectInformation, "Key holder: Berg");
    EXPECT_EQ(alarm->m_PortDescription, "Reception");
    EXPECT_EQ(alarm->m_TimeStamp, Clock::Now());
    EXPECT_EQ(alarm->m_ArrivedTime, Clock::Now());
    EXPECT_TRUE(alarm->m_TranslationIsOk);
    EXPECT_EQ(alarm->m_TranslationNumberToUse, ProtocolSlots::Text);
    // The matched ID code's last incoming event is stamped with the event time.
    EXPECT_EQ(station.IDCode("Objects", "1001")->m_LastIncomingEvent, Clock::Now());
}

// The line card number is appended to the port description in parentheses: "Reception" with "2"
// gives "Reception (2)".
TEST(AlarmEntry, PortDescriptionOfEventNamesLineCard)
{
    EntryStation station;
    AlarmEntryArguments call = Untranslated(-1);
    call.LineCardNumber = "2";
    Append(station, call);
    ASSERT_TRUE(LastStored());
    EXPECT_EQ(LastStored()->m_PortDescription, "Reception (2)");
    EXPECT_EQ(LastStored()->m_LineCardNumber, "2");
}

// On a network client the event is still translated, but it is numbered 0, NextAlarmId stays at 41
// and the existing information file is not read.
TEST(AlarmEntry, ClientStationNumbersZeroAndReadsNoInformation)
{
    EntryStation station;
    station.folder.Write("Information/Objects/1001.TXT", "Key holder: Berg\r\n");
    SetShared("NextAlarmId", "41");
    State().IsNetworkClient = true;
    Append(station, Text("10010312"));

    ASSERT_TRUE(LastStored());
    EXPECT_EQ(LastStored()->m_AlarmId, 0);
    EXPECT_EQ(LastStored()->m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(LastStored()->m_ObjectInformation, "");
    EXPECT_EQ(ReadIni("General", "NextAlarmId", ""), "41");
}

// The backslash in ID code "AB\C" makes the information file name refused and logged once, while
// the event itself is still translated and written.
TEST(AlarmEntry, InformationFileOfUnsafeIdCodeIsRefusedAndLogged)
{
    EntryStation station;
    Append(station, Text("AB\\C0313"));

    EXPECT_EQ(EntryStation::AlarmLines(), QStringList{"Text|AB\\C|Odd name|Burglary restored|2|0|Objects||AB\\C0313"});
    EXPECT_EQ(LoggedWith(EntryTexts::InformationNameRefused).size(), 1);
}

TEST(AlarmEntry, ObjectHeardAfterItsAliveTestRanOutRaisesResetFirst)
{
    EntryStation station;
    const auto shop = station.IDCode("Objects", "1002");
    shop->m_AliveTestIntervalHasExceeded = true;
    // Prefixing the format with [AlarmId] makes the numbers visible in the lines, so the numbering
    // order can be checked.
    Config().AlarmFileFormat = "[AlarmId]|" + EntryStation::Template;
    SetShared("NextAlarmId", "7");

    Append(station, Text("10020312"));
    // The first heard event clears the exceeded flag, so the second event raises no further reset.
    EXPECT_FALSE(shop->m_AliveTestIntervalHasExceeded);
    Append(station, Text("10020377"));

    // The reset event is numbered after the event that raised it but dispatched before it.
    EXPECT_EQ(EntryStation::AlarmLines(), (QStringList{
                                               "8|Text|1002|Shop Alive|Alive test restored|1|0|Objects||1002",
                                               "7|Text|1002|Shop Alive|Burglary|4|2|Objects||10020312",
                                               "9|Text|1002|Shop Alive|77|03|0|Objects||10020377",
                                           }));
    // Expiry is interval minutes times 60 seconds, as the next test shows with 40000; this one
    // expects a 60-minute interval for 1002.
    EXPECT_EQ(shop->m_NextAliveTestExpirationTime, Clock::Now().AddSeconds(60 * 60));
}

// A portless event given a translation directly still raises the alive-test reset first; the
// event's own line keeps its type and priority fields empty.
TEST(AlarmEntry, AliveTestResetOfPortlessEventHasDefaultResetType)
{
    EntryStation station;
    station.IDCode("Objects", "1002")->m_AliveTestIntervalHasExceeded = true;
    AppendAlarm({.AlarmTime = QVariant::fromValue(Clock::Now()), .ProtocolType = "Objects", .DefaultType = 0,
                 .DefaultAlarmCode = "1002", .SpecificTranslationToUse = FindTranslation("Objects")});

    EXPECT_EQ(EntryStation::AlarmLines(), (QStringList{
                                               "Objects|1002|Shop Alive|Alive test restored|1|0|Objects||1002",
                                               "Objects|1002|Shop Alive|||0|Objects||1002",
                                           }));
}

// Alive tests count in 32 bits: 40000 minutes are about four weeks.
TEST(AlarmEntry, LongAliveTestIntervalMovesExpiry)
{
    EntryStation station;
    const auto shop = station.IDCode("Objects", "1002");
    shop->m_AliveTestInterval = 40000;
    Append(station, Text("10020313"));
    EXPECT_EQ(shop->m_NextAliveTestExpirationTime, Clock::Now().AddSeconds(40000.0 * 60));

    State().SpeedUpAliveTest = true;
    Append(station, Text("10020313"));
    // With SpeedUpAliveTest the same interval counts as seconds: 40000 seconds, a little over
    // eleven hours.
    EXPECT_EQ(shop->m_NextAliveTestExpirationTime, Clock::Now().AddSeconds(40000.0));
}

// Registers itself as the translation view for its lifetime and unregisters in its destructor, so
// later tests never call into a destroyed window; each call is appended to the calls list.
class RecordingWindow : public FakeMainWindow, public TranslationViewCalls {
public:
    RecordingWindow() { SetTranslationView(this); }
    ~RecordingWindow() override { SetTranslationView(nullptr); }
    // Makes UpdateIDCodeItem throw after recording, which FailingStepIsLoggedAndEventGoesOn uses.
    bool failOnIDCode = false;
    void UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode) override
    {
        calls << QStringLiteral("UpdateIDCodeItem %1 %2").arg(translation.m_FileName, idCode.m_IdCode);
        if (failOnIDCode)
            throw std::runtime_error("list row gone");
    }
    void UpdateTranslationTreeIcons() override { calls << QStringLiteral("UpdateTranslationTreeIcons"); }
    void ShowAliveTestExpiredIfSelected(const cTranslate&, const cIDCode& idCode) override
    {
        calls << QStringLiteral("ShowAliveTestExpiredIfSelected %1").arg(idCode.m_IdCode);
    }
    void RedrawIDCodeList() override { calls << QStringLiteral("RedrawIDCodeList"); }
};

// Registered as the translation link only while it lives; records each SendIDCodeToNetwork with
// its mode, client index, file name and ID code.
class RecordingLink : public FakeStationLink, public TranslationLinkCalls {
public:
    RecordingLink() { SetTranslationLink(this); }
    ~RecordingLink() override { SetTranslationLink(nullptr); }
    void SendIDCodeToNetwork(int mode, int clientIndex, const cTranslate& translation, const cIDCode& idCode) override
    {
        calls << QStringLiteral("SendIDCodeToNetwork mode=%1 client=%2 %3 %4")
                     .arg(mode)
                     .arg(clientIndex)
                     .arg(translation.m_FileName, idCode.m_IdCode);
    }
};

// Only the matched ID code 1001 reaches the list, the tree icons and the clients; the unknown 9999
// triggers no update or send. A server sends with mode 2 and client -1.
TEST(AlarmEntry, MatchedObjectStateGoesToListTreeAndClients)
{
    EntryStation station;
    RecordingWindow window;
    RecordingLink link;
    State().IsNetworkServer = true;
    Append(station, Text("10010313"));
    Append(station, Text("99990313"));

    EXPECT_EQ(window.CallsStartingWith("Update"),
              (QStringList{"UpdateIDCodeItem Objects 1001", "UpdateTranslationTreeIcons"}));
    EXPECT_EQ(link.calls.filter("SendIDCodeToNetwork"), QStringList{"SendIDCodeToNetwork mode=2 client=-1 Objects 1001"});
}

// Neither network flag is set here, so no object state is sent.
TEST(AlarmEntry, StandAloneStationSendsNoObjectState)
{
    EntryStation station;
    RecordingLink link;
    Append(station, Text("10010313"));
    EXPECT_TRUE(link.calls.filter("SendIDCodeToNetwork").isEmpty());
}

// An exception from the view is caught and logged as a step failure carrying the code and the
// exception text; the event is still written and stays marked as translated.
TEST(AlarmEntry, FailingStepIsLoggedAndEventGoesOn)
{
    EntryStation station;
    RecordingWindow window;
    window.failOnIDCode = true;
    Append(station, Text("10010312"));

    EXPECT_EQ(EntryStation::AlarmLines(), QStringList{"Text|1001|Bank Main|Burglary|4|2|Objects||10010312"});
    EXPECT_EQ(LoggedWith(EntryTexts::StepFailed),
              QStringList{"3;" + GetText(EntryTexts::StepFailed) + " (10010312: list row gone)"});
    ASSERT_TRUE(LastStored());
    EXPECT_TRUE(LastStored()->m_TranslationIsOk);
}

TEST(AlarmEntry, LayoutThatCannotCutIsLoggedAndEventGoesOn)
{
    EntryStation station;
    // A start position of 0 and a priority start of -2 give the Objects translation a layout it
    // cannot cut. The log below expects two equal lines for one call.
    FindTranslation("Objects")->m_IdCode_Format_StartPos = 0;
    FindTranslation("Objects")->m_Prio_Format_StartPos = -2;
    Append(station, Robofon("10010312"));

    // The ID code stays as the first translation cut it and is looked up as such.
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList{"Robofon|1001|Bank Main|Burglary|4|2|Objects||10010312"});
    EXPECT_EQ(LoggedWith(EntryTexts::CodeFieldNotCut),
              (QStringList{"3;" + GetText(EntryTexts::CodeFieldNotCut) + " (Objects: 10010312)",
                           "3;" + GetText(EntryTexts::CodeFieldNotCut) + " (Objects: 10010312)"}));
}

// An unreadable time string leaves a zero date and one log line, but translation still proceeds.
TEST(AlarmEntry, UnreadableAlarmTimeLeavesZeroDate)
{
    EntryStation station;
    AlarmEntryArguments call = Text("10010313");
    call.AlarmTime = QStringLiteral("yesterday at noon");
    Append(station, call);

    ASSERT_TRUE(LastStored());
    EXPECT_TRUE(LastStored()->m_TimeStamp.IsZero());
    EXPECT_EQ(LastStored()->m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(LoggedWith(EntryTexts::AlarmTimeNotRead).size(), 1);
}

TEST(AlarmEntry, AlarmTimeForms)
{
    EntryStation station;
    // 8 * 3600 + 30 * 60 = 30600 seconds, so 08:30 on that day, matching the string form below.
    const DateValue expected = DateValue::DateSerial(2024, 3, 1).AddSeconds(8 * 3600 + 30 * 60);
    // A DateValue, a QDateTime, a serial number and a date string must all give the same time
    // stamp without any log line.
    for (const QVariant& time : {QVariant::fromValue(expected), QVariant(expected.ToDateTime()),
                                 QVariant(expected.Serial()), QVariant(QStringLiteral("2024-03-01 08:30:00"))}) {
        AlarmEntryArguments call = Untranslated(1);
        call.AlarmTime = time;
        Append(station, call);
        ASSERT_TRUE(LastStored());
        EXPECT_EQ(LastStored()->m_TimeStamp, expected) << time.typeName();
    }
    EXPECT_TRUE(LoggedWith(EntryTexts::AlarmTimeNotRead).isEmpty());
}

// With a 30-second timeout, the event of 1008 is held instead of written, and the held alarm
// already carries its translated ID code and slot.
TEST(AlarmEntry, EventOfObjectThatResetsAnEarlierListedOneIsHeld)
{
    EntryStation station;
    Config().UnAssociatedResetEventsTimeout = 30;
    Append(station, Text("10080313"));

    EXPECT_TRUE(EntryStation::AlarmLines().isEmpty());
    ASSERT_EQ(EntryState().PendingResetEvents.size(), 1u);
    const cAlarm& held = *EntryState().PendingResetEvents.front();
    EXPECT_EQ(held.m_TranslatedIDCode, "Vault door");
    EXPECT_EQ(held.m_TranslationNumberToUse, ProtocolSlots::Text);
}

// An object whose reset ID code is listed after the matched one is written at once, even with a
// timeout set.
TEST(AlarmEntry, ResetIdCodeListedAfterTheMatchDoesNotHold)
{
    EntryStation station;
    Config().UnAssociatedResetEventsTimeout = 30;
    Append(station, Text("10100313"));
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList{"Text|1010|Gate|Burglary restored|2|0|Objects||10100313"});
    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
}

// With UnAssociatedResetEventsTimeout left at its default, the same 1008 event that is held above
// is written at once.
TEST(AlarmEntry, NothingIsHeldWithoutTimeout)
{
    EntryStation station;
    Append(station, Text("10080313"));
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList{"Text|1008|Vault door|Burglary restored|2|0|Objects||10080313"});
    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
}

}  // namespace
