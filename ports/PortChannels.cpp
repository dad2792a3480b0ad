/*
 * Owns the station's single set of receiver-port control arrays and routes each element's events
 * to the port that owns it. The constructor gives each array a setup function that connects a new
 * element's signals to the matching handler with the element's index; each handler looks the port
 * up by that index and the port type and returns quietly when the port or the element is absent.
 * Client and UDP sockets log their close and error, server sockets close silently, and Inet
 * elements record only two states. Channels() builds the instance on first use and a station reset
 * destroys it.
 */
#include "ports/PortChannels.h"
#include "core/settings/StationReset.h"

#include "ports/MessageFormat.h"
#include "ports/PortRegistry.h"
#include "ports/PortTexts.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"

#include <memory>

namespace {

using PortTables::PortType;

// Holds the one instance; empty until Channels() first runs and again after ResetChannels().
std::unique_ptr<PortChannels>& Instance()
{
    static std::unique_ptr<PortChannels> channels;
    return channels;
}

QString Remote(const Winsock& socket)
{
    return socket.RemoteHost() + ":" + QString::number(socket.RemotePort());
}

// "<text> <port head> <text> host:port", the shape of the socket lines.
QString SocketLine(qint32 before, const cPort& port, qint32 after, const Winsock& socket)
{
    return GetText(before) + " " + port.PortHead() + " " + GetText(after) + " " + Remote(socket);
}

// The close event of a client or UDP socket: the shutdown line or the unexpected one, then
// the socket closed.
void CloseWithLine(ControlArray<Winsock>& array, int index, qint16 portType, qint32 shutdownHostText,
                   qint32 unexpectedText)
{
    // The element index doubles as the port's comm index under the given port type.
    const auto port = FindPortByCommIndex(qint16(index), portType);
    Winsock* socket = array.Existing(index);
    if (!port || !socket)
        return;
    // During shutdown the close is expected and logged at a different level from an unexpected
    // close, which also gets the closed text appended.
    if (State().ShuttingDown)
        WriteSysLog(SocketLine(PortTexts::ShutdownClose, *port, shutdownHostText, *socket), 2);
    else
        WriteSysLog(SocketLine(unexpectedText, *port, PortTexts::ToRemoteHost, *socket) + " " + GetText(PortTexts::Closed), 1);
    // The socket is closed in both cases, after its line is written.
    socket->Close();
}

// The error event of a client or UDP socket: logged once per error period, the socket closed.
void CloseWithError(ControlArray<Winsock>& array, int index, qint16 portType, const QString& description)
{
    const auto port = FindPortByCommIndex(qint16(index), portType);
    Winsock* socket = array.Existing(index);
    if (!port || !socket)
        return;
    // m_WeAreInError suppresses repeats: only the first error after the flag was cleared is
    // logged, and in this file Winsock_Client_Connect is what clears it.
    if (!port->m_WeAreInError)
        WriteSysLog(GetText(PortTexts::SocketError) + " " + port->PortHead() + " " + Remote(*socket) + " (" +
                        description + ")",
                    1);
    socket->Close();
    // Set after closing, so every later error on this port skips the log line until the flag is
    // cleared.
    port->m_WeAreInError = true;
}

void CloseElement(ControlArray<Winsock>& array, int index)
{
    // A missing element is skipped, so an event for it does nothing.
    if (Winsock* socket = array.Existing(index))
        socket->Close();
}

}  // namespace

// Each array gets a function run for every element it makes, wiring that element's signals to the
// handler for its index. The element is the connection's context object, so its connections go
// when it is destroyed.
PortChannels::PortChannels()
    : MSComm([this](int index, CommPort& port) {
          // Only OnComm is connected; the handler itself filters for receive events.
          QObject::connect(&port, &CommPort::OnComm, &port, [this, index] { MSComm_OnComm(index); });
      }),
      Winsock_Client([this](int index, Winsock& socket) {
          QObject::connect(&socket, &Winsock::ConnectEvent, &socket, [this, index] { Winsock_Client_Connect(index); });
          QObject::connect(&socket, &Winsock::DataArrival, &socket, [this, index] { Winsock_Client_DataArrival(index); });
          QObject::connect(&socket, &Winsock::CloseEvent, &socket, [this, index] { Winsock_Client_Close(index); });
          // The error code argument is dropped; only the description reaches the log.
          QObject::connect(&socket, &Winsock::Error, &socket,
                           [this, index](int, const QString& description) { Winsock_Client_Error(index, description); });
      }),
      Winsock_Server_Connect([this](int index, Winsock& socket) {
          // The listening element only takes connection requests; data and closes arrive on the
          // Winsock_Server element of the same index.
          QObject::connect(&socket, &Winsock::ConnectionRequest, &socket,
                           [this, index](long requestID) { Winsock_Server_Connect_ConnectionRequest(index, requestID); });
      }),
      Winsock_Server([this](int index, Winsock& socket) {
          QObject::connect(&socket, &Winsock::DataArrival, &socket, [this, index] { Winsock_Server_DataArrival(index); });
          QObject::connect(&socket, &Winsock::CloseEvent, &socket, [this, index] { Winsock_Server_Close(index); });
          // Server errors drop both signal arguments and close without a log line.
          QObject::connect(&socket, &Winsock::Error, &socket, [this, index] { Winsock_Server_Error(index); });
          QObject::connect(&socket, &Winsock::SendComplete, &socket, [this, index] { Winsock_Server_SendComplete(index); });
      }),
      Winsock_UDP([this](int index, Winsock& socket) {
          // Set when the element is made, before any signal is connected, so every UDP element
          // works in UDP mode from the start.
          socket.SetProtocol(Winsock::sckUDPProtocol);
          QObject::connect(&socket, &Winsock::DataArrival, &socket, [this, index] { Winsock_UDP_DataArrival(index); });
          QObject::connect(&socket, &Winsock::CloseEvent, &socket, [this, index] { Winsock_UDP_Close(index); });
          QObject::connect(&socket, &Winsock::Error, &socket,
                           [this, index](int, const QString& description) { Winsock_UDP_Error(index, description); });
      }),
      Inet([this](int index, ::Inet& element) {
          QObject::connect(&element, &::Inet::StateChanged, &element, [this, index](int state) { Inet_StateChanged(index, state); });
      })
{
}

