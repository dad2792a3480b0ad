/*
 * Builds the socket control on Qt: one object drives a QTcpSocket, a QTcpServer or a QUdpSocket
 * and turns their signals into the control's state numbers and events. Each command checks m_state
 * first and records its outcome in m_error, while the slots move m_state as the Qt socket changes.
 * Incoming TCP connections wait in a process-wide table, keyed by request id, until a Winsock
 * takes one with Accept. Close and the destructor bump m_generation, so queued or nested work
 * begun earlier stops. Received datagrams are queued and raised one at a time through
 * m_currentDatagram.
 */
#include "platform/Winsock.h"

#include <QHash>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Incoming connections between ConnectionRequest and Accept, by request id.
QHash<long, QPointer<QTcpSocket>>& PendingRequests()
{
    // The table is shared by every Winsock in the process, which is what lets one object accept a
    // request raised by another's listener.
    static QHash<long, QPointer<QTcpSocket>> requests;
    return requests;
}

long NextRequestID()
{
    static long last = 0;
    return ++last;
}

// A dual-stack socket reports IPv4 peers as "::ffff:a.b.c.d"; the station compares dotted text.
QString AddressText(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

int ErrorNumberOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return Winsock::sckConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError: return Winsock::sckConnectionReset;
    case QAbstractSocket::HostNotFoundError: return Winsock::sckHostNotFound;
    case QAbstractSocket::SocketAccessError: return Winsock::sckAccessDenied;
    case QAbstractSocket::SocketResourceError: return Winsock::sckNoBufferSpace;
    case QAbstractSocket::SocketTimeoutError: return Winsock::sckTimedout;
    case QAbstractSocket::DatagramTooLargeError: return Winsock::sckMsgTooBig;
    case QAbstractSocket::NetworkError: return Winsock::sckNetworkUnreachable;
    case QAbstractSocket::AddressInUseError: return Winsock::sckAddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError: return Winsock::sckAddressNotAvailable;
    // Any Qt error with no counterpart here, UnknownSocketError among them, is reported as a
    // connection aborted.
    default: return Winsock::sckConnectAborted;
    }
}

const QString InvalidOperation = QStringLiteral("Invalid operation at current state");
const QString WrongState = QStringLiteral("Wrong protocol or connection state for the requested transaction or request");

}  // namespace

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock()
{
    ++m_generation;
    ReleaseSocket();
    // The server and UDP socket are children and are destroyed with this object; cutting their
    // signals keeps them from calling into a Winsock that is being destroyed.
    if (m_server)
        disconnect(m_server, nullptr, this, nullptr);
    if (m_udp)
        disconnect(m_udp, nullptr, this, nullptr);
}

bool Winsock::SetProtocol(int protocol)
{
    if (m_state != sckClosed)
        return m_error.Fail(sckInvalidOp, InvalidOperation);
    if (protocol != sckTCPProtocol && protocol != sckUDPProtocol)
        return m_error.Fail(sckInvalidOp, QStringLiteral("Invalid protocol"));
    m_protocol = protocol;
    return m_error.Succeed();
}

int Winsock::LocalPort() const
{
    // A listener comes first because it reports the port it really took, which differs from
    // m_localPort when port 0 asked for any free port.
    if (m_server)
        return m_server->serverPort();
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return m_socket->localPort();
    if (m_udp)
        return m_udp->localPort();
    return m_localPort;
}

QString Winsock::LocalIP() const
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return AddressText(m_socket->localAddress());
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

long Winsock::BytesReceived() const
{
    // For UDP this is the size of the datagram being raised; it is 0 outside its DataArrival, and
    // after GetData has taken it.
    if (m_protocol == sckUDPProtocol)
        return m_currentDatagram ? m_currentDatagram->Data.size() : 0;
    return m_socket ? static_cast<long>(m_socket->bytesAvailable()) : 0;
}

QList<QHostAddress> Winsock::RemoteHostAddresses()
{
    // Once per host and open period: a name that does not resolve must not cost a blocking
    // look-up for every datagram.
    if (!m_resolvedHost || *m_resolvedHost != m_remoteHost) {
        m_resolvedHost = m_remoteHost;
        // A literal address is used as it stands; only names go through the blocking
        // QHostInfo::fromName. An empty result is cached too, so later sends fail at once until
        // RemoteHost changes or Close resets m_resolvedHost.
        const QHostAddress literal(m_remoteHost);
        m_resolvedAddresses = literal.isNull() ? QHostInfo::fromName(m_remoteHost).addresses()
                                               : QList<QHostAddress>{literal};
        // IPv4 first: the receivers on the other end are IPv4 devices.
        std::stable_partition(m_resolvedAddresses.begin(), m_resolvedAddresses.end(),
                              [](const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv4Protocol; });
    }
    return m_resolvedAddresses;
}

