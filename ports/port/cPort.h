#pragma once

#include "ports/port/HeldAnswers.h"
#include "ports/port/settings/PortSettings.h"
#include "ports/port/state/GsmModemState.h"
#include "ports/port/state/HttpPortState.h"
#include "ports/port/state/MailPortState.h"
#include "ports/port/state/PortInputState.h"
#include "ports/port/state/PortServiceState.h"
#include "ports/port/state/PortSupervisionState.h"

#include "intake/entry/EntryPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

class Winsock;
class VirtualReceiverPoller;

// One receiver port: the settings of its file "Settings/<name>.ini" (read once, when it is
// made), the control element it owns (port type and index), and its changing state by kind:
// input, supervision, periodic service, GSM modem, mail and virtual receivers. Each duty is
// given the settings it reads and the state it keeps.
class cPort : public EntryPort {
public:
    cPort() = default;

    qint16 m_CommObjectIndex = 0;

    const PortSettings& Settings() const { return m_Settings; }
    PortInputState& Input() { return m_Input; }
    const PortInputState& Input() const { return m_Input; }
    PortSupervisionState& Supervision() { return m_Supervision; }
    const PortSupervisionState& Supervision() const { return m_Supervision; }
    PortServiceState& ServiceState() { return m_Service; }
    const PortServiceState& ServiceState() const { return m_Service; }
    GsmModemState& ModemState() { return m_Modem; }
    MailPortState& MailState() { return m_Mail; }
    const MailPortState& MailState() const { return m_Mail; }
    HttpPortState& HttpState() { return m_Http; }

    // One step of the virtual-receiver polling of an HTTP port; the HTTP timer calls it on
    // every tick with its interval (ms).
    void CyclicHTTPCleanup(qint32 TimerInterval);
    // nullptr until the port has polled.
    const VirtualReceiverPoller* VirtualReceiverPolling() const { return m_Http.m_VirtualReceiverPolling.get(); }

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
    // The operator talks to this port's receiver from the debug console.
    bool IsPortSelectedForDebug() const;

    // The start of the port's system-log lines: name, ": '", description, "'".
    QString PortHead() const;
    // "<text> <port head> <text> host:port", the shape of the port's socket lines.
    QString SocketLine(qint32 before, qint32 after, const Winsock& socket) const;
    // The client or UDP socket closed, by its close event or by ClosePort: the shutdown line
    // or the unexpected one, then the socket closed.
    void CloseSocketWithLine(Winsock& socket, qint32 shutdownHostText, qint32 unexpectedText) const;

    // Seconds since midnight, the measure of m_LastReceiveTimer.
    static float SecondsSinceMidnight();

    // Reads the port's settings file and gives it the next control index of its type after
    // the ports made before it. False: the port is not to be created.
    bool InitializePort(const QString& portName, const QList<std::shared_ptr<cPort>>& madeBefore);

    // Rebuilds every protocol slot's list from section [Translate], loading what it names.
    void ReLoadPortTranslations(bool firstLoad);

private:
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
    void ParseTelegrams(const QByteArray& received);
    void HandleModemLine(const QByteArray& line);
    // The port's traffic on the debug monitor, its SIM PIN masked.
    void ShowTraffic(const QByteArray& data, qint16 direction) const;

    PortSettings m_Settings;
    PortInputState m_Input;
    PortSupervisionState m_Supervision;
    PortServiceState m_Service;
    GsmModemState m_Modem;
    MailPortState m_Mail;
    HttpPortState m_Http;

    HeldAnswers m_HeldAnswers;
    // The event store calls back when its next group is on the disk.
    bool m_AnswersWaitForSync = false;
    // Posted decoding runs only while the port still exists.
    std::shared_ptr<int> m_Lifetime = std::make_shared<int>(0);
};
