/*
 * Checks the Winsock element over loopback TCP and UDP through its events. The tests start
 * connections, then pump the event loop with Wait::Until or a QSignalSpy wait until a state or
 * event appears. ServerPair plays a server port: a listener whose request handler closes a second
 * element and accepts on it. ConnectClient, UdpSocket and the receive helpers build sockets and
 * collect what their DataArrival events deliver. Ports are chosen by the system through port 0 and
 * read back from LocalPort.
 */
#include "platform/Winsock.h"
#include "platform/Wait.h"
#include "HeldTcpPort.h"
#include "TestBasics.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every wait and spy here gives up after 5000 ms, and its check then fails.
constexpr int WaitMs = 5000;

// A listener whose connection requests are taken by `connection`, as a station's server
// port does: the connection element is closed first, so a new caller replaces the old one.
struct ServerPair {
    Winsock listener;
    Winsock connection;
    QString requesterIP;

    ServerPair()
    {
        // The requester's address is read from the listener while the request is pending. Closing
        // first matters: Accept on a socket that is not closed fails, as
        // AcceptNeedsAKnownRequestAndAClosedSocket shows, and the close also drops any earlier
        // caller.
        QObject::connect(&listener, &Winsock::ConnectionRequest, &listener, [this](long requestID) {
            requesterIP = listener.RemoteHostIP();
            connection.Close();
            connection.Accept(requestID);
        });
    }

    bool Listen()
    {
        // Port 0 lets the system choose a free port; LocalPort gives it after Listen.
        listener.SetLocalPort(0);
        return listener.Listen();
    }
};

std::unique_ptr<Winsock> ConnectClient(int port, const QString& host = QStringLiteral("127.0.0.1"))
{
    // Connect's result is dropped; callers wait for sckConnected or an Error event themselves.
    auto client = std::make_unique<Winsock>();
    client->SetRemoteHost(host);
    client->SetRemotePort(port);
    client->Connect();
    return client;
}

// What arrives at the socket on its data events, once `count` bytes are in or the wait ran out.
QByteArray ReceiveOnEvents(Winsock& socket, int count)
{
    QByteArray received;
    // Tying the handler to this local object disconnects it on return, so the socket never calls a
    // lambda whose captured locals are gone.
    QObject context;
    QObject::connect(&socket, &Winsock::DataArrival, &context, [&](long) { received += socket.GetData(); });
    // Whatever came is returned even on time-out, so the caller's comparison shows what was
    // missing.
    Wait::Until([&] { return received.size() >= count; }, WaitMs);
    return received;
}

QByteArray EveryByte()
{
    QByteArray bytes;
    // All 256 byte values are used, so NUL and high bytes must pass unchanged.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(WinsockTcp, ClientConnectsToAListenerAndTheAcceptedConnectionCarriesDataBothWays)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen()) << server.listener.ErrorDescription().toStdString();
    EXPECT_EQ(server.listener.State(), Winsock::sckListening);
    ASSERT_GT(server.listener.LocalPort(), 0);

    auto client = ConnectClient(server.listener.LocalPort());
    // The spy is made after Connect yet counts one event, so ConnectEvent arrives only once the
    // event loop runs.
    QSignalSpy connected(client.get(), &Winsock::ConnectEvent);
    ASSERT_TRUE(Wait::Until([&] { return client->State() == Winsock::sckConnected; }, WaitMs));
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(client->RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(client->LocalIP(), "127.0.0.1");
    ASSERT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));
    EXPECT_EQ(server.requesterIP, "127.0.0.1");
    EXPECT_EQ(server.connection.RemoteHostIP(), "127.0.0.1");
    // These are both ends of one connection: the server side's remote port is the client's local
    // port.
    EXPECT_EQ(server.connection.RemotePort(), client->LocalPort());
    // The listener goes on listening beside its accepted connection.
    EXPECT_EQ(server.listener.State(), Winsock::sckListening);

    ASSERT_TRUE(client->SendData(EveryByte()));
    EXPECT_EQ(ReceiveOnEvents(server.connection, 256), EveryByte());

    QSignalSpy sent(&server.connection, &Winsock::SendComplete);
    ASSERT_TRUE(server.connection.SendData("ACK\x06"));
    EXPECT_EQ(ReceiveOnEvents(*client, 4), "ACK\x06");
    // SendComplete may already have come during the receive wait, so the count is checked before
    // waiting.
    EXPECT_TRUE(sent.count() >= 1 || sent.wait(WaitMs));
}