bool Winsock::DatagramFromRemoteHost()
{
    if (!m_currentDatagram)
        return false;
    // Both sides go through AddressText, so a mapped IPv4 sender matches a plain IPv4 entry.
    const QString sender = AddressText(m_currentDatagram->Sender);
    for (const QHostAddress& address : RemoteHostAddresses()) {
        if (AddressText(address) == sender)
            return true;
    }
    return false;
}

void Winsock::SetReadBufferSize(qint64 bytes)
{
    m_readBufferSize = bytes;
    if (m_socket)
        m_socket->setReadBufferSize(bytes);
}

void Winsock::AttachSocket(QTcpSocket* socket)
{
    m_socket = socket;
    // Accepted sockets arrive as children of the listener's QTcpServer; re-parenting keeps them
    // alive after that server is deleted.
    socket->setParent(this);
    socket->setReadBufferSize(m_readBufferSize);
    connect(socket, &QAbstractSocket::stateChanged, this, &Winsock::OnSocketStateChanged);
    connect(socket, &QIODevice::readyRead, this, &Winsock::OnSocketReadyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &Winsock::OnSocketDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &Winsock::OnSocketError);
    connect(socket, &QIODevice::bytesWritten, this, &Winsock::OnBytesWritten);
}

void Winsock::ReleaseSocket()
{
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    // m_socket is cleared and the socket's signals are cut before disconnectFromHost, so the close
    // this starts raises no CloseEvent or Error on this object.
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    // Lives on its own until what was sent has left, as a closed control's data did.
    socket->setParent(nullptr);
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    // The socket owns the timer, so the timer is dropped if the socket is deleted first; otherwise
    // the connection is aborted after 30 seconds.
    QTimer::singleShot(30000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
    // A socket that never connected emits no disconnected signal, so it is deleted here; a second
    // deleteLater from the signal does no harm.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

bool Winsock::Connect()
{
    if (m_protocol == sckUDPProtocol) {
        if (m_state == sckOpen)
            return m_error.Succeed();
        if (m_state != sckClosed)
            return m_error.Fail(sckInvalidOp, InvalidOperation);
        // UDP Connect only opens the socket on the bind address and LocalPort; no peer is fixed,
        // and each SendData resolves RemoteHost.
        return BindUdp(m_bindAddress);
    }
    if (m_state != sckClosed)
        return m_error.Fail(sckInvalidOp, InvalidOperation);
    m_remoteHostIP.clear();
    AttachSocket(new QTcpSocket(this));
    // Connect returns success at once; OnSocketStateChanged then moves the state through 6 to 7,
    // and a failure arrives later as Error, not as a false return.
    m_state = sckResolvingHost;
    m_socket->connectToHost(m_remoteHost, static_cast<quint16>(m_remotePort));
    return m_error.Succeed();
}

bool Winsock::Listen()
{
    if (m_protocol != sckTCPProtocol || m_state != sckClosed)
        return m_error.Fail(sckInvalidOp, InvalidOperation);
    auto* server = new QTcpServer(this);
    // On failure the server is deleted and the state stays closed, so Listen can be tried again on
    // another port.
    if (!server->listen(m_bindAddress, static_cast<quint16>(m_localPort))) {
        m_error.Fail(ErrorNumberOf(server->serverError()), server->errorString());
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QTcpServer::newConnection, this, &Winsock::OnNewConnection);
    m_state = sckListening;
    return m_error.Succeed();
}

bool Winsock::Bind(int port, const QString& address)
{
    if (m_state != sckClosed)
        return m_error.Fail(sckInvalidOp, InvalidOperation);
    QHostAddress bindAddress = QHostAddress::Any;
    // Only text that parses as an address is accepted; a host name fails here with
    // sckAddressNotAvailable.
    if (!address.trimmed().isEmpty() && !bindAddress.setAddress(address.trimmed()))
        return m_error.Fail(sckAddressNotAvailable, QStringLiteral("Address not available: %1").arg(address));
    m_localPort = port;
    m_bindAddress = bindAddress;
    if (m_protocol == sckUDPProtocol)
        return BindUdp(m_bindAddress);
    // TCP only records the port and address, for Listen to use.
    return m_error.Succeed();
}

bool Winsock::BindUdp(const QHostAddress& address)
{
    auto* udp = new QUdpSocket(this);
    // Not shared: a second socket on a port in use must fail, as the station's peers expect.
    if (!udp->bind(address, static_cast<quint16>(m_localPort), QAbstractSocket::DontShareAddress)) {
        m_error.Fail(ErrorNumberOf(udp->error()), udp->errorString());
        delete udp;
        return false;
    }
    m_udp = udp;
    connect(m_udp, &QIODevice::readyRead, this, &Winsock::OnDatagramsReady);
    connect(m_udp, &QAbstractSocket::errorOccurred, this, &Winsock::OnSocketError);
    m_state = sckOpen;
    return m_error.Succeed();
}

void Winsock::DropConnectionRequests()
{
    // Entries may already be null, for example when the socket was deleted with its server.
    for (const QPointer<QTcpSocket>& socket : std::as_const(PendingRequests())) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    PendingRequests().clear();
}

bool Winsock::Accept(long requestID)
{
    if (m_protocol != sckTCPProtocol || m_state != sckClosed)
        return m_error.Fail(sckInvalidOp, InvalidOperation);
    // take removes the entry, which tells OnNewConnection, after the handler returns, that the
    // request was accepted.
    QPointer<QTcpSocket> socket = PendingRequests().take(requestID);
    if (!socket)
        return m_error.Fail(sckInvalidOp, QStringLiteral("No connection request %1").arg(requestID));

    AttachSocket(socket);
    m_state = sckConnected;
    m_remoteHostIP = AddressText(socket->peerAddress());
    m_remotePort = socket->peerPort();
    // What happened before the accept (data, the peer's close) comes as events now.
    const quint64 generation = m_generation;
    // The call is queued so these events fire after the ConnectionRequest handler returns. The
    // generation check drops them if this object was closed in between, and the second check
    // covers a DataArrival handler that closed it.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != m_generation || !m_socket)
                return;
            if (m_socket->bytesAvailable() > 0)
                OnSocketReadyRead();
            if (generation == m_generation && m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
                OnSocketDisconnected();
        },
        Qt::QueuedConnection);
    return m_error.Succeed();
}

bool Winsock::SendData(const QByteArray& bytes)
{
    if (m_protocol == sckUDPProtocol) {
        if (m_state != sckOpen || !m_udp)
            return m_error.Fail(sckBadState, WrongState);
        const QList<QHostAddress> targets = RemoteHostAddresses();
        if (targets.isEmpty())
            return m_error.Fail(sckHostNotFound, QStringLiteral("Host not found: %1").arg(m_remoteHost));
        // The flag lets OnSocketError ignore an error signalled during this write, because the
        // failure is returned here instead.
        m_sendingDatagram = true;
        // Only the first address, an IPv4 one when the name has any, gets the datagram.
        const qint64 written = m_udp->writeDatagram(bytes, targets.first(), static_cast<quint16>(m_remotePort));
        m_sendingDatagram = false;
        if (written != bytes.size())
            return m_error.Fail(ErrorNumberOf(m_udp->error()), m_udp->errorString());
        return m_error.Succeed();
    }
    if (m_state != sckConnected || !m_socket)
        return m_error.Fail(sckBadState, WrongState);
    // write only queues the bytes; a short count means Qt refused them, not that the peer is slow.
    // Delivery shows up later in SendProgress and SendComplete.
    if (m_socket->write(bytes) != bytes.size())
        return m_error.Fail(ErrorNumberOf(m_socket->error()), m_socket->errorString());
    return m_error.Succeed();
}

void Winsock::Flush()
{
    if (m_socket)
        m_socket->flush();
}

QByteArray Winsock::GetData()
{
    if (m_protocol == sckUDPProtocol) {
        if (!m_currentDatagram)
            return {};
        // The data is copied out and then cleared, so a second GetData in the same event gives
        // nothing and BytesReceived drops to 0.
        const QByteArray data = m_currentDatagram->Data;
        m_currentDatagram->Data.clear();
        return data;
    }
    return m_socket ? m_socket->readAll() : QByteArray();
}

qint64 Winsock::BytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

void Winsock::Abort()
{
    if (m_socket) {
        // Signals are cut first, so abort raises neither CloseEvent nor Error; ReleaseSocket then
        // finds the socket unconnected and deletes it.
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
    }
    Close();
}

void Winsock::Close()
{
    ++m_generation;
    ReleaseSocket();
    if (m_server) {
        disconnect(m_server, nullptr, this, nullptr);
        m_server->close();
        // Later: a request being handled may still be accepted from it.
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (m_udp) {
        disconnect(m_udp, nullptr, this, nullptr);
        m_udp->close();
        m_udp->deleteLater();
        m_udp = nullptr;
    }
    // Queued datagrams are dropped, including those that a nested handler had not reached yet.
    m_datagrams.clear();
    m_currentDatagram.reset();
    m_resolvedHost.reset();
    // The bind address goes back to any, while LocalPort keeps its value for the next open.
    m_bindAddress = QHostAddress::Any;
    m_state = sckClosed;
}

void Winsock::OnNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        const long requestID = NextRequestID();
        PendingRequests().insert(requestID, socket);
        // These are set before the emit so the handler can read the caller's address and port;
        // afterwards they still hold the last caller's values.
        m_remoteHostIP = AddressText(socket->peerAddress());
        m_remotePort = socket->peerPort();
        emit ConnectionRequest(requestID);
        // Not accepted: the caller sees its connection closed at once.
        const QPointer<QTcpSocket> left = PendingRequests().take(requestID);
        if (left) {
            left->abort();
            left->deleteLater();
        }
    }
}

