/*
 * Checks how ports are built from their INI settings files and then looked up. Each test writes
 * settings files into a temporary data folder, builds ports with InitializePort or CreatePorts,
 * and compares the resulting fields with expected values. PortValues flattens groups of settings
 * into ordered "name=value" lists, so a whole group is checked in one comparison and a failure
 * shows the key that differs. The PortSettingsFile fixture empties the port and translation data
 * around every test and pins the clock to Now, so time stamps taken during initialization are
 * predictable. The tests cover every key and its default, unit conversions, rejected files,
 * creation order and comm indexes, duplicate names, client stations, lookup by index and
 * translation lists.
 */
#include "ports/port/cPort.h"
#include "ports/PortComposition.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/StationState.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortRegistry.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// The port's settings and state that the tests compare whole, as "name=value".
struct PortValues {
    // Booleans are written as -1 and 0, the same form the expected lists use, for example
    // "AdjustTabAndSpace=-1".
    static QString Flag(bool value) { return value ? "-1" : "0"; }

    // The order of this list is part of the test: QStringList equality is ordered, so adding a key
    // here means adding it at the same place in the expected lists of EveryKeyOfAGsmPort and
    // DefaultsOfEveryKey. UnitsAndConversions also reads single keys back out of this list by
    // name.
    static QStringList ModemAndDecoderSettings(const cPort& p)
    {
        return {
            "SMSCrLfReplaceCharacter=" + QString::number(p.Settings().Decoder.m_SMSCrLfReplaceCharacter),
            "TextCrLfReplaceCharacter=" + QString::number(p.Settings().Decoder.m_TextCrLfReplaceCharacter),
            "RequireNumericIdCode=" + Flag(p.Settings().Decoder.m_RequireNumericIdCode),
            "DefaultCountryCode=" + p.Settings().Modem.m_DefaultCountryCode,
            "AdjustTabAndSpace=" + Flag(p.Settings().Decoder.m_AdjustTabAndSpace),
            "SMSCNumber=" + p.Settings().Modem.m_SMSCNumber,
            "PIN=" + p.Settings().Modem.m_PIN,
            "InitString=" + p.Settings().Modem.m_InitString,
            "FO=" + p.Settings().Modem.m_FO,
            "VP=" + p.Settings().Modem.m_VP,
            "PID=" + p.Settings().Modem.m_PID,
            "DCS=" + p.Settings().Modem.m_DCS,
            "CharSet=" + p.Settings().Modem.m_CharSet,
            "IA5toISOLatin1=" + QString::number(p.Settings().Decoder.m_IA5toISOLatin1),
            "DOS7bitASCIItoISOLatin1=" + Flag(p.Settings().Decoder.m_DOS7bitASCIItoISOLatin1),
            "DOS8bitASCIItoISOLatin1=" + Flag(p.Settings().Decoder.m_DOS8bitASCIItoISOLatin1),
            "POP3ParsingRule=" + QString::number(p.Settings().Mail.m_POP3ParsingRule),
            "POP3Interval=" + QString::number(p.Settings().Mail.m_POP3Interval),
            "POP3User=" + p.Settings().Mail.m_POP3User,
            "POP3Password=" + p.Settings().Mail.m_POP3Password,
            "PollInterval=" + QString::number(p.Settings().Modem.m_PollInterval),
            "InitInterval=" + QString::number(p.Settings().Modem.m_InitInterval),
            "GoogolTextLimit=" + QString::number(p.Settings().Decoder.m_GoogolTextLimit),
            "GoogolTextIsAlarmCode=" + Flag(p.Settings().Decoder.m_GoogolTextIsAlarmCode),
            "MinSIMIndex=" + QString::number(p.Settings().Modem.m_MinSIMIndex),
            "MaxSIMIndex=" + QString::number(p.Settings().Modem.m_MaxSIMIndex),
            "EmptyLocationsToPoll=" + QString::number(p.Settings().Modem.m_EmptyLocationsToPoll),
            "PauseBetweenEachPoll=" + QString::number(p.Settings().Modem.m_PauseBetweenEachPoll),
            "CLIdTranslatedSIAAliveTestType=" + p.Settings().Decoder.m_CLIdTranslatedSIAAliveTestType,
            "CLIdTranslatedContactIDAliveTestType=" + p.Settings().Decoder.m_CLIdTranslatedContactIDAliveTestType,
            "CLIdTranslatedDefaultAliveTestType=" + p.Settings().Decoder.m_CLIdTranslatedDefaultAliveTestType,
            "ParseCLIDasProtocol=" + Flag(p.Settings().Decoder.m_ParseCLIDasProtocol),
        };
    }

    // BlockMode must stay the first entry, because several tests compare only first(). Times are
    // written as DateValue serial numbers with 8 decimals, the same form that Serial produces, so
    // the strings match exactly. ReceiveBuffer reports the buffer's size, not its contents.
    static QStringList RunTimeState(const cPort& p)
    {
        return {
            "BlockMode=" + Flag(p.Settings().Channel.m_BlockMode),
            "ReceiveBuffer=" + QString::number(p.Input().m_ReceiveBuffer.size()),
            "ReceiveCount=" + QString::number(p.Input().m_ReceiveCount),
            "LastClockTelegram=" + QString::number(p.ServiceState().m_LastClockTelegram.Serial(), 'f', 8),
            "LastExportTransmission=" + QString::number(p.ServiceState().m_LastExportTransmission.Serial(), 'f', 8),
            "LastValidTelegram=" + QString::number(p.ServiceState().m_LastValidTelegram.Serial(), 'f', 8),
            "PortDisable=" + p.Supervision().m_PortDisable,
        };
    }
};

