/*
 * Tests that the port settings reader turns a port's settings file into a PortSettings value,
 * reads its PortDisable key and reads its translation lists. The Reader fixture writes each
 * [General] section to a new file under a temporary data folder and reads it back by port name.
 * Members flattens the result into "member=value" lines in a fixed order. The test compares those
 * lines with Defaults, or uses ChangedMembers to keep only the lines that differ, so each key case
 * names just the members it moves. Separate tests cover port types and formats that give no value,
 * the raw PortDisable text, and the slots the [Translate] keys land in.
 */
#include "ports/port/settings/PortSettingsReader.h"

#include "TestSupport.h"
#include "ports/port/PortTables.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A true flag prints as "-1" and a false one as "0", the form Defaults and the key cases expect.
// So a file's "AdjustTabAndSpace=1" is expected back as "AdjustTabAndSpace=-1".
QString Flag(bool value)
{
    return value ? "-1" : "0";
}

// Prints the number in decimal with its sign, so an "off" value of -1 reads "-1" and can be
// compared as text.
QString Number(qint32 value)
{
    return QString::number(value);
}

// Every member of the value as "member=value", so that a key read into the wrong member
// shows as two lines that differ.
QStringList Members(const PortSettings& s)
{
    // The short aliases only shorten the list below. The order of the returned lines must match
    // Defaults line for line, because ChangedMembers pairs them by position.
    const PortChannelSettings& c = s.Channel;
    const PortServiceSettings& v = s.Service;
    const PortDecoderSettings& d = s.Decoder;
    const GsmModemSettings& m = s.Modem;
    const PortEntrySettings& e = s.Entry;
    return {
        "PortDescription=" + s.m_PortDescription,
        "PortType=" + Number(c.m_PortType),
        "PortNumber=" + Number(c.m_PortNumber),
        "PortSetting=" + c.m_PortSetting,
        "BindSocketToAddress=" + c.m_BindSocketToAddress,
        "MessageFormat=" + Number(c.m_MessageFormat),
        "MessageFormatAsText=" + c.m_MessageFormatAsText,
        "BlockMode=" + Flag(c.m_BlockMode),
        "ReopenInterval=" + Number(c.m_ReopenInterval),
        "Handshaking=" + Number(c.m_Handshaking),
        "ClosePortIfCorvaneIsLost=" + Flag(c.m_ClosePortIfCorvaneIsLost),
        "SetTimeInterval=" + Number(v.m_SetTimeInterval),
        "KDM600ExportTestTelegramInterval=" + Number(v.m_KDM600ExportTestTelegramInterval),
        "TestTelegramInterval=" + Number(v.m_TestTelegramInterval),
        "AutoPurgeBufferTime=" + Number(v.m_AutoPurgeBufferTime),
        "KDM600ExportRetries=" + Number(v.m_KDM600ExportRetries),
        "KDM600ExportTimeout=" + Number(v.m_KDM600ExportTimeout),
        "TimeStampFromKDM=" + Flag(d.m_TimeStampFromKDM),
        "WrapWithSTXETX=" + Flag(d.m_WrapWithSTXETX),
        "ParseNumericIDCodeFieldUsingSpace=" + Flag(d.m_ParseNumericIDCodeFieldUsingSpace),
        "SMSCrLfReplaceCharacter=" + Number(d.m_SMSCrLfReplaceCharacter),
        "TextCrLfReplaceCharacter=" + Number(d.m_TextCrLfReplaceCharacter),
        "RequireNumericIdCode=" + Flag(d.m_RequireNumericIdCode),
        "AdjustTabAndSpace=" + Flag(d.m_AdjustTabAndSpace),
        "IA5toISOLatin1=" + Number(d.m_IA5toISOLatin1),
        "DOS7bitASCIItoISOLatin1=" + Flag(d.m_DOS7bitASCIItoISOLatin1),
        "DOS8bitASCIItoISOLatin1=" + Flag(d.m_DOS8bitASCIItoISOLatin1),
        "GoogolTextLimit=" + Number(d.m_GoogolTextLimit),
        "GoogolTextIsAlarmCode=" + Flag(d.m_GoogolTextIsAlarmCode),
        "CLIdTranslatedSIAAliveTestType=" + d.m_CLIdTranslatedSIAAliveTestType,
        "CLIdTranslatedContactIDAliveTestType=" + d.m_CLIdTranslatedContactIDAliveTestType,
        "CLIdTranslatedDefaultAliveTestType=" + d.m_CLIdTranslatedDefaultAliveTestType,
        "ParseCLIDasProtocol=" + Flag(d.m_ParseCLIDasProtocol),
        "CommandTimeout=" + Number(m.m_CommandTimeout),
        "DefaultCountryCode=" + m.m_DefaultCountryCode,
        "SMSCNumber=" + m.m_SMSCNumber,
        "PIN=" + m.m_PIN,
        "InitString=" + m.m_InitString,
        "FO=" + m.m_FO,
        "VP=" + m.m_VP,
        "PID=" + m.m_PID,
        "DCS=" + m.m_DCS,
        "CharSet=" + m.m_CharSet,
        "PollInterval=" + Number(m.m_PollInterval),
        "InitInterval=" + Number(m.m_InitInterval),
        "MinSIMIndex=" + Number(m.m_MinSIMIndex),
        "MaxSIMIndex=" + Number(m.m_MaxSIMIndex),
        "EmptyLocationsToPoll=" + Number(m.m_EmptyLocationsToPoll),
        "PauseBetweenEachPoll=" + Number(m.m_PauseBetweenEachPoll),
        "POP3ParsingRule=" + Number(s.Mail.m_POP3ParsingRule),
        "POP3Interval=" + Number(s.Mail.m_POP3Interval),
        "POP3User=" + s.Mail.m_POP3User,
        "POP3Password=" + s.Mail.m_POP3Password,
        "HTTPGetInterval=" + Number(s.Http.m_HTTPGetInterval),
        "HTTPTimeout=" + Number(s.Http.m_HTTPTimeout),
        "HTTPPolls=" + Number(s.Http.m_HTTPPolls),
        "DefaultPrio=" + Number(e.m_DefaultPrio),
        "DefaultSIAPrioN=" + Number(e.m_DefaultSIAPrioN),
        "DefaultSIAPrioO=" + Number(e.m_DefaultSIAPrioO),
        "DefaultCorvaneAckSMSPrio=" + Number(e.m_DefaultCorvaneAckSMSPrio),
        "UseSenderAsIDCode=" + Flag(e.m_UseSenderAsIDCode),
        "CLIdUnknownIDCodeAliveTestType=" + e.m_CLIdUnknownIDCodeAliveTestType,
        "CLIdUnknownIDCodeAliveTestPrio=" + e.m_CLIdUnknownIDCodeAliveTestPrio,
        "CLIdTranslatedSIAAliveTestTypeReset=" + e.m_CLIdTranslatedSIAAliveTestTypeReset,
        "CLIdTranslatedContactIDAliveTestTypeReset=" + e.m_CLIdTranslatedContactIDAliveTestTypeReset,
        "CLIdTranslatedDefaultAliveTestTypeReset=" + e.m_CLIdTranslatedDefaultAliveTestTypeReset,
    };
}

