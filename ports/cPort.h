#pragma once

#include "ports/HeldAnswers.h"
#include "ports/PortTables.h"
#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/c26ByteTelegram.h"

#include "intake/entry/EntryPort.h"
#include "platform/DateValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

class MailFetcher;
class VirtualReceiverPoller;
class cMD5;

// One receiver port: the settings of its file "Settings/<name>.ini", the control element it
// owns (port type and index), the state of its channel and buffers, its decoder options and
// the translations of each protocol slot. Settings are read once at start; opening and
// supervising the channel, input and output and the periodic service build on this object.
class cPort : public EntryPort {
public:
    cPort();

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
    bool m_WrapWithSTXETX = false;
    // Received bytes the decoder has not used yet, one byte per character.
    QByteArray m_AlarmBuffer;
    // What the decoder's earlier passes over m_AlarmBuffer found out.
    ScanMemory m_AlarmBufferScan;
    bool m_ParseNumericIDCodeFieldUsingSpace = false;
    // The export queue and the digest object join here with the periodic service and the
    // virtual receivers.
    // Export telegrams waiting to go out on a port of message format 5, first first.
    QList<c26ByteTelegram> m_26ByteTelegramsToSend;
    // Made at its first use.
    std::shared_ptr<cMD5> m_MD5;

    // One step of the virtual-receiver polling of an HTTP port; the HTTP timer calls it on
    // every tick with its interval (ms).
    void CyclicHTTPCleanup(qint32 TimerInterval);
    // nullptr until the port has polled.
    const VirtualReceiverPoller* VirtualReceiverPolling() const { return m_VirtualReceiverPolling.get(); }

    // One supervision step of the port timer, whose interval (ms) runs the reopen countdown
    // down: the disable setting, the channel opened when it is due, then the port's service.
    // True when the channel counts as open at the end of the step.
    bool OpenPort(qint32 timerInterval);
    // Always true.
    bool ClosePort();

    // Sends the GoogolT1 clock telegram of the present time on the channel and logs it.
    void SetClockInGoogolT1();

    // What the port's channel has received; the control element's event calls these.
    void ReceiveMSComm(qint16 index);
    void ReceiveIP(qint16 index);
    // Nothing is sent on a channel that is not open. Text goes by its ANSI codes.
    void SendBytes(const QByteArray& sendString);
    void SendBytes(const QString& sendString);
    // A decoding pass's answers to the receiver, which acknowledge the event records written
    // after ticket `before` up to `after`: they go out, in order, once those are on the disk.
    void SendAnswers(QList<QByteArray> answers, quint64 before, quint64 after);
    // A new caller of a TCP server port takes the place of the current one.
    void TakeNewCaller();
    // A modem command: sends and waits (events keep running) until a line holds one of the
    // expected answers, SecondsToWait run out on the shared countdown or the station shuts
    // down. The bit of the answer seen, 0 for none.
    qint16 CommResponse(const QString& sendString, const QString& rsp0, const QString& rsp1, const QString& rsp2,
                        const QString& rsp3, qint16 secondsToWait, const QString& rsp4, bool clearBuffer);
    // For every valid telegram or answer: the receiver is heard, and a silence reported
    // before ends with the telegrams-back event.
    void MarkTelegramReceived();

    // The start of the port's system-log lines: name, ": '", description, "'".
    QString PortHead() const;

    // Seconds since midnight, the measure of m_LastReceiveTimer.
    static float SecondsSinceMidnight();

    // Fills the port from section [General] of its settings file and gives it the next
    // control index of its type. False: the port is not to be created.
    bool InitializePort(const QString& portName);

    // Rebuilds every protocol slot's list from section [Translate], loading what it names.
    void ReLoadPortTranslations(bool firstLoad);

private:
    friend struct cPortInspector;  // tests read the private settings
    friend class PortTelegramDecoders;  // reads the decoder settings
    friend class PortService;           // the periodic duties keep their times here
    friend class VirtualReceiverPoller;  // its replies may be taken by the debug console
    friend class GsmModem;              // the modem dialogue's settings and countdowns

    bool ChannelIsOpen() const;
    // One attempt to open the channel; false when the control reported an error, with its text.
    bool AttemptOpen(QString& error);
    void ReadPortDisableWhenChanged();
    QString ChannelPart() const;
    void ServicePort(bool portIsOpen, qint32 timerInterval);

    // Received pieces are only queued by the control events; the decoding runs as a posted
    // call, so a handler that waits never finds its port's input decoded under its feet.
    void TakeReceived(const QByteArray& piece);
    void PostDecodeReceived();
    void DecodeReceived();
    void DecodePiece(const QByteArray& piece);
    void DecoderFailed(const QString& reason);
    void ReleaseAnswers();
    // Drops what the alarm buffer holds when `incoming` more bytes would not fit.
    void MakeRoomInAlarmBuffer(qsizetype incoming);
    void ReportInputDropped();
    void CutLines(const QByteArray& piece);
    bool IsPortSelectedForDebug() const;
    void ParseTelegrams(const QByteArray& received);
    void HandleModemLine(const QByteArray& line);
    // The port's traffic on the debug monitor, its SIM PIN masked.
    void ShowTraffic(const QByteArray& data, qint16 direction) const;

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
    QString m_LastCallerNumber;
    DateValue m_LastCallerTime;
    // The virtual receivers and the mail fetcher keep their state here when they are built.
    DateValue m_SettingsFileTime;
    qint32 m_POP3FileScanTimer = 0;  // milliseconds
    qint32 m_POP3HelperTimer = 0;    // milliseconds
    bool m_ConfirmationFolderLogged = false;
    std::shared_ptr<MailFetcher> m_POP3Fetcher;
    std::shared_ptr<VirtualReceiverPoller> m_VirtualReceiverPolling;
    QString m_PortDisable;  // read when the port is opened

    QList<QByteArray> m_PendingPieces;
    qsizetype m_PendingBytes = 0;
    // Dropped input is logged once until the decoder has caught up again.
    bool m_InputDroppedLogged = false;
    bool m_DecodePosted = false;
    bool m_Decoding = false;
    HeldAnswers m_HeldAnswers;
    // The event store calls back when its next group is on the disk.
    bool m_AnswersWaitForSync = false;
    // Datagrams from other hosts than the one the settings name.
    qint32 m_RefusedDatagrams = 0;
    // Posted decoding runs only while the port still exists.
    std::shared_ptr<int> m_Lifetime = std::make_shared<int>(0);
};
