#pragma once

#include "platform/CommPort.h"
#include "platform/ControlArray.h"
#include "platform/Inet.h"
#include "platform/Winsock.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The control arrays of the receiver ports, elements 0 to 7 per port type, and their events.
// Each event finds the port that owns the element by (port type, index) and hands it on.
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

    void MSComm_OnComm(int index);

    void Winsock_Client_Connect(int index);
    void Winsock_Client_DataArrival(int index);
    // Also what ClosePort does to a client port: the close line, then the socket closed.
    void Winsock_Client_Close(int index);
    void Winsock_Client_Error(int index, const QString& description);

    void Winsock_Server_Connect_ConnectionRequest(int index, long requestID);
    void Winsock_Server_DataArrival(int index);
    void Winsock_Server_Close(int index);
    void Winsock_Server_Error(int index);
    void Winsock_Server_SendComplete(int index);

    void Winsock_UDP_DataArrival(int index);
    void Winsock_UDP_Close(int index);
    void Winsock_UDP_Error(int index, const QString& description);

    void Inet_StateChanged(int index, int state);
};

// The station's control arrays, made at the first use.
PortChannels& Channels();
// Every control closed and dropped, for tests.
void ResetChannels();
