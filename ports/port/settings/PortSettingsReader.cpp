/*
 * Reads a port's section [General] into PortSettings with one reader per group, each going through
 * GeneralSection, which turns a key's text into a number, flag or trimmed text. Read first rejects
 * a file whose PortType word is unknown or whose MessageFormat is out of range, and only then
 * fills the description and the channel, service, decoder, modem, mail, HTTP and entry groups.
 * Some keys change units: SetTimeInterval goes from minutes to seconds, AutoPurgeBufferTime from
 * seconds to milliseconds, and KDM600ExportTimeout from milliseconds to seconds. ReadPortDisable
 * and ReadTranslationLists read their keys again while the station runs.
 */
#include "ports/port/settings/PortSettingsReader.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortTables.h"

#include "core/settings/Settings.h"
#include "platform/ValueConversion.h"

namespace {

constexpr double SecondsPerMinute = 60.0;
constexpr double MillisecondsPerSecond = 1000.0;
// A modem's receiver is not watched more often than this.
constexpr qint32 ShortestGsmTestTelegramInterval = 20;
constexpr qint16 LastCharacterCode = 255;

// Section [General] of one port's file; numbers are read as their leading numeric part.
class GeneralSection {
public:
    explicit GeneralSection(const QString& portName)
        : m_PortName(portName)
    {
    }

    QString Text(const QString& key, const QString& defaultValue) const
    {
        // Every accessor goes through here, so each key is read from the file at the moment it is
        // asked for; this class keeps no copy.
        return ReadPortIni(m_PortName, QStringLiteral("General"), key, defaultValue);
    }
    QString Trimmed(const QString& key, const QString& defaultValue) const { return Text(key, defaultValue).trimmed(); }
    double Number(const QString& key, const QString& defaultValue) const { return Val(Text(key, defaultValue)); }
    qint16 Integer(const QString& key, const QString& defaultValue) const { return CInt(Number(key, defaultValue)); }
    qint32 Long(const QString& key, const QString& defaultValue) const { return CLng(Number(key, defaultValue)); }
    // Any number other than 0, such as 2 or -1, reads as true.
    bool Boolean(const QString& key, const QString& defaultValue) const { return Number(key, defaultValue) != 0.0; }