namespace {

// Gives expected time stamps the same text form that RunTimeState uses, for example
// Serial(Now.addSecs(5)) for a stamp 5 seconds after Now.
QString Serial(const QDateTime& time)
{
    return QString::number(DateValue::FromDateTime(time).Serial(), 'f', 8);
}

// SetUp installs this as the clock source, so every time a port takes during initialization is
// derived from it. EveryKeyOfAGsmPort expects LastValidTelegram to equal Now and both
// LastClockTelegram and LastExportTransmission to be Now plus 5 seconds.
const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));

class PortSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PortData and TranslationData are shared registries, so they are cleared before each test
        // to keep ports or translations from an earlier test out of this one.
        ResetPortData();
        ResetTranslationData();
        // The lambda returns the same constant on every call, so the clock never advances within a
        // test.
        Clock::SetSource([] { return Now; });
    }
    void TearDown() override
    {
        // Clearing again afterwards leaves the shared registries empty for whatever runs next.
        ResetPortData();
        ResetTranslationData();
    }

    void InstallFixture(const QString& name) const
    {
        // Copies a prepared file from the test fixtures into Settings/ under the same name, which
        // is where InitializePort and CreatePorts look for it.
        QFile file(Fixture("ports/" + name));
        // The fixture's name is streamed into the failure message, so a missing file is named
        // directly.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        data.Write("Settings/" + name, file.readAll());
    }

    // A port of the settings file "PortT.ini" with these [General] lines.
    std::shared_ptr<cPort> Initialized(const QByteArray& general, bool& created) const
    {
        // Every call overwrites the same PortT.ini, so cases run in a loop never see each other's
        // keys. The [General] header and line break are added here, so callers pass only key
        // lines, each ending in "\r\n".
        data.Write("Settings/PortT.ini", "[General]\r\n" + general);
        auto port = std::make_shared<cPort>();
        // The registry's port list, emptied in SetUp, serves as the existing ports. The result
        // comes back through created, so a test can check a rejected file and still get the unused
        // port object.
        created = port->InitializePort("PortT", PortData().Ports);
        return port;
    }

    TempDataFolder data;
};