void Winsock::OnSocketStateChanged()
{
    if (!m_socket)
        return;
    switch (m_socket->state()) {
    // ClosingState and UnconnectedState are left to the disconnect and error slots.
    case QAbstractSocket::HostLookupState: m_state = sckResolvingHost; break;
    case QAbstractSocket::ConnectingState: m_state = sckConnecting; break;
    case QAbstractSocket::ConnectedState:
        // The check raises ConnectEvent once per connection, and never for an accepted socket,
        // which starts in state 7.
        if (m_state != sckConnected) {
            m_state = sckConnected;
            m_remoteHostIP = AddressText(m_socket->peerAddress());
            emit ConnectEvent();
        }
        break;
    default: break;
    }
}

void Winsock::OnSocketReadyRead()
{
    if (m_socket && m_socket->bytesAvailable() > 0)
        emit DataArrival(static_cast<long>(m_socket->bytesAvailable()));
}

void Winsock::OnSocketDisconnected()
{
    // Only a connected socket raises CloseEvent. The move to state 8 makes a later disconnected
    // signal or RemoteHostClosedError do nothing.
    if (m_state != sckConnected)
        return;
    m_state = sckClosing;
    emit CloseEvent();
}

void Winsock::OnSocketError()
{
    // This slot serves both the TCP and the UDP socket, so the source is found through sender().
    auto* device = qobject_cast<QAbstractSocket*>(sender());
    if (!device)
        return;
    const QAbstractSocket::SocketError error = device->error();
    // The peer's close is the Close event, whichever of the two signals comes first.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        OnSocketDisconnected();
        return;
    }
    // A failed send on UDP is the send's own result, not a broken socket.
    if (device == m_udp && m_sendingDatagram)
        return;
    // In states 8, 9 and 0 further errors are ignored, so Error fires at most once until Close.
    if (m_state == sckClosing || m_state == sckError || m_state == sckClosed)
        return;
    m_state = sckError;
    emit Error(ErrorNumberOf(error), device->errorString());
}

void Winsock::OnBytesWritten()
{
    emit SendProgress();
    // SendComplete fires only when Qt's write buffer has emptied, so several SendProgress events
    // may come before a single SendComplete.
    if (m_socket && m_socket->bytesToWrite() == 0)
        emit SendComplete();
}

void Winsock::OnDatagramsReady()
{
    while (m_udp && m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        // An invalid datagram ends the loop; whatever is still pending waits for the next
        // readyRead.
        if (!datagram.isValid())
            break;
        m_datagrams.append({datagram.data(), datagram.senderAddress()});
    }
    // One event per datagram. A handler that waits may take later datagrams in nested
    // events; each is taken from the front, so the order holds.
    const quint64 generation = m_generation;
    // The generation check stops the loop if a handler closed this object, even if it reopened it.
    while (!m_datagrams.isEmpty() && generation == m_generation) {
        m_currentDatagram = m_datagrams.takeFirst();
        m_remoteHostIP = AddressText(m_currentDatagram->Sender);
        emit DataArrival(static_cast<long>(m_currentDatagram->Data.size()));
        // The reset after each event means a datagram not taken in its handler is gone.
        m_currentDatagram.reset();
    }
}