// What a TCP client port of the name "PortR" reads from a section without other keys.
const QStringList Defaults = {
    "PortDescription=PortR",
    "PortType=1",
    "PortNumber=0",
    "PortSetting=0",
    "BindSocketToAddress=",
    "MessageFormat=0",
    "MessageFormatAsText=Robofon (KDM600)",
    "BlockMode=-1",
    "ReopenInterval=0",
    "Handshaking=0",
    "ClosePortIfCorvaneIsLost=0",
    "SetTimeInterval=-1",
    "KDM600ExportTestTelegramInterval=-1",
    "TestTelegramInterval=-1",
    "AutoPurgeBufferTime=5000",
    "KDM600ExportRetries=5",
    "KDM600ExportTimeout=1",
    "TimeStampFromKDM=0",
    "WrapWithSTXETX=-1",
    "ParseNumericIDCodeFieldUsingSpace=-1",
    "SMSCrLfReplaceCharacter=9",
    "TextCrLfReplaceCharacter=32",
    "RequireNumericIdCode=-1",
    "AdjustTabAndSpace=0",
    "IA5toISOLatin1=0",
    "DOS7bitASCIItoISOLatin1=0",
    "DOS8bitASCIItoISOLatin1=0",
    "GoogolTextLimit=120",
    "GoogolTextIsAlarmCode=0",
    "CLIdTranslatedSIAAliveTestType=99",
    "CLIdTranslatedContactIDAliveTestType=99",
    "CLIdTranslatedDefaultAliveTestType=99",
    "ParseCLIDasProtocol=0",
    "CommandTimeout=10",
    "DefaultCountryCode=0046",
    "SMSCNumber=",
    "PIN=",
    "InitString=",
    "FO=17",
    "VP=169",
    "PID=0",
    "DCS=240",
    "CharSet=8859-1",
    "PollInterval=10",
    "InitInterval=600",
    "MinSIMIndex=1",
    "MaxSIMIndex=10",
    "EmptyLocationsToPoll=10",
    "PauseBetweenEachPoll=500",
    "POP3ParsingRule=0",
    "POP3Interval=30000",
    "POP3User=",
    "POP3Password=",
    "HTTPGetInterval=5",
    "HTTPTimeout=10",
    "HTTPPolls=5",
    "DefaultPrio=-1",
    "DefaultSIAPrioN=0",
    "DefaultSIAPrioO=0",
    "DefaultCorvaneAckSMSPrio=1",
    "UseSenderAsIDCode=0",
    "CLIdUnknownIDCodeAliveTestType=00",
    "CLIdUnknownIDCodeAliveTestPrio=-1",
    "CLIdTranslatedSIAAliveTestTypeReset=99",
    "CLIdTranslatedContactIDAliveTestTypeReset=99",
    "CLIdTranslatedDefaultAliveTestTypeReset=99",
};