// Every key of the file, each away from its default.
TEST_F(PortSettingsFile, EveryKeyOfAGsmPort)
{
    // The fixture sets every key away from its default, so a key that is not read shows up here as
    // a default value.
    InstallFixture("PortSerialGsm.ini");
    cPort port;
    // With an empty list of existing ports there is nothing else of the same type, which is why
    // the comm index below comes out 0.
    ASSERT_TRUE(port.InitializePort("PortSerialGsm", {}));
    EXPECT_EQ(port.m_PortName, "PortSerialGsm");
    EXPECT_EQ(port.m_PortDescription, "GSM modem");
    EXPECT_EQ(port.Settings().Channel.m_PortType, PortTables::Rs232);
    EXPECT_EQ(port.Settings().Channel.m_PortNumber, 4);
    EXPECT_EQ(port.Settings().Channel.m_PortSetting, "115200,n,8,1");
    EXPECT_EQ(port.Settings().Channel.m_BindSocketToAddress, "127.0.0.1");
    EXPECT_EQ(port.Settings().Channel.m_MessageFormat, 3);
    EXPECT_EQ(port.Settings().Channel.m_MessageFormatAsText, "GSM");
    EXPECT_EQ(port.Settings().Channel.m_ReopenInterval, 10);
    EXPECT_EQ(port.Settings().Channel.m_Handshaking, 2);
    EXPECT_EQ(port.m_CommObjectIndex, 0);
    EXPECT_EQ(port.Settings().Service.m_SetTimeInterval, 120);
    EXPECT_EQ(port.Settings().Service.m_KDM600ExportTestTelegramInterval, 30);
    EXPECT_EQ(port.Settings().Service.m_TestTelegramInterval, 20);
    EXPECT_TRUE(port.Settings().Decoder.m_TimeStampFromKDM);
    EXPECT_EQ(port.Settings().Modem.m_CommandTimeout, 15);
    EXPECT_EQ(port.Settings().Http.m_HTTPGetInterval, 7);
    EXPECT_EQ(port.Settings().Http.m_HTTPTimeout, 12);
    EXPECT_EQ(port.Settings().Http.m_HTTPPolls, 3);
    EXPECT_EQ(port.Settings().Service.m_AutoPurgeBufferTime, 2500);
    EXPECT_TRUE(port.Settings().Channel.m_ClosePortIfCorvaneIsLost);
    EXPECT_EQ(port.Settings().Service.m_KDM600ExportRetries, 4);
    EXPECT_EQ(port.Settings().Service.m_KDM600ExportTimeout, 2);
    EXPECT_EQ(port.m_DefaultPrio, 2);
    EXPECT_EQ(port.m_DefaultSIAPrioN, 3);
    EXPECT_EQ(port.m_DefaultSIAPrioO, 4);
    EXPECT_EQ(port.m_DefaultCorvaneAckSMSPrio, 5);
    EXPECT_FALSE(port.Settings().Decoder.m_WrapWithSTXETX);
    EXPECT_FALSE(port.Settings().Decoder.m_ParseNumericIDCodeFieldUsingSpace);
    EXPECT_TRUE(port.m_UseSenderAsIDCode);
    EXPECT_EQ(port.m_CLIdUnknownIDCodeAliveTestType, "01");
    EXPECT_EQ(port.m_CLIdUnknownIDCodeAliveTestPrio, "3");
    EXPECT_EQ(port.m_CLIdTranslatedSIAAliveTestTypeReset, "91");
    EXPECT_EQ(port.m_CLIdTranslatedContactIDAliveTestTypeReset, "92");
    EXPECT_EQ(port.m_CLIdTranslatedDefaultAliveTestTypeReset, "93");
    EXPECT_FALSE(port.Supervision().m_WeAreInError);
    EXPECT_FALSE(port.ServiceState().m_HaventReceivedTestTelegram);
    EXPECT_TRUE(port.Input().m_AlarmBuffer.isEmpty());

    // Whole-list comparison makes a diff name the exact key that went wrong. The run-time state
    // that follows it shows that initialization stamps two times 5 seconds after the pinned clock
    // and one exactly at it.
    EXPECT_EQ(PortValues::ModemAndDecoderSettings(port),
              QStringList({"SMSCrLfReplaceCharacter=9", "TextCrLfReplaceCharacter=13", "RequireNumericIdCode=0",
                           "DefaultCountryCode=0047", "AdjustTabAndSpace=-1", "SMSCNumber=+46700000000",
                           "PIN=1234", "InitString=AT+CMEE=1", "FO=1", "VP=2", "PID=3", "DCS=4", "CharSet=GSM",
                           "IA5toISOLatin1=2", "DOS7bitASCIItoISOLatin1=-1", "DOS8bitASCIItoISOLatin1=-1",
                           "POP3ParsingRule=1", "POP3Interval=60000", "POP3User=alarm", "POP3Password=secret",
                           "PollInterval=20", "InitInterval=300", "GoogolTextLimit=80", "GoogolTextIsAlarmCode=-1",
                           "MinSIMIndex=2", "MaxSIMIndex=30", "EmptyLocationsToPoll=5", "PauseBetweenEachPoll=250",
                           "CLIdTranslatedSIAAliveTestType=81", "CLIdTranslatedContactIDAliveTestType=82",
                           "CLIdTranslatedDefaultAliveTestType=83", "ParseCLIDasProtocol=-1"}));
    // PortDisable waits for the first opening step.
    EXPECT_EQ(PortValues::RunTimeState(port),
              QStringList({"BlockMode=0", "ReceiveBuffer=4096", "ReceiveCount=0",
                           "LastClockTelegram=" + Serial(Now.addSecs(5)),
                           "LastExportTransmission=" + Serial(Now.addSecs(5)), "LastValidTelegram=" + Serial(Now),
                           "PortDisable="}));
}

