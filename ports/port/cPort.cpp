#include "ports/port/cPort.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortTexts.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/text/StringHelpers.h"
#include "core/log/SystemLog.h"
#include "intake/translations/TranslationLoader.h"
#include "platform/Clock.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace {

const QString General = QStringLiteral("General");

}  // namespace

cPort::cPort()
    : m_ReceiveBuffer(PortTables::ReceiveBufferSize, '\0')
{
}

QString cPort::ReadSetting(const QString& key, const QString& defaultValue) const
{
    return ReadPortIni(m_PortName, General, key, defaultValue);
}

qint16 cPort::ReadInteger(const QString& key, const QString& defaultValue) const
{
    return CInt(Val(ReadSetting(key, defaultValue)));
}

qint32 cPort::ReadLong(const QString& key, const QString& defaultValue) const
{
    return CLng(Val(ReadSetting(key, defaultValue)));
}

bool cPort::ReadBoolean(const QString& key, const QString& defaultValue) const
{
    return Val(ReadSetting(key, defaultValue)) != 0.0;
}

QString cPort::ReadTrimmed(const QString& key, const QString& defaultValue) const
{
    return ReadSetting(key, defaultValue).trimmed();
}

bool cPort::InitializePort(const QString& portName, const QList<std::shared_ptr<cPort>>& madeBefore)
{
    m_PortName = portName;
    m_PortDescription = ReadTrimmed("PortDescription", "");
    if (m_PortDescription.isEmpty())
        m_PortDescription = portName;

    const qint16 portType = PortTables::PortTypeOfWord(ReadSetting("PortType", ""));
    if (portType < 0)
        return false;
    m_PortType = portType;

    m_MessageFormat = ReadInteger("MessageFormat", "0");
    if (m_MessageFormat < 0 || m_MessageFormat > MessageFormat::Last)
        return false;
    m_MessageFormatAsText = PortTables::MessageFormatText(m_MessageFormat);
    m_BlockMode = PortTables::IsBlockMode(m_MessageFormat);

    ReadSettings();

    const DateValue now = Clock::Now();
    m_LastClockTelegram = now.AddSeconds(5);
    m_LastExportTransmission = now.AddSeconds(5);
    m_LastValidTelegram = now;

    qint16 portsOfType = 0;
    for (const std::shared_ptr<cPort>& port : madeBefore) {
        if (port->m_PortType == m_PortType)
            ++portsOfType;
    }
    if (portsOfType >= PortTables::MaxPortsPerType) {
        WriteSysLog(GetText(PortTexts::TooManyPorts) + " (" + GetText(PortTexts::PortWord) + " " + m_PortName + ")", 1);
        return false;
    }
    m_CommObjectIndex = portsOfType;
    return true;
}

