#pragma once

#include "PortTables.h"

#include "intake/cTranslate.h"
#include "platform/DateValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// One receiver port: the settings of its file "Settings/<name>.ini", the control element it
// owns (port type and index), the state of its channel and buffers, its decoder options and
// the translations of each protocol slot. Settings are read once at start; opening and
// supervising the channel, input and output and the periodic service build on this object.
class cPort {
public:
    cPort();

    QString m_PortName;
    QString m_PortDescription;
    qint16 m_PortType = 0;  // PortTables::PortType
    qint32 m_PortNumber = 0;
    QString m_PortSetting;
    QString m_BindSocketToAddress;
    qint16 m_MessageFormat = 0;
    bool m_WeAreInError = false;
    qint32 m_ReopenInterval = 0;  // seconds
    qint16 m_Handshaking = 0;
    qint16 m_CommObjectIndex = 0;
    qint32 m_SetTimeInterval = 0;                   // seconds (minutes in the file); 0 or less off
    qint32 m_KDM600ExportTestTelegramInterval = 0;  // seconds; 0 or less off
    qint32 m_TestTelegramInterval = 0;              // seconds; 0 or less off
    bool m_HaventReceivedTestTelegram = false;
    bool m_TimeStampFromKDM = false;
    QString m_MessageFormatAsText;
    qint16 m_CommandTimeout = 0;  // seconds
    qint32 m_HTTPGetInterval = 0;  // seconds
    qint32 m_HTTPTimeout = 0;      // seconds
    qint32 m_HTTPPolls = 0;
    qint32 m_AutoPurgeBufferTime = 0;  // milliseconds (seconds in the file)
    bool m_ClosePortIfCorvaneIsLost = false;
    bool m_FileScanIsAlreadyInitialized = false;
    bool m_PleaseCheckForFile = false;
    bool m_HTTPIsAlreadyInitialized = false;
    bool m_POP3MessageFileScanIsAlreadyInitialized = false;
    qint32 m_KDM600ExportRetries = 0;
    qint32 m_KDM600ExportTimeout = 0;  // seconds (milliseconds in the file)
    qint16 m_DefaultPrio = 0;
    qint16 m_DefaultSIAPrioN = 0;
    qint16 m_DefaultSIAPrioO = 0;
    qint16 m_DefaultCorvaneAckSMSPrio = 0;
    bool m_WrapWithSTXETX = false;
    // Received bytes the decoder has not used yet, one byte per character.
    QByteArray m_AlarmBuffer;
    bool m_ParseNumericIDCodeFieldUsingSpace = false;
    bool m_UseSenderAsIDCode = false;
    QString m_CLIdUnknownIDCodeAliveTestType;
    QString m_CLIdUnknownIDCodeAliveTestPrio;
    QString m_CLIdTranslatedSIAAliveTestTypeReset;
    QString m_CLIdTranslatedContactIDAliveTestTypeReset;
    QString m_CLIdTranslatedDefaultAliveTestTypeReset;
    // The export queue and the digest object join here with the periodic service and the
    // virtual receivers.

    // Fills the port from section [General] of its settings file and gives it the next
    // control index of its type. False: the port is not to be created.
    bool InitializePort(const QString& portName);

    // Rebuilds every protocol slot's list from section [Translate], loading what it names.
    void ReLoadPortTranslations(bool firstLoad);
    qint16 GetTranslationCollectionCount(qint16 protocolType) const;
    // position from 1
    std::shared_ptr<cTranslate> GetTranslationCollectionTranslation(qint16 protocolType, qint16 translationIndex) const;
    // "" until the first ReLoadPortTranslations.
    QString GetTranslationProtocolName(qint16 protocolType) const;

private:
    friend struct cPortInspector;  // tests read the private settings

    QString ReadSetting(const QString& key, const QString& defaultValue) const;
    qint16 ReadInteger(const QString& key, const QString& defaultValue) const;
    qint32 ReadLong(const QString& key, const QString& defaultValue) const;
    bool ReadBoolean(const QString& key, const QString& defaultValue) const;
    QString ReadTrimmed(const QString& key, const QString& defaultValue) const;
    void ReadSettings();

    DateValue m_LastClockTelegram;
    DateValue m_LastExportTransmission;
    DateValue m_LastValidTelegram;
    float m_LastReceiveTimer = 0.0f;  // seconds since midnight
    qint32 m_ReopenCountdown = 0;     // milliseconds
    QByteArray m_ReceiveBuffer;       // always PortTables::ReceiveBufferSize bytes
    qint16 m_ReceiveCount = 0;
    bool m_BlockMode = false;
    qint16 m_SMSCrLfReplaceCharacter = 9;
    qint16 m_TextCrLfReplaceCharacter = 32;
    bool m_RequireNumericIdCode = false;
    QString m_DefaultCountryCode;
    qint16 m_ResponseMask = 0;
    std::array<QString, 4> m_ExpectedResponses;
    QString m_AbortResponse;
    bool m_AdjustTabAndSpace = false;
    bool m_OpenPortBusy = false;
    QString m_SMSCNumber;
    QString m_PIN;
    QString m_InitString;
    QString m_FO;
    QString m_VP;
    QString m_PID;
    QString m_DCS;
    QString m_CharSet;
    qint16 m_IA5toISOLatin1 = 0;
    bool m_DOS7bitASCIItoISOLatin1 = false;
    bool m_DOS8bitASCIItoISOLatin1 = false;
    qint16 m_POP3ParsingRule = 0;
    qint32 m_POP3Interval = 0;  // milliseconds
    QString m_POP3User;
    QString m_POP3Password;
    qint32 m_PollInterval = 0;
    qint32 m_SIMPollCountdown = 0;  // milliseconds
    qint32 m_InitInterval = 0;      // seconds
    qint32 m_ModemInitCountdown = 0;  // milliseconds
    bool m_CaptureReceivedText = false;
    qint16 m_GoogolTextLimit = 0;
    bool m_GoogolTextIsAlarmCode = false;
    bool m_NewSMSIndicated = false;
    qint16 m_MinSIMIndex = 0;
    qint16 m_MaxSIMIndex = 0;
    qint16 m_EmptyLocationsToPoll = 0;
    qint32 m_PauseBetweenEachPoll = 0;  // milliseconds
    QString m_CLIdTranslatedSIAAliveTestType;
    QString m_CLIdTranslatedContactIDAliveTestType;
    QString m_CLIdTranslatedDefaultAliveTestType;
    bool m_ParseCLIDasProtocol = false;
    std::array<QList<std::shared_ptr<cTranslate>>, PortTables::ProtocolSlotCount> m_Translations;
    std::array<QString, PortTables::ProtocolSlotCount> m_ProtocolNames;
    QString m_LastCallerNumber;
    DateValue m_LastCallerTime;
    // The virtual receivers and the mail fetcher keep their state here when they are built.
    DateValue m_SettingsFileTime;
    QString m_PortDisable;  // read when the port is opened
};