// Only PortType is given, so every other value below is the port's default for that key.
TEST_F(PortSettingsFile, DefaultsOfEveryKey)
{
    bool created = false;
    const auto port = Initialized("PortType=TCPC\r\n", created);
    ASSERT_TRUE(created);
    // An absent description falls back to the port name, which is "PortT" from the file name.
    EXPECT_EQ(port->m_PortDescription, "PortT");
    EXPECT_EQ(port->Settings().Channel.m_PortType, PortTables::TcpClient);
    EXPECT_EQ(port->Settings().Channel.m_PortNumber, 0);
    EXPECT_EQ(port->Settings().Channel.m_PortSetting, "0");
    EXPECT_EQ(port->Settings().Channel.m_BindSocketToAddress, "");
    EXPECT_EQ(port->Settings().Channel.m_MessageFormat, 0);
    EXPECT_EQ(port->Settings().Channel.m_MessageFormatAsText, "Robofon (KDM600)");
    EXPECT_EQ(port->Settings().Channel.m_ReopenInterval, 0);
    EXPECT_EQ(port->Settings().Channel.m_Handshaking, 0);
    EXPECT_EQ(port->Settings().Service.m_SetTimeInterval, -1);
    EXPECT_EQ(port->Settings().Service.m_KDM600ExportTestTelegramInterval, -1);
    EXPECT_EQ(port->Settings().Service.m_TestTelegramInterval, -1);
    EXPECT_FALSE(port->Settings().Decoder.m_TimeStampFromKDM);
    EXPECT_EQ(port->Settings().Modem.m_CommandTimeout, 10);
    EXPECT_EQ(port->Settings().Http.m_HTTPGetInterval, 5);
    EXPECT_EQ(port->Settings().Http.m_HTTPTimeout, 10);
    EXPECT_EQ(port->Settings().Http.m_HTTPPolls, 5);
    EXPECT_EQ(port->Settings().Service.m_AutoPurgeBufferTime, 5000);
    EXPECT_FALSE(port->Settings().Channel.m_ClosePortIfCorvaneIsLost);
    EXPECT_EQ(port->Settings().Service.m_KDM600ExportRetries, 5);
    EXPECT_EQ(port->Settings().Service.m_KDM600ExportTimeout, 1);
    EXPECT_EQ(port->m_DefaultPrio, -1);
    EXPECT_EQ(port->m_DefaultSIAPrioN, 0);
    EXPECT_EQ(port->m_DefaultSIAPrioO, 0);
    EXPECT_EQ(port->m_DefaultCorvaneAckSMSPrio, 1);
    EXPECT_TRUE(port->Settings().Decoder.m_WrapWithSTXETX);
    EXPECT_TRUE(port->Settings().Decoder.m_ParseNumericIDCodeFieldUsingSpace);
    EXPECT_FALSE(port->m_UseSenderAsIDCode);
    EXPECT_EQ(port->m_CLIdUnknownIDCodeAliveTestType, "00");
    EXPECT_EQ(port->m_CLIdUnknownIDCodeAliveTestPrio, "-1");
    EXPECT_EQ(port->m_CLIdTranslatedSIAAliveTestTypeReset, "99");
    EXPECT_EQ(port->m_CLIdTranslatedContactIDAliveTestTypeReset, "99");
    EXPECT_EQ(port->m_CLIdTranslatedDefaultAliveTestTypeReset, "99");
    EXPECT_EQ(PortValues::ModemAndDecoderSettings(*port),
              QStringList({"SMSCrLfReplaceCharacter=9", "TextCrLfReplaceCharacter=32", "RequireNumericIdCode=-1",
                           "DefaultCountryCode=0046", "AdjustTabAndSpace=0", "SMSCNumber=", "PIN=", "InitString=",
                           "FO=17", "VP=169", "PID=0", "DCS=240", "CharSet=8859-1", "IA5toISOLatin1=0",
                           "DOS7bitASCIItoISOLatin1=0", "DOS8bitASCIItoISOLatin1=0", "POP3ParsingRule=0",
                           "POP3Interval=30000", "POP3User=", "POP3Password=", "PollInterval=10",
                           "InitInterval=600", "GoogolTextLimit=120", "GoogolTextIsAlarmCode=0", "MinSIMIndex=1",
                           "MaxSIMIndex=10", "EmptyLocationsToPoll=10", "PauseBetweenEachPoll=500",
                           "CLIdTranslatedSIAAliveTestType=99", "CLIdTranslatedContactIDAliveTestType=99",
                           "CLIdTranslatedDefaultAliveTestType=99", "ParseCLIDasProtocol=0"}));
    // A TCP client starts in block mode, while the GSM serial port above starts with it off.
    EXPECT_EQ(PortValues::RunTimeState(*port).first(), "BlockMode=-1");
}

// One row of UnitsAndConversions: key lines to add under [General], a function that reads the
// affected value back as text, and the text expected.
struct ConversionCase {
    const char* lines;
    std::function<QString(const cPort&)> member;
    QString expected;
};

