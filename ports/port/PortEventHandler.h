/*
 * Declares a PortChannelEvents implementation that keeps no ports of its own: for each serial or
 * socket event it asks the finder it was built with for the owning port. The finder is called as
 * (index, portType), so the registry alone decides which port answers an element.
 */
#pragma once

#include "ports/port/PortChannelEvents.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class cPort;

// Each control event handed to the port that owns the element, found by (port type, index).
class PortEventHandler : public PortChannelEvents {
public:
    using PortFinder = std::function<std::shared_ptr<cPort>(qint16 index, qint16 portType)>;

    // findPort is kept for the handler's whole life; the registry passes FindPortByCommIndex.
    explicit PortEventHandler(PortFinder findPort);

    void MSComm_OnComm(int index) override;
    void Winsock_Client_Connect(int index) override;
    void Winsock_Client_DataArrival(int index) override;
    void Winsock_Client_Close(int index) override;
    void Winsock_Client_Error(int index, const QString& description) override;
    // requestID is passed along with the server element's index.
    void Winsock_Server_Connect_ConnectionRequest(int index, long requestID) override;
    void Winsock_Server_DataArrival(int index) override;
    void Winsock_Server_SendComplete(int index) override;
    void Winsock_UDP_DataArrival(int index) override;
    void Winsock_UDP_Close(int index) override;
    void Winsock_UDP_Error(int index, const QString& description) override;

private:
    PortFinder m_findPort;
};