void PortChannels::MSComm_OnComm(int index)
{
    CommPort* control = MSComm.Existing(index);
    // Any comm event other than receive is ignored, as is an element not made.
    if (!control || control->CommEvent() != CommPort::comEvReceive)
        return;
    if (const auto port = FindPortByCommIndex(qint16(index), PortType::Rs232))
        port->ReceiveMSComm(qint16(index));
}

void PortChannels::Winsock_Client_Connect(int index)
{
    const auto port = FindPortByCommIndex(qint16(index), PortType::TcpClient);
    Winsock* socket = Winsock_Client.Existing(index);
    if (!port || !socket)
        return;
    WriteSysLog(SocketLine(PortTexts::Connected, *port, PortTexts::RemoteHost, *socket) + " (MessageFormat = " +
                    port->m_MessageFormatAsText + ")",
                2);
    // A successful connect ends the error period, so the next socket error is logged again, and
    // clears the port's no-test-telegram flag.
    port->m_WeAreInError = false;
    port->m_HaventReceivedTestTelegram = false;
}

void PortChannels::Winsock_Client_DataArrival(int index)
{
    if (const auto port = FindPortByCommIndex(qint16(index), PortType::TcpClient))
        port->ReceiveIP(qint16(index));
}

void PortChannels::Winsock_Client_Close(int index)
{
    CloseWithLine(Winsock_Client, index, PortType::TcpClient, PortTexts::RemoteHost, PortTexts::UnexpectedClose);
}

void PortChannels::Winsock_Client_Error(int index, const QString& description)
{
    CloseWithError(Winsock_Client, index, PortType::TcpClient, description);
}

void PortChannels::Winsock_Server_Connect_ConnectionRequest(int index, long requestID)
{
    // Requests during shutdown are left unaccepted.
    if (State().ShuttingDown)
        return;
    const auto port = FindPortByCommIndex(qint16(index), PortType::TcpServer);
    if (!port)
        return;
    // One connection at a time: a new caller replaces the current one.
    Winsock* connection = Winsock_Server.At(index);
    // Close, then TakeNewCaller, then Accept: the previous caller's connection ends and the port
    // is told of the new caller before the request is accepted on the same element.
    connection->Close();
    port->TakeNewCaller();
    connection->Accept(requestID);
}

void PortChannels::Winsock_Server_DataArrival(int index)
{
    if (const auto port = FindPortByCommIndex(qint16(index), PortType::TcpServer))
        port->ReceiveIP(qint16(index));
}

void PortChannels::Winsock_Server_Close(int index)
{
    // Server sockets close without a log line, unlike client and UDP sockets.
    CloseElement(Winsock_Server, index);
}

void PortChannels::Winsock_Server_Error(int index)
{
    CloseElement(Winsock_Server, index);
}

void PortChannels::Winsock_Server_SendComplete(int index)
{
    // After a send completes, ports of the three XML formats close the connection; every other
    // format keeps it open.
    const auto port = FindPortByCommIndex(qint16(index), PortType::TcpServer);
    // The XML formats answer one delivery and end the connection.
    if (port && (port->m_MessageFormat == MessageFormat::SosAccessXmlMini || port->m_MessageFormat == MessageFormat::AptusXmlMini ||
                 port->m_MessageFormat == MessageFormat::SosAccessXmlV4))
        CloseElement(Winsock_Server, index);
}

void PortChannels::Winsock_UDP_DataArrival(int index)
{
    if (const auto port = FindPortByCommIndex(qint16(index), PortType::Udp))
        port->ReceiveIP(qint16(index));
}

void PortChannels::Winsock_UDP_Close(int index)
{
    CloseWithLine(Winsock_UDP, index, PortType::Udp, PortTexts::UdpRemoteHost, PortTexts::UdpUnexpectedClose);
}

void PortChannels::Winsock_UDP_Error(int index, const QString& description)
{
    CloseWithError(Winsock_UDP, index, PortType::Udp, description);
}

void PortChannels::Inet_StateChanged(int index, int state)
{
    // Out-of-range indexes and every other state are ignored, so a slot keeps the last 11 or 12 it
    // saw; slots start at 0.
    if (index >= 0 && index < int(InetStates.size()) && (state == 11 || state == 12))
        InetStates[index] = qint16(state);
}

PortChannels& Channels()
{
    // Built lazily on the first call; later calls return the same object.
    if (!Instance())
        Instance() = std::make_unique<PortChannels>();
    return *Instance();
}

void ResetChannels()
{
    // Destroys the arrays and their elements; the next Channels() call builds a fresh set with new
    // connections.
    Instance().reset();
}

namespace {
// Constructed at static initialisation, this hands ResetChannels to the station reset.
const StateResetRegistration resetChannelsRegistration(&ResetChannels);
}  // namespace