TEST(WinsockTcp, BytesReceivedCountsWhatGetDataHasNotTaken)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen());
    auto client = ConnectClient(server.listener.LocalPort());
    ASSERT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));
    ASSERT_TRUE(client->SendData("12345"));
    // No DataArrival handler takes the data here, so the five bytes stay pending in the socket and
    // are counted.
    ASSERT_TRUE(Wait::Until([&] { return server.connection.BytesReceived() == 5; }, WaitMs));
    EXPECT_EQ(server.connection.GetData(), "12345");
    // GetData takes all that is pending and sets the count back to 0, so a second call gives
    // nothing.
    EXPECT_EQ(server.connection.BytesReceived(), 0);
    EXPECT_EQ(server.connection.GetData(), "");
}

TEST(WinsockTcp, ClientConnectsByHostName)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen());
    auto client = ConnectClient(server.listener.LocalPort(), "localhost");
    QSignalSpy errors(client.get(), &Winsock::Error);
    // The state and error count are printed to show how far the connection got.
    EXPECT_TRUE(Wait::Until([&] { return client->State() == Winsock::sckConnected; }, WaitMs))
        << client->State() << " " << errors.count();
}

// What was sent just before the close arrives first; the own close raises no event.
TEST(WinsockTcp, PeerThatClosesRaisesCloseAfterItsLastData)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen());
    auto client = ConnectClient(server.listener.LocalPort());
    ASSERT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));

    QByteArray received;
    QStringList order;
    // With no context object, these handlers stay connected as long as the connection element
    // lives, which is to the end of the test.
    QObject::connect(&server.connection, &Winsock::DataArrival, [&](long) {
        received += server.connection.GetData();
        order << "data";
    });
    QObject::connect(&server.connection, &Winsock::CloseEvent, [&] { order << "close"; });
    QSignalSpy clientEvents(client.get(), &Winsock::CloseEvent);

    ASSERT_TRUE(client->SendData("last words"));
    client->Close();
    EXPECT_EQ(client->State(), Winsock::sckClosed);
    ASSERT_TRUE(Wait::Until([&] { return order.contains("close"); }, WaitMs));
    EXPECT_EQ(received, "last words");
    EXPECT_EQ(order.first(), "data");
    EXPECT_EQ(order.count("close"), 1);
    // The peer's close leaves this side in sckClosing until it closes itself.
    EXPECT_EQ(server.connection.State(), Winsock::sckClosing);
    EXPECT_EQ(clientEvents.count(), 0);

    server.connection.Close();
    EXPECT_EQ(server.connection.State(), Winsock::sckClosed);
    // A closed TCP socket refuses to send.
    EXPECT_FALSE(server.connection.SendData("x"));
}

TEST(WinsockTcp, ServerThatClosesTheConnectionGivesTheClientItsCloseEvent)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen());
    auto client = ConnectClient(server.listener.LocalPort());
    ASSERT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));
    ASSERT_TRUE(Wait::Until([&] { return client->State() == Winsock::sckConnected; }, WaitMs));
    QSignalSpy closed(client.get(), &Winsock::CloseEvent);
    QSignalSpy errors(client.get(), &Winsock::Error);
    server.connection.Close();
    // The close may have come before the spy waits, so the count is checked first.
    ASSERT_TRUE(closed.count() == 1 || closed.wait(WaitMs));
    // The client's own state moves to sckClosing, and no Error comes with the close.
    EXPECT_EQ(client->State(), Winsock::sckClosing);
    EXPECT_EQ(errors.count(), 0);
}