TEST_F(PortSettingsFile, UnitsAndConversions)
{
    // Wraps a pointer to a cPort data member, so rows can name the member without writing a lambda
    // each time.
    const auto number = [](auto member) {
        return [member](const cPort& port) { return QString::number(port.*member); };
    };
    // Takes two member pointers: part selects a group inside Settings() and member a field of that
    // group. ".*part.*member" applies them left to right.
    const auto setting = [](auto part, auto member) {
        return [part, member](const cPort& port) { return QString::number(port.Settings().*part.*member); };
    };
    // Same as setting, but renders a boolean through Flag, so the expected values read "-1" or
    // "0".
    const auto flag = [](auto part, auto member) {
        return [part, member](const cPort& port) { return PortValues::Flag(port.Settings().*part.*member); };
    };
    // Finds one key in the flattened modem and decoder list. Requiring "=" after the key keeps it
    // from matching a longer key that begins with the same text. A key that is not in the list
    // gives "?", so a misspelled key fails instead of passing.
    const auto modemOrDecoderSetting = [](const QString& key) {
        return [key](const cPort& port) {
            for (const QString& setting : PortValues::ModemAndDecoderSettings(port)) {
                if (setting.startsWith(key + "="))
                    return setting.mid(key.size() + 1);
            }
            return QString("?");
        };
    };
    // Worked values: SetTimeInterval=2.6 gives 180, so minutes are rounded to 3 before multiplying
    // by 60 rather than giving 156. KDM600ExportTimeout 1500 and 2500 both give 2 (1.5 up, 2.5
    // down to even). DefaultCountryCode strips leading zeros and puts "00" in front, so 046
    // becomes 0046 and 000 becomes just 00. Replace characters outside 0 to 255 fall back to their
    // defaults, 9 and 32. "&H1F" reads as hexadecimal 31. Unparsable text gives 0 even where the
    // default differs, for example DefaultPrio.
    const ConversionCase cases[] = {
        // minutes in the file, seconds in the port
        {"SetTimeInterval=2", setting(&PortSettings::Service, &PortServiceSettings::m_SetTimeInterval), "120"},
        {"SetTimeInterval=0", setting(&PortSettings::Service, &PortServiceSettings::m_SetTimeInterval), "0"},
        {"SetTimeInterval=-3", setting(&PortSettings::Service, &PortServiceSettings::m_SetTimeInterval), "-3"},
        {"SetTimeInterval=2.6", setting(&PortSettings::Service, &PortServiceSettings::m_SetTimeInterval), "180"},
        // milliseconds in the file, seconds in the port, halves to the even second
        {"KDM600ExportTimeout=1500", setting(&PortSettings::Service, &PortServiceSettings::m_KDM600ExportTimeout), "2"},
        {"KDM600ExportTimeout=2500", setting(&PortSettings::Service, &PortServiceSettings::m_KDM600ExportTimeout), "2"},
        {"KDM600ExportTimeout=999", setting(&PortSettings::Service, &PortServiceSettings::m_KDM600ExportTimeout), "1"},
        {"KDM600ExportTimeout=499", setting(&PortSettings::Service, &PortServiceSettings::m_KDM600ExportTimeout), "0"},
        // seconds in the file (fractions allowed), milliseconds in the port
        {"AutoPurgeBufferTime=2.5", setting(&PortSettings::Service, &PortServiceSettings::m_AutoPurgeBufferTime), "2500"},
        {"AutoPurgeBufferTime=0.0004", setting(&PortSettings::Service, &PortServiceSettings::m_AutoPurgeBufferTime), "0"},
        {"AutoPurgeBufferTime=0", setting(&PortSettings::Service, &PortServiceSettings::m_AutoPurgeBufferTime), "0"},
        // seconds; a GSM port is never watched more often than every 20 seconds
        {"TestTelegramInterval=5\r\nMessageFormat=3", setting(&PortSettings::Service, &PortServiceSettings::m_TestTelegramInterval), "20"},
        {"TestTelegramInterval=19\r\nMessageFormat=3", setting(&PortSettings::Service, &PortServiceSettings::m_TestTelegramInterval), "20"},
        {"TestTelegramInterval=25\r\nMessageFormat=3", setting(&PortSettings::Service, &PortServiceSettings::m_TestTelegramInterval), "25"},
        {"TestTelegramInterval=0\r\nMessageFormat=3", setting(&PortSettings::Service, &PortServiceSettings::m_TestTelegramInterval), "0"},
        {"TestTelegramInterval=5\r\nMessageFormat=0", setting(&PortSettings::Service, &PortServiceSettings::m_TestTelegramInterval), "5"},
        // milliseconds and seconds kept as written
        {"PauseBetweenEachPoll=750", modemOrDecoderSetting("PauseBetweenEachPoll"), "750"},
        {"POP3Interval=45000", modemOrDecoderSetting("POP3Interval"), "45000"},
        {"PollInterval=30", modemOrDecoderSetting("PollInterval"), "30"},
        {"InitInterval=900", modemOrDecoderSetting("InitInterval"), "900"},
        {"HTTPTimeout=25", setting(&PortSettings::Http, &HttpSettings::m_HTTPTimeout), "25"},
        {"CommandTimeout=8", setting(&PortSettings::Modem, &GsmModemSettings::m_CommandTimeout), "8"},
        {"DefaultCountryCode=046", modemOrDecoderSetting("DefaultCountryCode"), "0046"},
        {"DefaultCountryCode=47", modemOrDecoderSetting("DefaultCountryCode"), "0047"},
        {"DefaultCountryCode=000", modemOrDecoderSetting("DefaultCountryCode"), "00"},
        {"SMSCrLfReplaceCharacter=300", modemOrDecoderSetting("SMSCrLfReplaceCharacter"), "9"},
        {"SMSCrLfReplaceCharacter=-1", modemOrDecoderSetting("SMSCrLfReplaceCharacter"), "9"},
        {"SMSCrLfReplaceCharacter=255", modemOrDecoderSetting("SMSCrLfReplaceCharacter"), "255"},
        {"TextCrLfReplaceCharacter=256", modemOrDecoderSetting("TextCrLfReplaceCharacter"), "32"},
        {"TextCrLfReplaceCharacter=0", modemOrDecoderSetting("TextCrLfReplaceCharacter"), "0"},
        // numbers from the start of the text; flags true for any number but 0
        {"PortNumber=12abc", setting(&PortSettings::Channel, &PortChannelSettings::m_PortNumber), "12"},
        {"PortNumber=&H1F", setting(&PortSettings::Channel, &PortChannelSettings::m_PortNumber), "31"},
        {"DefaultPrio=abc", number(&cPort::m_DefaultPrio), "0"},
        {"WrapWithSTXETX=", flag(&PortSettings::Decoder, &PortDecoderSettings::m_WrapWithSTXETX), "0"},
        {"WrapWithSTXETX=yes", flag(&PortSettings::Decoder, &PortDecoderSettings::m_WrapWithSTXETX), "0"},
        {"TimeStampFromKDM=0.5", flag(&PortSettings::Decoder, &PortDecoderSettings::m_TimeStampFromKDM), "-1"},
        {"ClosePortIfCorvaneIsLost=-1", flag(&PortSettings::Channel, &PortChannelSettings::m_ClosePortIfCorvaneIsLost), "-1"},
        // a description of blanks gives the port name; the port setting is not trimmed
        {"PortDescription=\"   \"", [](const cPort& port) { return port.m_PortDescription; }, "PortT"},
        {"PortSetting=\" 9600,n,8,1 \"", [](const cPort& port) { return port.Settings().Channel.m_PortSetting; }, " 9600,n,8,1 "},
        {"CharSet=\" UCS2 \"", modemOrDecoderSetting("CharSet"), "UCS2"},
    };
    // Each row builds a fresh port from a rewritten PortT.ini. PortType=TCPS is always added so
    // the file is valid apart from the key being tested.
    for (const ConversionCase& row : cases) {
        bool created = false;
        const auto port = Initialized("PortType=TCPS\r\n" + QByteArray(row.lines) + "\r\n", created);
        // ASSERT_TRUE ends the whole test at the first row that is rejected, and the streamed key
        // lines name that row.
        ASSERT_TRUE(created) << row.lines;
        EXPECT_EQ(row.member(*port), row.expected) << row.lines;
    }
}

