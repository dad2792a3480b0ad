/*
 * Holds the station's single PortChannels, which Channels makes on first use and ResetChannels
 * drops; the drop is also registered with the station reset. The constructor gives each control
 * array a function that takes an element and its index and connects that element's signals. Most
 * signals are passed, with the index, to whatever PortChannelEvents is installed at the moment
 * they fire. A server connection's close and error events, and Inet state changes, are handled
 * here without the installed handler.
 */
#include "ports/port/PortChannels.h"

#include "core/settings/StationReset.h"

#include <memory>

namespace {

std::unique_ptr<PortChannels>& Instance()
{
    // Kept in a unique_ptr so that ResetChannels can drop it and a later Channels call can make a
    // fresh one.
    static std::unique_ptr<PortChannels> channels;
    return channels;
}

PortChannelEvents*& InstalledEvents()
{
    // Starts null; until InstallPortChannelEvents runs, events go nowhere.
    static PortChannelEvents* events = nullptr;
    return events;
}

// Only tests of the bare controls see events before the ports' handler is installed; those go nowhere.
template <typename Call>
auto ToPorts(Call call)
{
    // The handler is looked up each time the signal fires, so a handler installed after an element
    // was connected still gets its events.
    return [call] {
        if (PortChannelEvents* events = InstalledEvents())
            call(*events);
    };
}

}  // namespace

PortChannels::PortChannels()
    : MSComm([](int index, CommPort& port) {
          // With the element as the context object, Qt drops the connection when the element is
          // destroyed.
          QObject::connect(&port, &CommPort::OnComm, &port, ToPorts([index](PortChannelEvents& e) { e.MSComm_OnComm(index); }));
      }),
      Winsock_Client([](int index, Winsock& socket) {
          QObject::connect(&socket, &Winsock::ConnectEvent, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_Client_Connect(index); }));
          QObject::connect(&socket, &Winsock::DataArrival, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_Client_DataArrival(index); }));
          QObject::connect(&socket, &Winsock::CloseEvent, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_Client_Close(index); }));
          // The error code is ignored and only the description is passed on; the wrapper built by
          // ToPorts is called at once.
          QObject::connect(&socket, &Winsock::Error, &socket, [index](int, const QString& description) {
              ToPorts([index, description](PortChannelEvents& e) { e.Winsock_Client_Error(index, description); })();
          });
      }),
      Winsock_Server_Connect([](int index, Winsock& socket) {
          // The request ID must be passed on, because the handler accepts the connection with it.
          QObject::connect(&socket, &Winsock::ConnectionRequest, &socket, [index](long requestID) {
              ToPorts([index, requestID](PortChannelEvents& e) { e.Winsock_Server_Connect_ConnectionRequest(index, requestID); })();
          });
      }),
      Winsock_Server([this](int index, Winsock& socket) {
          QObject::connect(&socket, &Winsock::DataArrival, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_Server_DataArrival(index); }));
          // A server connection's close and error events close its socket here, without the
          // installed handler.
          QObject::connect(&socket, &Winsock::CloseEvent, &socket, [this, index] { CloseServerConnection(index); });
          QObject::connect(&socket, &Winsock::Error, &socket, [this, index] { CloseServerConnection(index); });
          QObject::connect(&socket, &Winsock::SendComplete, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_Server_SendComplete(index); }));
      }),
      Winsock_UDP([](int index, Winsock& socket) {
          // Set while the element is connected up, before any traffic.
          socket.SetProtocol(Winsock::sckUDPProtocol);
          QObject::connect(&socket, &Winsock::DataArrival, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_UDP_DataArrival(index); }));
          QObject::connect(&socket, &Winsock::CloseEvent, &socket,
                           ToPorts([index](PortChannelEvents& e) { e.Winsock_UDP_Close(index); }));
          QObject::connect(&socket, &Winsock::Error, &socket, [index](int, const QString& description) {
              ToPorts([index, description](PortChannelEvents& e) { e.Winsock_UDP_Error(index, description); })();
          });
      }),
      Inet([this](int index, ::Inet& element) {
          // ::Inet names the platform class, which the member of the same name hides here.
          QObject::connect(&element, &::Inet::StateChanged, &element, [this, index](int state) { Inet_StateChanged(index, state); });
      })
{
}

void PortChannels::CloseServerConnection(int index)
{
    // Only an element that already exists is closed.
    if (Winsock* socket = Winsock_Server.Existing(index))
        socket->Close();
}

void PortChannels::Inet_StateChanged(int index, int state)
{
    // Indexes outside the 8 slots and all other states are ignored, so each slot keeps the last 11
    // or 12.
    if (index >= 0 && index < int(InetStates.size()) && (state == 11 || state == 12))
        InetStates[index] = qint16(state);
}

PortChannels& Channels()
{
    if (!Instance())
        Instance() = std::make_unique<PortChannels>();
    return *Instance();
}

void ResetChannels()
{
    // The next Channels call makes a new set of arrays.
    Instance().reset();
}

void InstallPortChannelEvents(PortChannelEvents* events)
{
    InstalledEvents() = events;
}

PortChannelEvents* PortEvents()
{
    return InstalledEvents();
}

namespace {
// Registered during static initialisation, so every station reset also drops the channels.
const StateResetRegistration resetChannelsRegistration(&ResetChannels);
}  // namespace
