#pragma once

#include "ports/port/PortChannelEvents.h"

#include "platform/CommPort.h"
#include "platform/ControlArray.h"
#include "platform/Inet.h"
#include "platform/Winsock.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The control arrays of the receiver ports, elements 0 to 7 per port type. Each element's
// events go to the installed PortChannelEvents, which finds the port that owns the element.
class PortChannels {
public:
    PortChannels();
    PortChannels(const PortChannels&) = delete;
    PortChannels& operator=(const PortChannels&) = delete;

    ControlArray<CommPort> MSComm;
    ControlArray<Winsock> Winsock_Client;
    // A server port listens on its Winsock_Server_Connect element and holds its one
    // connection in the Winsock_Server element of the same index.
    ControlArray<Winsock> Winsock_Server_Connect;
    ControlArray<Winsock> Winsock_Server;
    ControlArray<Winsock> Winsock_UDP;
    ControlArray<::Inet> Inet;
    // The last state 11 (request failed) or 12 (response complete) of each Inet element.
    std::array<qint16, 8> InetStates{};

    // A server port's connection ends with its close or error event, and after an XML answer.
    void CloseServerConnection(int index);
    void Inet_StateChanged(int index, int state);
};

// The station's control arrays, made at the first use.
PortChannels& Channels();
// Every control closed and dropped, for tests.
void ResetChannels();

// "host:port" of a socket, as the ports' lines show its peer.
inline QString RemoteOf(const Winsock& socket)
{
    return socket.RemoteHost() + ":" + QString::number(socket.RemotePort());
}

// Where the elements' events go; the port registry installs its handler once.
void InstallPortChannelEvents(PortChannelEvents* events);
// Nothing before the handler is installed.
PortChannelEvents* PortEvents();