void cPort::ReadSettings()
{
    m_PortNumber = ReadLong("PortNumber", "0");
    m_PortSetting = ReadSetting("PortSetting", "0");
    m_BindSocketToAddress = ReadTrimmed("BindSocketToAddress", "");
    m_ReopenInterval = ReadLong("ReopenInterval", "0");
    m_Handshaking = ReadInteger("Handshaking", "0");

    m_SetTimeInterval = ReadLong("SetTimeInterval", "-1");
    if (m_SetTimeInterval > 0)
        m_SetTimeInterval = CLng(double(m_SetTimeInterval) * 60.0);
    m_KDM600ExportTestTelegramInterval = ReadLong("KDM600ExportTestTelegramInterval", "-1");
    m_TestTelegramInterval = ReadLong("TestTelegramInterval", "-1");
    if (m_MessageFormat == MessageFormat::Gsm && m_TestTelegramInterval >= 1 && m_TestTelegramInterval <= 19)
        m_TestTelegramInterval = 20;
    m_TimeStampFromKDM = ReadBoolean("TimeStampFromKDM", "");
    m_CommandTimeout = ReadInteger("CommandTimeout", "10");
    m_HTTPGetInterval = ReadLong("HTTPGetInterval&", "5");
    m_HTTPTimeout = ReadLong("HTTPTimeout", "10");
    m_HTTPPolls = ReadLong("HTTPPolls", "5");
    m_AutoPurgeBufferTime = CLng(Val(ReadSetting("AutoPurgeBufferTime", "5")) * 1000.0);
    m_ClosePortIfCorvaneIsLost = ReadBoolean("ClosePortIfCorvaneIsLost", "0");
    m_KDM600ExportRetries = ReadLong("KDM600ExportRetries", "5");
    m_KDM600ExportTimeout = CLng(Val(ReadSetting("KDM600ExportTimeout", "1000")) / 1000.0);
    m_DefaultPrio = ReadInteger("DefaultPrio", "-1");
    m_DefaultSIAPrioN = ReadInteger("DefaultSIAPrioN", "0");
    m_DefaultSIAPrioO = ReadInteger("DefaultSIAPrioO", "0");
    m_DefaultCorvaneAckSMSPrio = ReadInteger("DefaultCorvaneAckSMSPrio", "1");
    m_WrapWithSTXETX = ReadBoolean("WrapWithSTXETX", "1");
    m_ParseNumericIDCodeFieldUsingSpace = ReadBoolean("ParseNumericIDCodeFieldUsingSpace", "1");
    m_UseSenderAsIDCode = ReadBoolean("UseSenderAsIDCode", "0");
    m_CLIdUnknownIDCodeAliveTestType = ReadTrimmed("CLIdUnknownIDCodeAliveTestType", "00");
    m_CLIdUnknownIDCodeAliveTestPrio = ReadTrimmed("CLIdUnknownIDCodeAliveTestPrio", "-1");
    m_CLIdTranslatedSIAAliveTestTypeReset = ReadTrimmed("CLIdTranslatedSIAAliveTestTypeReset", "99");
    m_CLIdTranslatedContactIDAliveTestTypeReset = ReadTrimmed("CLIdTranslatedContactIDAliveTestTypeReset", "99");
    m_CLIdTranslatedDefaultAliveTestTypeReset = ReadTrimmed("CLIdTranslatedDefaultAliveTestTypeReset", "99");

    m_SMSCrLfReplaceCharacter = ReadInteger("SMSCrLfReplaceCharacter", "9");
    if (m_SMSCrLfReplaceCharacter < 0 || m_SMSCrLfReplaceCharacter > 255)
        m_SMSCrLfReplaceCharacter = 9;
    m_TextCrLfReplaceCharacter = ReadInteger("TextCrLfReplaceCharacter", "32");
    if (m_TextCrLfReplaceCharacter < 0 || m_TextCrLfReplaceCharacter > 255)
        m_TextCrLfReplaceCharacter = 32;
    m_RequireNumericIdCode = ReadBoolean("RequireNumericIdCode", "1");
    QString countryCode = ReadSetting("DefaultCountryCode", "046");
    qsizetype leadingZeros = 0;
    while (leadingZeros < countryCode.size() && countryCode.at(leadingZeros) == u'0')
        ++leadingZeros;
    m_DefaultCountryCode = "00" + countryCode.mid(leadingZeros);
    m_AdjustTabAndSpace = ReadBoolean("AdjustTabAndSpace", "0");
    m_SMSCNumber = ReadTrimmed("SMSCNumber", "");
    m_PIN = ReadTrimmed("PIN", "");
    m_InitString = ReadTrimmed("InitString", "");
    m_FO = ReadTrimmed("FO", "17");
    m_VP = ReadTrimmed("VP", "169");
    m_PID = ReadTrimmed("PID", "0");
    m_DCS = ReadTrimmed("DCS", "240");
    m_CharSet = ReadTrimmed("CharSet", "8859-1");
    m_IA5toISOLatin1 = ReadInteger("IA5toISOLatin1", "0");
    m_DOS7bitASCIItoISOLatin1 = ReadBoolean("DOS7bitASCIItoISOLatin1", "0");
    m_DOS8bitASCIItoISOLatin1 = ReadBoolean("DOS8bitASCIItoISOLatin1", "0");
    m_POP3ParsingRule = ReadInteger("POP3ParsingRule", "0");
    m_POP3Interval = ReadLong("POP3Interval", "30000");
    m_POP3User = ReadTrimmed("POP3User", "");
    m_POP3Password = ReadTrimmed("POP3Password", "");
    m_PollInterval = ReadLong("PollInterval", "10");
    m_InitInterval = ReadLong("InitInterval", "600");
    m_GoogolTextLimit = ReadInteger("GoogolTextLimit", "120");
    m_GoogolTextIsAlarmCode = ReadBoolean("GoogolTextIsAlarmCode", "0");
    m_MinSIMIndex = ReadInteger("MinSIMIndex", "1");
    m_MaxSIMIndex = ReadInteger("MaxSIMIndex", "10");
    m_EmptyLocationsToPoll = ReadInteger("EmptyLocationsToPoll", "10");
    m_PauseBetweenEachPoll = ReadLong("PauseBetweenEachPoll", "500");
    m_CLIdTranslatedSIAAliveTestType = ReadTrimmed("CLIdTranslatedSIAAliveTestType", "99");
    m_CLIdTranslatedContactIDAliveTestType = ReadTrimmed("CLIdTranslatedContactIDAliveTestType", "99");
    m_CLIdTranslatedDefaultAliveTestType = ReadTrimmed("CLIdTranslatedDefaultAliveTestType", "99");
    m_ParseCLIDasProtocol = ReadBoolean("ParseCLIDasProtocol", "0");
}

void cPort::ReLoadPortTranslations(bool firstLoad)
{
    for (int slot = 0; slot < ProtocolSlots::Count; ++slot) {
        QList<std::shared_ptr<cTranslate>>& translations = m_Translations[slot];
        translations.clear();
        m_ProtocolNames[slot] = ProtocolSlots::Name(slot);
        const QString names = ReadPortIni(m_PortName, "Translate", m_ProtocolNames[slot], "");
        // The list ends at its first empty entry.
        for (int field = 0;; ++field) {
            const QString name = GetField(names, field, ",").trimmed();
            if (name.isEmpty())
                break;
            const bool listed = std::any_of(translations.cbegin(), translations.cend(), [&name](const auto& translation) {
                return translation->m_FileName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (listed)
                continue;
            std::shared_ptr<cTranslate> translation = LoadTranslation(name, firstLoad);
            if (translation)
                translations.append(translation);
            else
                WriteSysLog(GetText(PortTexts::TranslationNotLoaded), 2);
        }
    }
}