// The error comes as an event after Connect has returned, never inside it.
TEST(WinsockTcp, ConnectToAClosedPortRaisesErrorAndState9)
{
    Winsock client;
    QSignalSpy errors(&client, &Winsock::Error);
    QSignalSpy connected(&client, &Winsock::ConnectEvent);
    client.SetRemoteHost("127.0.0.1");
    const HeldTcpPort closed;
    client.SetRemotePort(closed.Number());
    // Connect returns true because the refusal is only known later.
    ASSERT_TRUE(client.Connect());
    EXPECT_EQ(errors.count(), 0);
    ASSERT_TRUE(errors.count() == 1 || errors.wait(WaitMs));
    // The Error event's first argument is the error number and the second is its description.
    EXPECT_EQ(errors.at(0).at(0).toInt(), Winsock::sckConnectionRefused);
    EXPECT_FALSE(errors.at(0).at(1).toString().isEmpty());
    EXPECT_EQ(client.State(), Winsock::sckError);
    EXPECT_EQ(connected.count(), 0);

    // A new attempt needs a Close first, as on the control.
    EXPECT_FALSE(client.Connect());
    // Close takes the socket out of the error state back to sckClosed.
    client.Close();
    EXPECT_EQ(client.State(), Winsock::sckClosed);
}

TEST(WinsockTcp, NewCallerReplacesTheAcceptedConnection)
{
    ServerPair server;
    ASSERT_TRUE(server.Listen());
    auto first = ConnectClient(server.listener.LocalPort());
    ASSERT_TRUE(Wait::Until([&] { return first->State() == Winsock::sckConnected; }, WaitMs));
    ASSERT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));
    // The first caller's port tells the two callers apart below.
    const int firstPort = server.connection.RemotePort();

    QSignalSpy firstClosed(first.get(), &Winsock::CloseEvent);
    auto second = ConnectClient(server.listener.LocalPort());
    // ServerPair's handler closes the first connection before accepting the second, so the first
    // client sees its close.
    ASSERT_TRUE(firstClosed.count() == 1 || firstClosed.wait(WaitMs));
    ASSERT_TRUE(Wait::Until([&] { return second->State() == Winsock::sckConnected; }, WaitMs));
    EXPECT_NE(server.connection.RemotePort(), firstPort);
    ASSERT_TRUE(second->SendData("second"));
    EXPECT_EQ(ReceiveOnEvents(server.connection, 6), "second");
}

// A request handler may let events run before it accepts (handlers wait and re-enter):
// what the caller did meanwhile still comes as events of the accepted connection.
TEST(WinsockTcp, DataAndCloseBeforeTheAcceptComeAfterIt)
{
    Winsock listener;
    Winsock connection;
    listener.SetLocalPort(0);
    ASSERT_TRUE(listener.Listen());
    std::unique_ptr<Winsock> client;
    QObject::connect(&listener, &Winsock::ConnectionRequest, [&](long requestID) {
        // The handler lets the client connect, send and close before anything is accepted.
        Wait::Until([&] { return client && client->State() == Winsock::sckClosed; }, WaitMs);
        int pumps = 0;
        // Ten more checks give the caller's late packets time to arrive before the accept.
        Wait::Until([&] { return ++pumps > 10; }, WaitMs);
        // Though accepted after the caller closed, the connection still reports its data and then
        // its close.
        connection.Accept(requestID);
    });
    client = ConnectClient(listener.LocalPort());
    QObject::connect(client.get(), &Winsock::ConnectEvent, [&] {
        client->SendData("early");
        client->Close();
    });

    QStringList order;
    QByteArray received;
    QObject::connect(&connection, &Winsock::DataArrival, [&](long) {
        received += connection.GetData();
        order << "data";
    });
    QObject::connect(&connection, &Winsock::CloseEvent, [&] { order << "close"; });
    // The event order is printed when the close never comes.
    ASSERT_TRUE(Wait::Until([&] { return order.contains("close"); }, WaitMs)) << order.join(",").toStdString();
    EXPECT_EQ(received, "early");
    EXPECT_EQ(order, QStringList({"data", "close"}));
}

