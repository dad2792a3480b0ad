#pragma once

#include <QString>

// What the events of the receiver ports' control elements mean to the port that owns the
// element. The control arrays call it; the port registry installs the one that finds the port.
class PortChannelEvents {
public:
    virtual ~PortChannelEvents() = default;

    virtual void MSComm_OnComm(int index) = 0;

    virtual void Winsock_Client_Connect(int index) = 0;
    virtual void Winsock_Client_DataArrival(int index) = 0;
    // Also what ClosePort does to a client port: the close line, then the socket closed.
    virtual void Winsock_Client_Close(int index) = 0;
    virtual void Winsock_Client_Error(int index, const QString& description) = 0;

    virtual void Winsock_Server_Connect_ConnectionRequest(int index, long requestID) = 0;
    virtual void Winsock_Server_DataArrival(int index) = 0;
    virtual void Winsock_Server_SendComplete(int index) = 0;

    virtual void Winsock_UDP_DataArrival(int index) = 0;
    virtual void Winsock_UDP_Close(int index) = 0;
    virtual void Winsock_UDP_Error(int index, const QString& description) = 0;
};
