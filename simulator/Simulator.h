#pragma once

#include "FaultInjection.h"
#include "ModemResponder.h"
#include "SimStore.h"
#include "SimulatorLink.h"
#include "StreamCounter.h"
#include "TelegramBuilder.h"
#include "TelegramFields.h"
#include "TestByteClock.h"
#include "TrafficLog.h"
#include "XmlExchange.h"

#include <QObject>
#include <QString>

// The simulator without its window: the current mode, the builder with its sequence counter,
// `SimStore`, the fault injection, the link with its traffic list and modem responder, the
// XML connection, the stream and the test byte. The window turns clicks into these calls and
// shows what the signals tell; the simulator knows nothing of it.
class Simulator : public QObject {
    Q_OBJECT

public:
    explicit Simulator(QObject* parent = nullptr);
    ~Simulator() override;

    struct StartResult {
        bool Started = false;
        // The listening port text in TCP mode (empty in serial mode).
        QString PortText;
        // Why it could not start: the message to show before the program ends.
        QString Failure;
    };
    // Step 3 of the start: listen in TCP mode, open the serial port otherwise.
    StartResult Start(const CommsSettings& comms);
    // `CloseComPort` at exit.
    void Stop();

    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // The text of `Text_Text`: the originator of the modem's messages.
    void SetOriginatorText(const QString& text) { m_originatorText = text; }
    // [Comms] XMLServer, read once at start.
    void SetXmlServer(const QString& xmlServer) { m_xmlServer = xmlServer; }
    QString XmlServer() const { return m_xmlServer; }
    // The program's random generator (seeded from the clock unless a test gives draws).
    void SetRandomSource(FaultInjection::Draw draw);

    // `Command_Send_Click`: builds one telegram of the current mode, damages it when so set,
    // and sends it.
    void Send(const TelegramFields& fields);
    // `Command_CLIP_Click`: CR LF and the button's caption from its 6th character on.
    void SendClip(const QString& caption);
    // `Command_Enq_Click`: the byte 5.
    void SendEnq();
    // `Command1_Click`: the fixed frame through `SendTcp` in either link mode.
    void SendCommand1();
    // `Timer_Refresh_Timer`'s test byte: a BEL when due in modes 0, 1 and 4.
    void RefreshTick(int intervalMs, bool testMessageTicked);
    // `Timer_Stream_Timer`: the next stream alarm code; Advance after its send.
    QString StreamCode();
    void AdvanceStream() { m_stream.Advance(); }
    // `Command_Reset_Click`.
    void ResetCounters() { m_traffic.ResetCounters(); }

    TrafficLog& Traffic() { return m_traffic; }
    SimulatorLink& Link() { return m_link; }
    XmlExchange& Xml() { return m_xml; }
    SimStore& Store() { return m_store; }
    TelegramBuilder& Builder() { return m_builder; }
    ModemResponder& Modem() { return m_modem; }
    StreamCounter& Stream() { return m_stream; }

signals:
    // A warning of the builder or the links, for the window to show.
    void WarningRaised(const QString& text);
    // Off while mode 5 sends (the whole window waits for the exchange), on again after.
    void InputEnabledChanged(bool enabled);

private:
    void OnTcpData(const QByteArray& bytes);
    void SendXml(const TelegramFields& fields);

    TrafficLog m_traffic;
    SimulatorLink m_link;
    XmlExchange m_xml;
    SimStore m_store;
    ModemResponder m_modem;
    TelegramBuilder m_builder;
    FaultInjection::Draw m_draw;
    FaultInjection m_faults;
    StreamCounter m_stream;
    TestByteClock m_testByte;
    qint16 m_mode = 0;
    QString m_originatorText;
    QString m_xmlServer;
    bool m_xmlRunning = false;
    bool m_modemOverflowLogged = false;
};