// The members that differ from the defaults of a port of this name, in the order of Members.
QStringList ChangedMembers(const PortSettings& settings, const QString& portName)
{
    // PortDescription defaults to the port's name, so the first default line is rewritten for the
    // file actually read. For the third Read in a test, the file is PortR3 and the expected line
    // becomes "PortDescription=PortR3".
    QStringList defaults = Defaults;
    defaults.front() = "PortDescription=" + portName;
    const QStringList members = Members(settings);
    QStringList changed;
    // Lines are paired by index and the loop stops at the shorter list. The full comparison in
    // SectionWithoutKeysGivesTheDefaults is what catches the two lists drifting out of step.
    for (qsizetype i = 0; i < members.size() && i < defaults.size(); ++i) {
        if (members[i] != defaults[i])
            changed << members[i];
    }
    // An empty result means every member kept its default, which is what a row with {} expects.
    return changed;
}

// A new fixture is built for each test, so the file counter and the data folder start fresh each
// time.
class Reader : public ::testing::Test {
protected:
    // Each file its own name, so no read can be answered from an earlier file.
    std::optional<PortSettings> Read(const QByteArray& general)
    {
        // The first call in a test names the file "PortR", the second "PortR2", the third
        // "PortR3". The name member keeps the latest one so ChangedMembers can build the matching
        // default description.
        name = "PortR" + (++files == 1 ? QString() : QString::number(files));
        // A "[General]" header and CRLF are put in front, so callers pass only key lines, each
        // ending in "\r\n".
        data.Write("Settings/" + name + ".ini", "[General]\r\n" + general);
        // Gives no value when the reader rejects the port type or message format, as
        // TypeOrFormatOutsideTheTablesGivesNothing checks.
        return PortSettingsReader::Read(name);
    }

    TempDataFolder data;
    // The number of settings files written so far in this test; it drives the suffix on the port
    // name.
    int files = 0;
    // The name of the last file written, which is the port name to pass when comparing defaults.
    QString name;
};

// The full list comparison proves Members and Defaults line up one to one. The empty changed list
// then proves ChangedMembers sees no difference on the same input.
TEST_F(Reader, SectionWithoutKeysGivesTheDefaults)
{
    // PortType is the one key given, since a section without it gives no value at all.
    const std::optional<PortSettings> settings = Read("PortType=TCPC\r\n");
    ASSERT_TRUE(settings);
    EXPECT_EQ(Members(*settings), Defaults);
    EXPECT_TRUE(ChangedMembers(*settings, name).isEmpty());
}

