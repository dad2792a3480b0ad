#pragma once

#include "SendPlan.h"
#include "TobrelSettings.h"

#include "platform/CommPort.h"
#include "platform/Winsock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class TrafficLog;

// The simulator's link to one station: in TCP mode a listening socket
// `Winsock_Connect` and the one accepted connection `Winsock_Data`, in serial mode the port
// `MSComm`. Every telegram, test byte and modem answer leaves through `SendTcp` or `SendCom`,
// and every byte in both directions is logged in the traffic list.
class SimulatorLink : public QObject {
    Q_OBJECT

public:
    explicit SimulatorLink(TrafficLog& traffic, QObject* parent = nullptr);
    ~SimulatorLink() override;

    // TCP mode: listens on the first entry of the list (separated by ",") that is free; the
    // entry as it stood in the list (the first one without its surrounding blanks), or nothing
    // when no entry could be listened on.
    std::optional<QString> Listen(const QString& localPorts);

    // Serial mode (`OpenComPort`): nothing on success, else the text of the failure,
    // "Can't open COM" with the port number and the line settings as read.
    std::optional<QString> OpenComPort(const CommsSettings& comms);
    // `CloseComPort`: closes the serial port when it is open.
    void CloseComPort();

    bool TcpMode() const { return m_tcpMode; }

    // The check boxes of the link test options, read at every send.
    void SetOptions(const LinkOptions& options) { m_options = options; }
    LinkOptions Options() const { return m_options; }

    // `SendTcp`: nothing unless `Winsock_Data` is connected (the data is dropped silently).
    void SendTcp(const QByteArray& data);
    // `SendCom`: the bytes on the serial port.
    void SendCom(const QByteArray& data);
    // `SendTcp` in TCP mode, else `SendCom`.
    void Send(const QByteArray& data);

    Winsock& Winsock_Connect() { return m_listener; }
    Winsock& Winsock_Data() { return m_data; }
    CommPort& MSComm() { return m_comm; }

signals:
    // Bytes that arrived from the station over TCP, after their traffic line.
    void TcpDataArrived(const QByteArray& bytes);

private:
    void Winsock_Connect_ConnectionRequest(long requestID);
    void Winsock_Data_Close();
    void Winsock_Data_Error();
    void Winsock_Data_DataArrival();
    void MSComm_OnComm();
    void ReceiveCom();
    // 100 ms on a monotonic clock, 1 ms at a time, with window events running.
    static void BytePause();

    TrafficLog& m_traffic;
    Winsock m_listener;
    Winsock m_data;
    CommPort m_comm;
    LinkOptions m_options;
    bool m_tcpMode = false;
};
