#pragma once

#include "platform/ControlError.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// The socket control: one object that is a TCP client, a TCP listener, an accepted TCP
// connection or a UDP socket, with the control's state numbers and events.
//
// A listener raises ConnectionRequest with a request id for each incoming connection, with
// RemoteHostIP and RemotePort set to the caller; another Winsock takes it with Accept(id)
// inside that handler. A request not accepted by the end of the handler is closed.
//
// UDP: Connect (or Bind) opens the socket on LocalPort (state 1); SendData sends one datagram
// to RemoteHost:RemotePort; each datagram raises its own DataArrival, during which GetData
// gives it and RemoteHostIP names its sender. A datagram not taken in its handler is dropped.
//
// Events that end the connection (CloseEvent: the peer closed; Error: refused, unreachable,
// reset...) leave the socket in state 8 or 9 until the owner calls Close; Close raises no
// event. Operations refused or failed at once (Listen on a port in use, Bind, a send on a
// socket that is not open) return false with ErrorNumber and ErrorDescription set and leave
// the state as it was. States 3 and 5 never occur: Qt has no such step.
// The signals Connect and Close of the control are ConnectEvent and CloseEvent here, since
// the methods have those names.
class Winsock : public QObject {
    Q_OBJECT

public:
    enum SocketProtocol { sckTCPProtocol = 0, sckUDPProtocol = 1 };
    enum SocketState {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };
    // The control's error numbers (those of the platform's sockets, and its own).
    enum SocketErrors {
        sckInvalidOp = 40020,
        sckBadState = 40006,
        sckAddressInUse = 10048,
        sckAddressNotAvailable = 10049,
        sckNetworkUnreachable = 10051,
        sckConnectAborted = 10053,
        sckConnectionReset = 10054,
        sckTimedout = 10060,
        sckConnectionRefused = 10061,
        sckHostNotFound = 11001,
        sckMsgTooBig = 10040,
        sckAccessDenied = 10013,
        sckNoBufferSpace = 10055,
    };

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    int State() const { return m_state; }

    int Protocol() const { return m_protocol; }
    // Only while closed.
    bool SetProtocol(int protocol);

    QString RemoteHost() const { return m_remoteHost; }
    void SetRemoteHost(const QString& host) { m_remoteHost = host; }
    int RemotePort() const { return m_remotePort; }
    void SetRemotePort(int port) { m_remotePort = port; }
    // The port in use while open, else the one set.
    int LocalPort() const;
    void SetLocalPort(int port) { m_localPort = port; }

    // The peer's address (IPv4 in dotted form): the connection's, a requester's during
    // ConnectionRequest, a datagram's sender during its DataArrival.
    QString RemoteHostIP() const { return m_remoteHostIP; }
    // The own end's address while connected, else this machine's first non-loopback IPv4.
    QString LocalIP() const;
    // UDP: whether the current datagram came from an address of RemoteHost.
    bool DatagramFromRemoteHost();

    long BytesReceived() const;
    // TCP: received bytes held for GetData at most (0: no limit). Past it the network holds
    // back the rest, and so the peer.
    void SetReadBufferSize(qint64 bytes);
    // TCP: bytes handed to SendData that have not left for the peer yet.
    qint64 BytesToWrite() const;

    bool Connect();
    bool Listen();
    // Sets LocalPort and the address to take it on (empty: any). UDP binds at once.
    bool Bind(int port, const QString& address);
    bool Accept(long requestID);
    // Closes every connection request not yet accepted.
    static void DropConnectionRequests();
    bool SendData(const QByteArray& bytes);
    // TCP: what SendData holds goes to the network now rather than on the next pass of the
    // event loop, as far as the network takes it without waiting.
    void Flush();
    QByteArray GetData();
    void Close();
    // Close that drops what has not been sent yet, without a Close event.
    void Abort();

    int ErrorNumber() const { return m_error.Number; }
    QString ErrorDescription() const { return m_error.Description; }

signals:
    // The control's Connect event: a connection made by Connect is up.
    void ConnectEvent();
    void ConnectionRequest(long requestID);
    void DataArrival(long bytesTotal);
    // The control's Close event: the peer closed the connection.
    void CloseEvent();
    void Error(int number, const QString& description);
    void SendComplete();
    // TCP: some of what SendData holds has left for the peer: the peer is taking it.
    void SendProgress();

private:
    void AttachSocket(QTcpSocket* socket);
    void ReleaseSocket();
    void OnNewConnection();
    void OnSocketStateChanged();
    void OnSocketReadyRead();
    void OnSocketDisconnected();
    void OnSocketError();
    void OnBytesWritten();
    void OnDatagramsReady();
    bool BindUdp(const QHostAddress& address);
    QList<QHostAddress> RemoteHostAddresses();

    int m_state = sckClosed;
    int m_protocol = sckTCPProtocol;
    QString m_remoteHost;
    int m_remotePort = 0;
    int m_localPort = 0;
    qint64 m_readBufferSize = 0;
    QHostAddress m_bindAddress = QHostAddress::Any;
    QString m_remoteHostIP;

    QPointer<QTcpSocket> m_socket;
    QTcpServer* m_server = nullptr;
    QUdpSocket* m_udp = nullptr;

    struct Datagram {
        QByteArray Data;
        QHostAddress Sender;
    };
    QList<Datagram> m_datagrams;
    std::optional<Datagram> m_currentDatagram;

    std::optional<QString> m_resolvedHost;
    QList<QHostAddress> m_resolvedAddresses;

    // Counts Closes: an event queued before a Close is dropped.
    quint64 m_generation = 0;
    bool m_sendingDatagram = false;
    ControlError m_error;
};