// One row of the key table: extra file lines, and the exact changed member lines in Members order.
struct KeyCase {
    const char* lines;    // beside PortType=TCPC
    QStringList changed;  // the members that differ from the defaults, and nothing else
};

// Each key moves its own member and no other; the units the file and the port use differ
// for some, and bad values fall back as the station always did.
TEST_F(Reader, EachKeyLandsInItsOwnMember)
{
    // Expected lines follow Members order, not file order. For "TestTelegramInterval=19" with
    // "MessageFormat=3", the three channel members come first and TestTelegramInterval=20 last,
    // because service members come after channel members. "SetTimeInterval=2.6" giving 180 rather
    // than 156 shows the minutes are rounded to a whole number before being turned into seconds.
    const KeyCase cases[] = {
        {"PortDescription=  Night line  ", {"PortDescription=Night line"}},
        {"PortDescription=\"   \"", {}},
        {"PortNumber=12abc", {"PortNumber=12"}},
        {"PortNumber=&H1F", {"PortNumber=31"}},
        {"PortSetting=\" 9600,n,8,1 \"", {"PortSetting= 9600,n,8,1 "}},
        {"BindSocketToAddress= 127.0.0.1 ", {"BindSocketToAddress=127.0.0.1"}},
        {"MessageFormat=3", {"MessageFormat=3", "MessageFormatAsText=GSM", "BlockMode=0"}},
        {"ReopenInterval=7", {"ReopenInterval=7"}},
        {"Handshaking=2", {"Handshaking=2"}},
        {"ClosePortIfCorvaneIsLost=-1", {"ClosePortIfCorvaneIsLost=-1"}},
        // minutes in the file, seconds in the port; 0 or less is off and stays as written
        {"SetTimeInterval=2", {"SetTimeInterval=120"}},
        {"SetTimeInterval=2.6", {"SetTimeInterval=180"}},
        {"SetTimeInterval=0", {"SetTimeInterval=0"}},
        {"SetTimeInterval=-3", {"SetTimeInterval=-3"}},
        {"KDM600ExportTestTelegramInterval=30", {"KDM600ExportTestTelegramInterval=30"}},
        // seconds; a GSM port is never watched more often than every 20 seconds
        {"TestTelegramInterval=5", {"TestTelegramInterval=5"}},
        {"TestTelegramInterval=19\r\nMessageFormat=3",
         {"MessageFormat=3", "MessageFormatAsText=GSM", "BlockMode=0", "TestTelegramInterval=20"}},
        {"TestTelegramInterval=0\r\nMessageFormat=3",
         {"MessageFormat=3", "MessageFormatAsText=GSM", "BlockMode=0", "TestTelegramInterval=0"}},
        // seconds in the file (fractions allowed), milliseconds in the port
        {"AutoPurgeBufferTime=2.5", {"AutoPurgeBufferTime=2500"}},
        {"AutoPurgeBufferTime=0.0004", {"AutoPurgeBufferTime=0"}},
        {"KDM600ExportRetries=4", {"KDM600ExportRetries=4"}},
        // milliseconds in the file, seconds in the port, halves to the even second
        {"KDM600ExportTimeout=1500", {"KDM600ExportTimeout=2"}},
        {"KDM600ExportTimeout=2500", {"KDM600ExportTimeout=2"}},
        {"KDM600ExportTimeout=499", {"KDM600ExportTimeout=0"}},
        {"TimeStampFromKDM=0.5", {"TimeStampFromKDM=-1"}},
        {"WrapWithSTXETX=yes", {"WrapWithSTXETX=0"}},
        {"ParseNumericIDCodeFieldUsingSpace=0", {"ParseNumericIDCodeFieldUsingSpace=0"}},
        // a character code outside 0 to 255 gives the default
        {"SMSCrLfReplaceCharacter=255", {"SMSCrLfReplaceCharacter=255"}},
        {"SMSCrLfReplaceCharacter=300", {}},
        {"SMSCrLfReplaceCharacter=-1", {}},
        {"TextCrLfReplaceCharacter=0", {"TextCrLfReplaceCharacter=0"}},
        {"TextCrLfReplaceCharacter=256", {}},
        {"RequireNumericIdCode=0", {"RequireNumericIdCode=0"}},
        {"AdjustTabAndSpace=1", {"AdjustTabAndSpace=-1"}},
        {"IA5toISOLatin1=2", {"IA5toISOLatin1=2"}},
        {"DOS7bitASCIItoISOLatin1=1", {"DOS7bitASCIItoISOLatin1=-1"}},
        {"DOS8bitASCIItoISOLatin1=1", {"DOS8bitASCIItoISOLatin1=-1"}},
        {"GoogolTextLimit=80", {"GoogolTextLimit=80"}},
        {"GoogolTextIsAlarmCode=1", {"GoogolTextIsAlarmCode=-1"}},
        {"CLIdTranslatedSIAAliveTestType= 81 ", {"CLIdTranslatedSIAAliveTestType=81"}},
        {"CLIdTranslatedContactIDAliveTestType=82", {"CLIdTranslatedContactIDAliveTestType=82"}},
        {"CLIdTranslatedDefaultAliveTestType=83", {"CLIdTranslatedDefaultAliveTestType=83"}},
        {"ParseCLIDasProtocol=1", {"ParseCLIDasProtocol=-1"}},
        {"CommandTimeout=8", {"CommandTimeout=8"}},
        // leading zeros go, "00" comes in front
        {"DefaultCountryCode=47", {"DefaultCountryCode=0047"}},
        {"DefaultCountryCode=000", {"DefaultCountryCode=00"}},
        {"SMSCNumber= +46700000000 ", {"SMSCNumber=+46700000000"}},
        {"PIN= 1234 ", {"PIN=1234"}},
        {"InitString=AT+CMEE=1", {"InitString=AT+CMEE=1"}},
        {"FO=1", {"FO=1"}},
        {"VP=2", {"VP=2"}},
        {"PID=3", {"PID=3"}},
        {"DCS=4", {"DCS=4"}},
        {"CharSet=\" UCS2 \"", {"CharSet=UCS2"}},
        {"PollInterval=30", {"PollInterval=30"}},
        {"InitInterval=900", {"InitInterval=900"}},
        {"MinSIMIndex=2", {"MinSIMIndex=2"}},
        {"MaxSIMIndex=30", {"MaxSIMIndex=30"}},
        {"EmptyLocationsToPoll=5", {"EmptyLocationsToPoll=5"}},
        {"PauseBetweenEachPoll=750", {"PauseBetweenEachPoll=750"}},
        {"POP3ParsingRule=1", {"POP3ParsingRule=1"}},
        {"POP3Interval=45000", {"POP3Interval=45000"}},
        {"POP3User= alarm ", {"POP3User=alarm"}},
        {"POP3Password= secret ", {"POP3Password=secret"}},
        // the key is spelled with its trailing "&"
        {"HTTPGetInterval&=7", {"HTTPGetInterval=7"}},
        {"HTTPGetInterval=7", {}},
        {"HTTPTimeout=25", {"HTTPTimeout=25"}},
        {"HTTPPolls=3", {"HTTPPolls=3"}},
        {"DefaultPrio=abc", {"DefaultPrio=0"}},
        {"DefaultPrio=2", {"DefaultPrio=2"}},
        {"DefaultSIAPrioN=3", {"DefaultSIAPrioN=3"}},
        {"DefaultSIAPrioO=4", {"DefaultSIAPrioO=4"}},
        {"DefaultCorvaneAckSMSPrio=5", {"DefaultCorvaneAckSMSPrio=5"}},
        {"UseSenderAsIDCode=1", {"UseSenderAsIDCode=-1"}},
        {"CLIdUnknownIDCodeAliveTestType=01", {"CLIdUnknownIDCodeAliveTestType=01"}},
        {"CLIdUnknownIDCodeAliveTestPrio=3", {"CLIdUnknownIDCodeAliveTestPrio=3"}},
        {"CLIdTranslatedSIAAliveTestTypeReset=91", {"CLIdTranslatedSIAAliveTestTypeReset=91"}},
        {"CLIdTranslatedContactIDAliveTestTypeReset=92", {"CLIdTranslatedContactIDAliveTestTypeReset=92"}},
        {"CLIdTranslatedDefaultAliveTestTypeReset=93", {"CLIdTranslatedDefaultAliveTestTypeReset=93"}},
        // read again while the station runs, never into the value
        {"PortDisable=2099-01-01 00:00:00", {}},
    };
    // Each row is read from a new file, after "PortType=TCPC". Its lines are streamed into the
    // failure message so a failing row names its key.
    for (const KeyCase& row : cases) {
        const std::optional<PortSettings> settings = Read("PortType=TCPC\r\n" + QByteArray(row.lines) + "\r\n");
        // Stops the whole test on a row that gives no value, since that row's members could not be
        // compared.
        ASSERT_TRUE(settings) << row.lines;
        EXPECT_EQ(ChangedMembers(*settings, name), row.changed) << row.lines;
    }
}