// Unknown or empty port types and message formats 12 and -1 all fall outside the tables, since the
// fixture table uses formats 0 to 11. InitializePort then reports failure without writing anything
// to the system log.
TEST_F(PortSettingsFile, TypeOrFormatOutsideTheTablesMakesNoPort)
{
    for (const char* general : {"PortType=XYZ", "PortType=", "PortType=TCPC\r\nMessageFormat=12",
                                "PortType=TCPC\r\nMessageFormat=-1"}) {
        // Starting at true proves that InitializePort clears the flag itself, rather than leaving
        // it untouched.
        bool created = true;
        Initialized(QByteArray(general) + "\r\n", created);
        EXPECT_FALSE(created) << general;
    }
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

// Expected identity of one fixture port. index is the comm index, counted separately for each port
// type.
struct FixturePort {
    const char* name;
    qint16 type;
    int messageFormat;
    const char* formatText;
    bool blockMode;
    qint16 index;
    const char* description;
};

// One settings file per port type and message format, each with every key.
TEST_F(PortSettingsFile, FixturePerTypeAndFormat)
{
    // Rows must be in the order CreatePorts builds the ports, which is file-name order, because
    // the loop below pairs them by position. Comm indexes count within each type in that order:
    // the five TcpServer ports get 0 to 4, and the two Rs232 ports get 0 for the GSM file and 1
    // for the next.
    const FixturePort expected[] = {
        {"PortClientGoogol", PortTables::TcpClient, 1, "Googol (GoogolT1)", true, 0, "Googol receiver"},
        {"PortClientRsm02", PortTables::TcpClient, 4, "RSM-02", true, 1, "RSM-02 line"},
        {"PortFileConfirm", PortTables::File, 8, "Corvane SMS Confirmation File", false, 0, "Confirmations"},
        {"PortHttpVirtual", PortTables::Http, 10, "Virtual Receiver (ROC)", true, 0, "Virtual receivers"},
        {"PortMailPop3", PortTables::Pop3, 11, "Mail (SMTP/POP3)", false, 0, "Mail"},
        {"PortSerialGsm", PortTables::Rs232, 3, "GSM", false, 0, "GSM modem"},
        {"PortSerialKdm600", PortTables::Rs232, 0, "Robofon (KDM600)", true, 1, "Reception serial"},
        {"PortServerAptus", PortTables::TcpServer, 7, "Aptus XML (Mini)", true, 0, "Aptus"},
        {"PortServerExport", PortTables::TcpServer, 5, "Robofon (KDM600) Export", true, 1, "Export"},
        {"PortServerSosMini", PortTables::TcpServer, 6, "SOS Access XML (Mini)", true, 2, "SOS mini"},
        {"PortServerSosV4", PortTables::TcpServer, 9, "SOS Access XML (V4)", true, 3, "SOS v4"},
        {"PortServerText", PortTables::TcpServer, 2, "Text", true, 4, "Text input"},
        {"PortUdpText", PortTables::Udp, 2, "Text", true, 0, "UDP text"},
    };
    for (const FixturePort& row : expected)
        InstallFixture(QString(row.name) + ".ini");

    CreatePorts();
    const auto& ports = PortData().Ports;
    // Every fixture must yield a port. Otherwise the positional comparison below would pair the
    // wrong rows and ports.
    ASSERT_EQ(ports.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const FixturePort& row = expected[i];
        const cPort& port = *ports[i];
        EXPECT_EQ(port.m_PortName, row.name);
        EXPECT_EQ(port.Settings().Channel.m_PortType, row.type) << row.name;
        EXPECT_EQ(port.Settings().Channel.m_MessageFormat, row.messageFormat) << row.name;
        EXPECT_EQ(port.Settings().Channel.m_MessageFormatAsText, row.formatText) << row.name;
        EXPECT_EQ(PortValues::RunTimeState(port).first(), row.blockMode ? "BlockMode=-1" : "BlockMode=0")
            << row.name;
        EXPECT_EQ(port.m_CommObjectIndex, row.index) << row.name;
        EXPECT_EQ(port.m_PortDescription, row.description) << row.name;
        // Only format 3 comes out at 20 seconds, the floor shown in UnitsAndConversions. All other
        // fixtures read 5.
        EXPECT_EQ(port.Settings().Service.m_TestTelegramInterval, row.messageFormat == 3 ? 20 : 5) << row.name;
        EXPECT_EQ(port.Settings().Service.m_SetTimeInterval, 120) << row.name;
        EXPECT_EQ(port.Settings().Service.m_KDM600ExportTimeout, 2) << row.name;
    }
    // A clean set of fixtures writes nothing to the system log.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(PortSettingsFile, CreationSkipsNoneAndKeepsIndexesInSortedOrder)
{
    // Port0 has type none and Port1 has no PortType; neither yields a port, and neither is logged.
    // Other.ini is not a Port file and is not read at all.
    data.Write("Settings/Port0.ini", "[General]\r\nPortType=none\r\n");
    data.Write("Settings/Port1.ini", "[General]\r\nMessageFormat=2\r\n");
    data.Write("Settings/port3.INI", "[General]\r\nPortType=TCPC\r\n");
    data.Write("Settings/PORT2.ini", "[General]\r\nPortType=TCPC\r\n");
    data.Write("Settings/Port2a.ini", "[General]\r\nPortType=TCPC\r\nMessageFormat=99\r\n");
    data.Write("Settings/Port4.ini", "[General]\r\nPortType=RS232\r\n");
    data.Write("Settings/Port5.ini", "[General]\r\nPortType=TCPC\r\n");
    data.Write("Settings/Other.ini", "[General]\r\nPortType=TCPC\r\n");

    // Files are sorted without regard to case, giving PORT2, Port2a, port3, Port4, Port5. Port
    // names keep the case used in the file name.
    CreatePorts();
    QStringList created;
    for (const auto& port : PortData().Ports)
        created.append(port->m_PortName + ":" + QString::number(port->m_CommObjectIndex));
    // The failing Port2a uses up no index.
    EXPECT_EQ(created, QStringList({"PORT2:0", "port3:1", "Port4:0", "Port5:2"}));
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

// Ports made at start-up must decode what they receive, not only collect it.
TEST_F(PortSettingsFile, CreatedPortsHaveTheirDecoders)
{
    // Clears the registered telegram parsers first, so the check proves that CreatePorts registers
    // them itself.
    PortHooks::Reset();
    data.Write("Settings/Port1.ini", "[General]\r\nPortType=TCPS\r\nMessageFormat=0\r\n");
    CreatePorts();
    // Parsers for formats 0, 1 and 5 are expected even though the only port uses format 0.
    for (int format : {0, 1, 5})
        EXPECT_NE(PortHooks::FindTelegramParser(format), nullptr) << format;
}

TEST_F(PortSettingsFile, NinthPortOfATypeIsLogged)
{
    // Nine FILE ports, Port1 to Port9, plus one POP3 port of a different type.
    for (int n = 1; n <= 9; ++n)
        data.Write(QString("Settings/Port%1.ini").arg(n), "[General]\r\nPortType=FILE\r\nMessageFormat=8\r\n");
    data.Write("Settings/PortZ.ini", "[General]\r\nPortType=POP3\r\nMessageFormat=11\r\n");
    CreatePorts();
    // Only eight FILE ports are made, with comm indexes 0 to 7. Port9 is refused and logged, but
    // the limit is per type, so PortZ is still created with POP3 index 0.
    ASSERT_EQ(PortData().Ports.size(), 9);
    EXPECT_EQ(PortData().Ports[7]->m_PortName, "Port8");
    EXPECT_EQ(PortData().Ports[7]->m_CommObjectIndex, 7);
    EXPECT_EQ(PortData().Ports[8]->m_PortName, "PortZ");
    EXPECT_EQ(PortData().Ports[8]->m_CommObjectIndex, 0);
    EXPECT_EQ(SysLogEntries(), QStringList({"1;Invalid Text (1039) (Invalid Text (1040) Port9)"}));
}

// "Port1.old.ini" names the port of "Port1.ini" again and would read that file.
TEST_F(PortSettingsFile, SecondFileOfAPortNameIsLogged)
{
    // Three files map to the name Port1 when case is ignored.
    data.Write("Settings/Port1.ini", "[General]\r\nPortType=TCPS\r\n");
    data.Write("Settings/Port1.old.ini", "[General]\r\nPortType=TCPS\r\n");
    data.Write("Settings/PORT1.ini", "[General]\r\nPortType=TCPC\r\n");
    CreatePorts();
    // Names are matched without regard to case, as the files are found.
    ASSERT_EQ(PortData().Ports.size(), 1);
    EXPECT_EQ(PortData().Ports.first()->m_PortName, "PORT1");
    // The port kept is the one from PORT1.ini, as its TcpClient type shows. Each other file with
    // the same name is logged at level 3 and makes no port.
    EXPECT_EQ(PortData().Ports.first()->Settings().Channel.m_PortType, PortTables::TcpClient);
    EXPECT_EQ(SysLogEntries(), QStringList({"3;Invalid Text (5710) (Port1.ini)",
                                            "3;Invalid Text (5710) (Port1.old.ini)"}));
}

TEST_F(PortSettingsFile, ClientStationCreatesNoPorts)
{
    data.Write("Settings/Port1.ini", "[General]\r\nPortType=TCPS\r\n");
    // On a network client station, CreatePorts makes no ports even though a valid file exists.
    State().IsNetworkClient = true;
    CreatePorts();
    EXPECT_TRUE(PortData().Ports.isEmpty());
}

TEST_F(PortSettingsFile, FindPortByCommIndex)
{
    data.Write("Settings/Port1.ini", "[General]\r\nPortType=RS232\r\n");
    data.Write("Settings/Port2.ini", "[General]\r\nPortType=TCPC\r\n");
    data.Write("Settings/Port3.ini", "[General]\r\nPortType=TCPC\r\n");
    CreatePorts();
    // The lookup needs both the comm index and the type, because indexes repeat across types.
    // Port2 and Port3 are TcpClient 0 and 1, and Port1 is Rs232 0.
    const auto found = FindPortByCommIndex(0, PortTables::TcpClient);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->m_PortName, "Port2");
    EXPECT_EQ(FindPortByCommIndex(1, PortTables::TcpClient)->m_PortName, "Port3");
    EXPECT_EQ(FindPortByCommIndex(0, PortTables::Rs232)->m_PortName, "Port1");
    // An index or type with no port gives nullptr, not an error.
    EXPECT_EQ(FindPortByCommIndex(1, PortTables::Rs232), nullptr);
    EXPECT_EQ(FindPortByCommIndex(0, PortTables::Udp), nullptr);
}

TEST_F(PortSettingsFile, TranslationListsOfTheSlots)
{
    // Keys are matched without regard to case ("sia" fills slot 8), and list fields are trimmed ("
    // b " becomes "b").
    data.Write("Settings/Port1.ini",
               "[General]\r\nPortType=TCPS\r\n[Translate]\r\nsia=A, b ,A,,C\r\nHE-P100=A\r\nTM2-TAM2=D\r\n");
    data.Write("Settings/Port2.ini", "[General]\r\nPortType=TCPS\r\n[Translate]\r\nQuelvar=B\r\n");
    CreatePorts();
    const cPort& port = *PortData().Ports[0];
    // Before any reload, slot names are empty and lists are empty; CreatePorts alone does not fill
    // them.
    EXPECT_EQ(port.GetTranslationProtocolName(12), "");
    EXPECT_EQ(port.GetTranslationCollectionCount(8), 0);

    for (const auto& each : PortData().Ports)
        each->ReLoadPortTranslations(true);
    // Slot names appear only after ReLoadPortTranslations. Slot 0 is named by the key that Port2's
    // file uses.
    EXPECT_EQ(port.GetTranslationProtocolName(0), "Quelvar");
    EXPECT_EQ(port.GetTranslationProtocolName(12), "ContactID");
    EXPECT_EQ(port.GetTranslationProtocolName(36), "HE-P100");
    // The repeated A is skipped and the empty field ends the list before C.
    ASSERT_EQ(port.GetTranslationCollectionCount(8), 2);
    // Indexes into a collection start at 1.
    EXPECT_EQ(port.GetTranslationCollectionTranslation(8, 1)->m_FileName, "A");
    EXPECT_EQ(port.GetTranslationCollectionTranslation(8, 2)->m_FileName, "b");
    // The TM2-TAM2 key fills slot 35 with the single entry D.
    EXPECT_EQ(port.GetTranslationCollectionCount(35), 1);
    // The same file name gives the same translation object in every slot and every port, so A in
    // slot 36 is the object already in slot 8.
    EXPECT_EQ(port.GetTranslationCollectionTranslation(36, 1), port.GetTranslationCollectionTranslation(8, 1));
    // The name as first asked for.
    EXPECT_EQ(PortData().Ports[1]->GetTranslationCollectionTranslation(0, 1)->m_FileName, "b");
    EXPECT_EQ(PortData().Ports[1]->GetTranslationCollectionTranslation(0, 1),
              port.GetTranslationCollectionTranslation(8, 2)) << "one object per name, whatever its case";
    QStringList loaded;
    for (const auto& translation : TranslationData().Translations)
        loaded.append(translation->m_FileName);
    // Each file is loaded once, in the order it was first asked for, so the shared registry holds
    // A, b and D.
    EXPECT_EQ(loaded, QStringList({"A", "b", "D"}));

    // Each reload rebuilds the lists from the file.
    data.Write("Settings/Port1.ini", "[General]\r\nPortType=TCPS\r\n[Translate]\r\nSIA=D\r\n");
    // Reloading this port clears its earlier lists: slot 8 now holds only D, and slot 36, whose
    // key is gone from the file, becomes empty.
    PortData().Ports[0]->ReLoadPortTranslations(false);
    ASSERT_EQ(port.GetTranslationCollectionCount(8), 1);
    EXPECT_EQ(port.GetTranslationCollectionTranslation(8, 1)->m_FileName, "D");
    EXPECT_EQ(port.GetTranslationCollectionCount(36), 0);
    // Skipped duplicates, an ending empty field and reloads all happen without writing to the
    // system log.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

}  // namespace