TEST(WinsockTcp, RequestNotAcceptedIsClosed)
{
    Winsock listener;
    listener.SetLocalPort(0);
    ASSERT_TRUE(listener.Listen());
    QSignalSpy requests(&listener, &Winsock::ConnectionRequest);
    auto client = ConnectClient(listener.LocalPort());
    QSignalSpy closed(client.get(), &Winsock::CloseEvent);
    // No handler accepts the request, so it is closed and the client sees a close.
    ASSERT_TRUE(closed.wait(WaitMs));
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(client->State(), Winsock::sckClosing);
}

TEST(WinsockTcp, AcceptNeedsAKnownRequestAndAClosedSocket)
{
    Winsock socket;
    // No request has this ID, so Accept fails with sckInvalidOp.
    EXPECT_FALSE(socket.Accept(123456));
    EXPECT_EQ(socket.ErrorNumber(), Winsock::sckInvalidOp);

    ServerPair server;
    ASSERT_TRUE(server.Listen());
    long pending = 0;
    // The flag starts true, so a false result proves Accept ran and failed.
    bool acceptedOnBusySocket = true;
    // Connected after ServerPair's own handler, this one runs second, after that handler has
    // accepted on server.connection. The listener itself is listening, not closed, so its own
    // Accept fails.
    QObject::connect(&server.listener, &Winsock::ConnectionRequest, [&](long requestID) {
        pending = requestID;
        acceptedOnBusySocket = server.listener.Accept(requestID);
    });
    auto client = ConnectClient(server.listener.LocalPort());
    ASSERT_TRUE(Wait::Until([&] { return pending != 0; }, WaitMs));
    EXPECT_FALSE(acceptedOnBusySocket);
    // Taken by the other handler, the request is gone.
    EXPECT_FALSE(socket.Accept(pending));
}

TEST(WinsockTcp, CloseStopsListening)
{
    Winsock listener;
    listener.SetLocalPort(0);
    ASSERT_TRUE(listener.Listen());
    const int port = listener.LocalPort();
    listener.Close();
    EXPECT_EQ(listener.State(), Winsock::sckClosed);

    auto client = ConnectClient(port);
    QSignalSpy errors(client.get(), &Winsock::Error);
    // After Close nothing listens on the port, so the caller is refused.
    ASSERT_TRUE(errors.count() == 1 || errors.wait(WaitMs));
    EXPECT_EQ(errors.at(0).at(0).toInt(), Winsock::sckConnectionRefused);

    // And listens again on the same port after it.
    listener.SetLocalPort(port);
    // The port is free again at once after Close.
    EXPECT_TRUE(listener.Listen()) << listener.ErrorDescription().toStdString();
}

TEST(WinsockTcp, ListenOnAPortInUseFailsAndStaysClosed)
{
    Winsock first;
    first.SetLocalPort(0);
    ASSERT_TRUE(first.Listen());
    Winsock second;
    second.SetLocalPort(first.LocalPort());
    EXPECT_FALSE(second.Listen());
    // Listening on a port already in use fails with sckAddressInUse and leaves the socket closed.
    EXPECT_EQ(second.ErrorNumber(), Winsock::sckAddressInUse);
    EXPECT_FALSE(second.ErrorDescription().isEmpty());
    EXPECT_EQ(second.State(), Winsock::sckClosed);
}