    // A character code; one outside 0 to 255 gives the default.
    qint16 CharacterCode(const QString& key, qint16 defaultValue) const
    {
        const qint16 code = Integer(key, QString::number(defaultValue));
        // For example, 300 or -1 gives back the default, while 0 and 255 are kept.
        return code < 0 || code > LastCharacterCode ? defaultValue : code;
    }

private:
    QString m_PortName;
};

// Leading zeros go, "00" comes in front.
QString InternationalPrefix(const QString& countryCode)
{
    // For example, "046" and "46" both give "0046", and "000" gives "00".
    qsizetype leadingZeros = 0;
    while (leadingZeros < countryCode.size() && countryCode.at(leadingZeros) == u'0')
        ++leadingZeros;
    return "00" + countryCode.mid(leadingZeros);
}

PortChannelSettings ReadChannel(const GeneralSection& general, qint16 portType, qint16 messageFormat)
{
    PortChannelSettings channel;
    channel.m_PortType = portType;
    channel.m_MessageFormat = messageFormat;
    // Format text and block mode come from the message format, not from keys of their own.
    channel.m_MessageFormatAsText = PortTables::MessageFormatText(messageFormat);
    channel.m_BlockMode = PortTables::IsBlockMode(messageFormat);
    channel.m_PortNumber = general.Long("PortNumber", "0");
    channel.m_PortSetting = general.Text("PortSetting", "0");
    // Trimmed, so a value of only spaces means no bind, and AttemptOpen then skips Bind.
    channel.m_BindSocketToAddress = general.Trimmed("BindSocketToAddress", "");
    channel.m_ReopenInterval = general.Long("ReopenInterval", "0");
    channel.m_Handshaking = general.Integer("Handshaking", "0");
    channel.m_ClosePortIfCorvaneIsLost = general.Boolean("ClosePortIfCorvaneIsLost", "0");
    return channel;
}

PortServiceSettings ReadService(const GeneralSection& general, qint16 messageFormat)
{
    PortServiceSettings service;
    service.m_SetTimeInterval = general.Long("SetTimeInterval", "-1");
    // For example, 5 minutes become 300 seconds, while 0 and the default -1 stay as read and mean
    // off.
    if (service.m_SetTimeInterval > 0)
        service.m_SetTimeInterval = CLng(double(service.m_SetTimeInterval) * SecondsPerMinute);
    service.m_KDM600ExportTestTelegramInterval = general.Long("KDM600ExportTestTelegramInterval", "-1");
    service.m_TestTelegramInterval = general.Long("TestTelegramInterval", "-1");
    // A GSM port's interval from 1 to 19 is raised to 20, so 5 becomes 20; 0 or less stays off.
    if (messageFormat == MessageFormat::Gsm && service.m_TestTelegramInterval >= 1 &&
        service.m_TestTelegramInterval < ShortestGsmTestTelegramInterval)
        service.m_TestTelegramInterval = ShortestGsmTestTelegramInterval;
    // The default 5 becomes 5000 ms, and "2.5" becomes 2500.
    service.m_AutoPurgeBufferTime = CLng(general.Number("AutoPurgeBufferTime", "5") * MillisecondsPerSecond);
    service.m_KDM600ExportRetries = general.Long("KDM600ExportRetries", "5");
    // The default of 1000 ms becomes 1 second.
    service.m_KDM600ExportTimeout = CLng(general.Number("KDM600ExportTimeout", "1000") / MillisecondsPerSecond);
    return service;
}

PortDecoderSettings ReadDecoder(const GeneralSection& general)
{
    PortDecoderSettings decoder;
    decoder.m_TimeStampFromKDM = general.Boolean("TimeStampFromKDM", "");
    decoder.m_WrapWithSTXETX = general.Boolean("WrapWithSTXETX", "1");
    decoder.m_ParseNumericIDCodeFieldUsingSpace = general.Boolean("ParseNumericIDCodeFieldUsingSpace", "1");
    decoder.m_SMSCrLfReplaceCharacter = general.CharacterCode("SMSCrLfReplaceCharacter", 9);
    decoder.m_TextCrLfReplaceCharacter = general.CharacterCode("TextCrLfReplaceCharacter", 32);
    decoder.m_RequireNumericIdCode = general.Boolean("RequireNumericIdCode", "1");
    decoder.m_AdjustTabAndSpace = general.Boolean("AdjustTabAndSpace", "0");
    decoder.m_IA5toISOLatin1 = general.Integer("IA5toISOLatin1", "0");
    decoder.m_DOS7bitASCIItoISOLatin1 = general.Boolean("DOS7bitASCIItoISOLatin1", "0");
    decoder.m_DOS8bitASCIItoISOLatin1 = general.Boolean("DOS8bitASCIItoISOLatin1", "0");
    decoder.m_GoogolTextLimit = general.Integer("GoogolTextLimit", "120");
    decoder.m_GoogolTextIsAlarmCode = general.Boolean("GoogolTextIsAlarmCode", "0");
    decoder.m_CLIdTranslatedSIAAliveTestType = general.Trimmed("CLIdTranslatedSIAAliveTestType", "99");
    decoder.m_CLIdTranslatedContactIDAliveTestType = general.Trimmed("CLIdTranslatedContactIDAliveTestType", "99");
    decoder.m_CLIdTranslatedDefaultAliveTestType = general.Trimmed("CLIdTranslatedDefaultAliveTestType", "99");
    decoder.m_ParseCLIDasProtocol = general.Boolean("ParseCLIDasProtocol", "0");
    return decoder;
}

GsmModemSettings ReadModem(const GeneralSection& general)
{
    GsmModemSettings modem;
    modem.m_CommandTimeout = general.Integer("CommandTimeout", "10");
    // The default "046" becomes "0046".
    modem.m_DefaultCountryCode = InternationalPrefix(general.Text("DefaultCountryCode", "046"));
    modem.m_SMSCNumber = general.Trimmed("SMSCNumber", "");
    modem.m_PIN = general.Trimmed("PIN", "");
    modem.m_InitString = general.Trimmed("InitString", "");
    modem.m_FO = general.Trimmed("FO", "17");
    modem.m_VP = general.Trimmed("VP", "169");
    modem.m_PID = general.Trimmed("PID", "0");
    modem.m_DCS = general.Trimmed("DCS", "240");
    modem.m_CharSet = general.Trimmed("CharSet", "8859-1");
    modem.m_PollInterval = general.Long("PollInterval", "10");
    modem.m_InitInterval = general.Long("InitInterval", "600");
    modem.m_MinSIMIndex = general.Integer("MinSIMIndex", "1");
    modem.m_MaxSIMIndex = general.Integer("MaxSIMIndex", "10");
    modem.m_EmptyLocationsToPoll = general.Integer("EmptyLocationsToPoll", "10");
    modem.m_PauseBetweenEachPoll = general.Long("PauseBetweenEachPoll", "500");
    return modem;
}

MailSettings ReadMail(const GeneralSection& general)
{
    MailSettings mail;
    mail.m_POP3ParsingRule = general.Integer("POP3ParsingRule", "0");
    mail.m_POP3Interval = general.Long("POP3Interval", "30000");
    mail.m_POP3User = general.Trimmed("POP3User", "");
    mail.m_POP3Password = general.Trimmed("POP3Password", "");
    return mail;
}

HttpSettings ReadHttp(const GeneralSection& general)
{
    HttpSettings http;
    http.m_HTTPGetInterval = general.Long("HTTPGetInterval&", "5");
    http.m_HTTPTimeout = general.Long("HTTPTimeout", "10");
    http.m_HTTPPolls = general.Long("HTTPPolls", "5");
    return http;
}

PortEntrySettings ReadEntry(const GeneralSection& general)
{
    PortEntrySettings entry;
    entry.m_DefaultPrio = general.Integer("DefaultPrio", "-1");
    entry.m_DefaultSIAPrioN = general.Integer("DefaultSIAPrioN", "0");
    entry.m_DefaultSIAPrioO = general.Integer("DefaultSIAPrioO", "0");
    entry.m_DefaultCorvaneAckSMSPrio = general.Integer("DefaultCorvaneAckSMSPrio", "1");
    entry.m_UseSenderAsIDCode = general.Boolean("UseSenderAsIDCode", "0");
    entry.m_CLIdUnknownIDCodeAliveTestType = general.Trimmed("CLIdUnknownIDCodeAliveTestType", "00");
    entry.m_CLIdUnknownIDCodeAliveTestPrio = general.Trimmed("CLIdUnknownIDCodeAliveTestPrio", "-1");
    entry.m_CLIdTranslatedSIAAliveTestTypeReset = general.Trimmed("CLIdTranslatedSIAAliveTestTypeReset", "99");
    entry.m_CLIdTranslatedContactIDAliveTestTypeReset = general.Trimmed("CLIdTranslatedContactIDAliveTestTypeReset", "99");
    entry.m_CLIdTranslatedDefaultAliveTestTypeReset = general.Trimmed("CLIdTranslatedDefaultAliveTestTypeReset", "99");
    return entry;
}

}  // namespace