// Rejected here are an empty section, an empty or unknown type, and MessageFormat 12 or -1.
// Accepted are a padded lower-case type and MessageFormat 0 and 11.
TEST_F(Reader, TypeOrFormatOutsideTheTablesGivesNothing)
{
    // The empty string becomes a lone "\r\n", so the [General] section has no PortType at all.
    for (const char* general : {"", "PortType=", "PortType=NONE", "PortType=XYZ", "PortType=TCPC\r\nMessageFormat=12",
                                "PortType=TCPC\r\nMessageFormat=-1"})
        EXPECT_FALSE(Read(QByteArray(general) + "\r\n")) << general;
    // " udp " is expected to read despite its surrounding spaces and lower case.
    for (const char* general : {"PortType= udp ", "PortType=TCPC\r\nMessageFormat=11", "PortType=TCPC\r\nMessageFormat=0"})
        EXPECT_TRUE(Read(QByteArray(general) + "\r\n")) << general;
}

// ReadPortDisable returns the key's text as written, not a parsed date, and "0" when the key is
// absent.
TEST_F(Reader, PortDisableIsReadAsWrittenWithItsDefault)
{
    // Called only to write PortR.ini without PortDisable; its result is not needed.
    Read("PortType=TCPC\r\n");
    EXPECT_EQ(PortSettingsReader::ReadPortDisable("PortR"), "0");
    // This file has no PortType, so ReadPortDisable is shown to work on a file that Read would
    // reject.
    data.Write("Settings/PortD.ini", "[General]\r\nPortDisable=2099-01-01 00:00:00\r\n");
    EXPECT_EQ(PortSettingsReader::ReadPortDisable("PortD"), "2099-01-01 00:00:00");
}

