/*
 * Routes the control arrays' events to the ports. Each handler asks m_findPort for the port of the
 * matching type that owns the element's index, and does nothing when there is no such port or
 * element. Received data goes to the port's receive methods. Close events log a line through
 * CloseSocketWithLine, and error events log once per error period and close the socket. A
 * connection request replaces the server port's caller, and a completed send ends XML connections.
 */
#include "ports/port/PortEventHandler.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortTexts.h"
#include "ports/port/cPort.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"

#include <utility>

namespace {

using PortTables::PortType;

void CloseWithLine(const std::shared_ptr<cPort>& port, ControlArray<Winsock>& array, int index, qint32 shutdownHostText,
                   qint32 unexpectedText)
{
    // Both the port and an existing socket are needed; otherwise the event is dropped.
    if (Winsock* socket = array.Existing(index); port && socket)
        port->CloseSocketWithLine(*socket, shutdownHostText, unexpectedText);
}

// The error event of a client or UDP socket: logged once per error period, the socket closed.
void CloseWithError(const std::shared_ptr<cPort>& port, ControlArray<Winsock>& array, int index,
                    const QString& description)
{
    Winsock* socket = array.Existing(index);
    if (!port || !socket)
        return;
    // Logged only outside an error period, so repeated errors give one line until a connect clears
    // the flag.
    if (!port->Supervision().m_WeAreInError)
        WriteSysLog(GetText(PortTexts::SocketError) + " " + port->PortHead() + " " + RemoteOf(*socket) + " (" +
                        description + ")",
                    1);
    socket->Close();
    // Set after the check, so the first error of a period is logged and the later ones are not.
    port->Supervision().m_WeAreInError = true;
}

}  // namespace

PortEventHandler::PortEventHandler(PortFinder findPort) : m_findPort(std::move(findPort)) {}

void PortEventHandler::MSComm_OnComm(int index)
{
    CommPort* control = Channels().MSComm.Existing(index);
    // Only receive events are passed on; all other comm events are dropped.
    if (!control || control->CommEvent() != CommPort::comEvReceive)
        return;
    if (const auto port = m_findPort(qint16(index), PortType::Rs232))
        port->ReceiveMSComm(qint16(index));
}

void PortEventHandler::Winsock_Client_Connect(int index)
{
    const auto port = m_findPort(qint16(index), PortType::TcpClient);
    Winsock* socket = Channels().Winsock_Client.Existing(index);
    if (!port || !socket)
        return;
    WriteSysLog(port->SocketLine(PortTexts::Connected, PortTexts::RemoteHost, *socket) + " (MessageFormat = " +
                    port->Settings().Channel.m_MessageFormatAsText + ")",
                2);
    // A successful connect ends the error period, so the next error is logged again.
    port->Supervision().m_WeAreInError = false;
    port->ServiceState().m_HaventReceivedTestTelegram = false;
}

void PortEventHandler::Winsock_Client_DataArrival(int index)
{
    if (const auto port = m_findPort(qint16(index), PortType::TcpClient))
        port->ReceiveIP(qint16(index));
}

void PortEventHandler::Winsock_Client_Close(int index)
{
    // Client closes use the remote-host texts; the UDP close below uses its own pair.
    CloseWithLine(m_findPort(qint16(index), PortType::TcpClient), Channels().Winsock_Client, index, PortTexts::RemoteHost,
                  PortTexts::UnexpectedClose);
}

void PortEventHandler::Winsock_Client_Error(int index, const QString& description)
{
    CloseWithError(m_findPort(qint16(index), PortType::TcpClient), Channels().Winsock_Client, index, description);
}

void PortEventHandler::Winsock_Server_Connect_ConnectionRequest(int index, long requestID)
{
    // While shutting down, the request is left unaccepted.
    if (State().ShuttingDown)
        return;
    const auto port = m_findPort(qint16(index), PortType::TcpServer);
    if (!port)
        return;
    // One connection at a time: a new caller replaces the current one.
    Winsock* connection = Channels().Winsock_Server.At(index);
    // The old connection is closed first, then the port is told of the new caller, then the
    // request is accepted on the same element.
    connection->Close();
    port->TakeNewCaller();
    connection->Accept(requestID);
}

void PortEventHandler::Winsock_Server_DataArrival(int index)
{
    if (const auto port = m_findPort(qint16(index), PortType::TcpServer))
        port->ReceiveIP(qint16(index));
}

void PortEventHandler::Winsock_Server_SendComplete(int index)
{
    const auto port = m_findPort(qint16(index), PortType::TcpServer);
    if (!port)
        return;
    // The XML formats answer one delivery and end the connection.
    const qint16 format = port->Settings().Channel.m_MessageFormat;
    // Connections of all other formats stay open after a send.
    if (format == MessageFormat::SosAccessXmlMini || format == MessageFormat::AptusXmlMini ||
        format == MessageFormat::SosAccessXmlV4)
        Channels().CloseServerConnection(index);
}

void PortEventHandler::Winsock_UDP_DataArrival(int index)
{
    if (const auto port = m_findPort(qint16(index), PortType::Udp))
        port->ReceiveIP(qint16(index));
}

void PortEventHandler::Winsock_UDP_Close(int index)
{
    CloseWithLine(m_findPort(qint16(index), PortType::Udp), Channels().Winsock_UDP, index, PortTexts::UdpRemoteHost,
                  PortTexts::UdpUnexpectedClose);
}

void PortEventHandler::Winsock_UDP_Error(int index, const QString& description)
{
    CloseWithError(m_findPort(qint16(index), PortType::Udp), Channels().Winsock_UDP, index, description);
}