std::optional<PortSettings> PortSettingsReader::Read(const QString& portName)
{
    const GeneralSection general(portName);
    const qint16 portType = PortTables::PortTypeOfWord(general.Text("PortType", ""));
    // A negative type means the PortType word is not in the table.
    if (portType < 0)
        return std::nullopt;
    const qint16 messageFormat = general.Integer("MessageFormat", "0");
    // Formats from 0 to MessageFormat::Last are accepted.
    if (messageFormat < 0 || messageFormat > MessageFormat::Last)
        return std::nullopt;

    PortSettings settings;
    settings.m_PortDescription = general.Trimmed("PortDescription", "");
    // A description that is empty after trimming falls back to the port name.
    if (settings.m_PortDescription.isEmpty())
        settings.m_PortDescription = portName;
    settings.Channel = ReadChannel(general, portType, messageFormat);
    // The service group needs the message format to raise a short GSM test interval.
    settings.Service = ReadService(general, messageFormat);
    settings.Decoder = ReadDecoder(general);
    settings.Modem = ReadModem(general);
    settings.Mail = ReadMail(general);
    settings.Http = ReadHttp(general);
    settings.Entry = ReadEntry(general);
    return settings;
}

QString PortSettingsReader::ReadPortDisable(const QString& portName)
{
    // Read untrimmed with default "0"; OpenPort calls this only when the file's time has changed.
    return GeneralSection(portName).Text("PortDisable", "0");
}

PortSettingsReader::TranslationLists PortSettingsReader::ReadTranslationLists(const QString& portName)
{
    TranslationLists lists;
    // Slot i's entry holds the key named ProtocolSlots::Name(i) in section [Translate].
    for (int slot = 0; slot < ProtocolSlots::Count; ++slot)
        lists[size_t(slot)] = ReadPortIni(portName, QStringLiteral("Translate"), ProtocolSlots::Name(slot), "");
    return lists;
}