// Each slot's list under the slot's name, as written; a key of no slot is no list.
TEST_F(Reader, TranslationListsByTheSlotsNames)
{
    // Quelvar, SIA, ContactID and HE-P100 are expected in slots; Sia2 matches no slot and must
    // fill none. The SIA value keeps its spaces, repeated item and empty item, showing the list is
    // returned unsplit.
    data.Write("Settings/PortL.ini", "[General]\r\nPortType=TCPC\r\n[Translate]\r\nQuelvar=Own\r\nSIA=A, b ,A,,C\r\n"
                                     "ContactID=Cid\r\nHE-P100=Last\r\nSia2=Nobody\r\n");
    const PortSettingsReader::TranslationLists lists = PortSettingsReader::ReadTranslationLists("PortL");
    // Every slot is checked, so a list landing in the wrong slot, or a stray key filling one,
    // fails with that slot's number.
    for (int slot = 0; slot < ProtocolSlots::Count; ++slot) {
        // Slots 0, 8, 12 and 36 expect the written values, and every other slot expects an empty
        // string.
        const QString expected = slot == 0 ? "Own" : slot == 8 ? "A, b ,A,,C" : slot == 12 ? "Cid" : slot == 36 ? "Last" : "";
        EXPECT_EQ(lists[size_t(slot)], expected) << slot;
    }
}

}  // namespace