TEST(WinsockTcp, ListenerBoundToAnAddressTakesCallersThere)
{
    ServerPair server;
    // Bind takes the port first and the address second; Listen then uses that binding.
    ASSERT_TRUE(server.listener.Bind(0, "127.0.0.1"));
    ASSERT_TRUE(server.listener.Listen());
    auto client = ConnectClient(server.listener.LocalPort());
    EXPECT_TRUE(Wait::Until([&] { return server.connection.State() == Winsock::sckConnected; }, WaitMs));

    Winsock bad;
    // Text that is not an address fails with sckAddressNotAvailable.
    EXPECT_FALSE(bad.Bind(0, "not an address"));
    EXPECT_EQ(bad.ErrorNumber(), Winsock::sckAddressNotAvailable);
}

std::unique_ptr<Winsock> UdpSocket(const QString& bindAddress, const QString& remoteHost, int remotePort)
{
    auto socket = std::make_unique<Winsock>();
    socket->SetProtocol(Winsock::sckUDPProtocol);
    socket->SetRemoteHost(remoteHost);
    socket->SetRemotePort(remotePort);
    // With no bind address, Connect opens the UDP socket on a port the system chooses; otherwise
    // Bind uses port 0 on the given address. Results are dropped, so callers check State.
    if (bindAddress.isEmpty())
        socket->Connect();
    else
        socket->Bind(0, bindAddress);
    return socket;
}

struct Datagram {
    QByteArray data;
    QString sender;
    // Whether the sender was the socket's remote host, as DatagramFromRemoteHost reports it.
    bool fromRemoteHost;
};

QList<Datagram> ReceiveDatagrams(Winsock& socket, int count)
{
    QList<Datagram> received;
    QObject context;
    QObject::connect(&socket, &Winsock::DataArrival, &context, [&](long bytesTotal) {
        // For a datagram, the event's byte count equals what BytesReceived reports.
        EXPECT_EQ(bytesTotal, socket.BytesReceived());
        // The datagram is taken inside its event, because one not taken there is dropped.
        received.append({socket.GetData(), socket.RemoteHostIP(), socket.DatagramFromRemoteHost()});
    });
    Wait::Until([&] { return received.size() >= count; }, WaitMs);
    return received;
}

// The next datagram; an empty one with no sender when none came.
Datagram ReceiveOneDatagram(Winsock& socket)
{
    const QList<Datagram> received = ReceiveDatagrams(socket, 1);
    EXPECT_EQ(received.size(), 1);
    // On time-out an empty Datagram comes back, so the callers' checks fail on content rather than
    // on an empty list.
    return received.isEmpty() ? Datagram{} : received.first();
}

TEST(WinsockUdp, DatagramsGoBothWaysEachWithItsSender)
{
    auto station = UdpSocket("127.0.0.1", "127.0.0.1", 0);
    ASSERT_EQ(station->State(), Winsock::sckOpen) << station->ErrorDescription().toStdString();
    auto receiver = UdpSocket("", "127.0.0.1", station->LocalPort());
    ASSERT_EQ(receiver->State(), Winsock::sckOpen);
    // The station's remote port is set only once the receiver has its own port.
    station->SetRemotePort(receiver->LocalPort());

    ASSERT_TRUE(receiver->SendData("first"));
    ASSERT_TRUE(receiver->SendData(EveryByte()));
    // Two sends arrive as two datagrams, each with its boundaries kept.
    const QList<Datagram> atStation = ReceiveDatagrams(*station, 2);
    ASSERT_EQ(atStation.size(), 2);
    EXPECT_EQ(atStation[0].data, "first");
    EXPECT_EQ(atStation[1].data, EveryByte());
    EXPECT_EQ(atStation[0].sender, "127.0.0.1");
    EXPECT_TRUE(atStation[0].fromRemoteHost);

    ASSERT_TRUE(station->SendData("receipt"));
    EXPECT_EQ(ReceiveOneDatagram(*receiver).data, "receipt");
}

// 127.0.0.2 is loopback too, so a second host can be played on one machine.
TEST(WinsockUdp, DatagramFromAnotherHostIsKnownAsSuch)
{
    auto station = UdpSocket("127.0.0.1", "localhost", 0);
    ASSERT_EQ(station->State(), Winsock::sckOpen);
    auto stranger = UdpSocket("127.0.0.2", "127.0.0.1", station->LocalPort());
    ASSERT_EQ(stranger->State(), Winsock::sckOpen) << stranger->ErrorDescription().toStdString();
    ASSERT_TRUE(stranger->SendData("intruder"));
    const Datagram received = ReceiveOneDatagram(*station);
    EXPECT_EQ(received.data, "intruder");
    EXPECT_EQ(received.sender, "127.0.0.2");
    EXPECT_FALSE(received.fromRemoteHost);
}

TEST(WinsockUdp, DatagramNotTakenInItsEventIsDropped)
{
    auto station = UdpSocket("127.0.0.1", "127.0.0.1", 0);
    auto receiver = UdpSocket("", "127.0.0.1", station->LocalPort());
    QSignalSpy arrivals(station.get(), &Winsock::DataArrival);
    ASSERT_TRUE(receiver->SendData("ignored"));
    ASSERT_TRUE(arrivals.wait(WaitMs));
    // The first datagram was not taken in its event, so nothing is left to read afterwards.
    EXPECT_EQ(station->GetData(), "");
    ASSERT_TRUE(receiver->SendData("taken"));
    EXPECT_EQ(ReceiveOneDatagram(*station).data, "taken");
}

TEST(WinsockUdp, PortInUseFailsAndCloseFreesIt)
{
    // Port 9 is only the remote port here; nothing is sent to it.
    auto first = UdpSocket("127.0.0.1", "127.0.0.1", 9);
    const int port = first->LocalPort();
    Winsock second;
    second.SetProtocol(Winsock::sckUDPProtocol);
    // Binding a UDP port that is already bound fails and leaves the socket closed.
    EXPECT_FALSE(second.Bind(port, "127.0.0.1"));
    EXPECT_EQ(second.ErrorNumber(), Winsock::sckAddressInUse);
    EXPECT_EQ(second.State(), Winsock::sckClosed);

    first->Close();
    EXPECT_EQ(first->State(), Winsock::sckClosed);
    EXPECT_FALSE(first->SendData("x"));
    // Close frees the port for the other socket at once.
    EXPECT_TRUE(second.Bind(port, "127.0.0.1")) << second.ErrorDescription().toStdString();
    EXPECT_EQ(second.State(), Winsock::sckOpen);
}

// A send that fails is that send's result; the socket stays open and takes the next one.
TEST(WinsockUdp, DatagramTooLargeFailsTheSendOnly)
{
    auto station = UdpSocket("127.0.0.1", "127.0.0.1", 0);
    auto receiver = UdpSocket("", "127.0.0.1", station->LocalPort());
    QSignalSpy errors(receiver.get(), &Winsock::Error);
    // 70000 bytes is more than a UDP datagram over IPv4 can carry, whose payload tops out at 65507
    // bytes.
    EXPECT_FALSE(receiver->SendData(QByteArray(70000, 'x')));
    EXPECT_EQ(receiver->ErrorNumber(), Winsock::sckMsgTooBig);
    EXPECT_EQ(receiver->State(), Winsock::sckOpen);
    ASSERT_TRUE(receiver->SendData("small"));
    EXPECT_EQ(ReceiveOneDatagram(*station).data, "small");
    // The failed send raises no Error event; it only sets ErrorNumber.
    EXPECT_EQ(errors.count(), 0);
}

TEST(WinsockUdp, ProtocolChangesOnlyWhileClosed)
{
    auto socket = UdpSocket("127.0.0.1", "127.0.0.1", 9);
    // An open socket refuses to change protocol and stays UDP.
    EXPECT_FALSE(socket->SetProtocol(Winsock::sckTCPProtocol));
    EXPECT_EQ(socket->Protocol(), Winsock::sckUDPProtocol);
    // A UDP socket cannot listen.
    EXPECT_FALSE(socket->Listen());
    socket->Close();
    EXPECT_TRUE(socket->SetProtocol(Winsock::sckTCPProtocol));
}

}  // namespace
