/*
 * Exercises PortChannels, the socket element arrays behind the ports, over loopback TCP. A
 * ChannelStation makes ports from settings text, and held.Number() gives the number a server port
 * listens on. PortHooks swaps a format's telegram parser, so raw received bytes collect in
 * `received`. The tests cover client error logging, a server port whose caller is replaced by a
 * new one, XML formats closing after their answer, refusal during shutdown, events for elements no
 * port owns, and which Inet states are kept.
 */
#include "ports/port/PortChannels.h"

#include "ChannelStation.h"
#include "ports/MessageFormat.h"
#include "ports/port/PortTexts.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using namespace PortTexts;

// The socket events of the ports' control arrays, over loopback connections.
class Channel : public ::testing::Test {
protected:
    // A server port of that message format whose received pieces are recorded.
    std::shared_ptr<cPort> ServerPort(int messageFormat)
    {
        // Stored so the test can connect to the same number the settings gave the port.
        number = held.Number();
        auto port = station.AddPort("PortT", "PortType=TCPS\r\nPortNumber=" + QByteArray::number(number) +
                                                 "\r\nMessageFormat=" + QByteArray::number(messageFormat) + "\r\n");
        // Replaces the parser of this format, so the test sees the bytes exactly as received, with
        // no decoding.
        PortHooks::SetTelegramParser(messageFormat, [this](cPort&, const QByteArray& piece) { received += piece; });
        port->OpenPort(1000);
        return port;
    }

    // Element 0 of the server array is the accepted connection. Existing gives null while there is
    // none, which Accepted checks before reading the state.
    static Winsock* Connection() { return Channels().Winsock_Server.Existing(0); }
    static bool Accepted()
    {
        return Connection() && Connection()->State() == Winsock::sckConnected;
    }

    ChannelStation station;
    HeldTcpPort held;
    quint16 number = 0;
    QByteArray received;
};

TEST_F(Channel, ClientErrorIsLoggedOncePerErrorPeriod)
{
    // Nothing listens on this number yet, so the first three opens fail with "Connection refused".
    const quint16 number = held.Number();
    const auto port = station.AddPort("PortC", "PortType=TCPC\r\nPortDescription=Client\r\nPortNumber=" +
                                                   QByteArray::number(number) + "\r\nPortSetting=127.0.0.1\r\n");
    ASSERT_TRUE(port);
    const auto failed = [] { return Channels().Winsock_Client.Existing(0)->State() == Winsock::sckClosed; };

    // Each failed open must leave m_WeAreInError set. Yet the log checked below holds only one
    // error line, so repeated failures within the error period are not logged again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port->OpenPort(1000);
        ASSERT_TRUE(WaitFor(failed)) << attempt;
        EXPECT_TRUE(port->Supervision().m_WeAreInError);
    }
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, number));
    port->OpenPort(1000);
    ASSERT_TRUE(WaitFor([] { return Channels().Winsock_Client.Existing(0)->State() == Winsock::sckConnected; }));
    EXPECT_FALSE(port->Supervision().m_WeAreInError);

    // lines[0] is not checked here. It is followed by the single error line, prefixed "1;", and by
    // one Connected line, prefixed "2;", once the connection succeeds.
    QStringList lines = SysLogEntries();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "1;" + T(SocketError) + " PortC: 'Client' 127.0.0.1:" + QString::number(number) +
                            " (Connection refused)");
    EXPECT_TRUE(lines[2].startsWith("2;" + T(Connected) + " PortC: 'Client' ")) << lines[2].toStdString();
}

TEST_F(Channel, ServerPortServesOneCallerAndANewCallerReplacesIt)
{
    const auto port = ServerPort(MessageFormat::Text);
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, number);
    ASSERT_TRUE(WaitFor(Accepted));
    first.write("one");
    ASSERT_TRUE(WaitFor([&] { return received == "one"; }));

    // The planted half telegram must be cleared when the new caller replaces the old one, so that
    // its bytes cannot join the new caller's data.
    port->Input().m_AlarmBuffer = "half a telegram";
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, number);
    ASSERT_TRUE(WaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(port->Input().m_AlarmBuffer.isEmpty());
    ASSERT_TRUE(WaitFor(Accepted));
    second.write("two");
    EXPECT_TRUE(WaitFor([&] { return received == "onetwo"; }));

    // The caller hangs up: the connection element is closed, the port keeps listening.
    second.disconnectFromHost();
    EXPECT_TRUE(WaitFor([] { return Connection()->State() == Winsock::sckClosed; }));
    // Element 0 of Winsock_Server_Connect is the listener. It keeps listening after the accepted
    // element closes.
    EXPECT_EQ(Channels().Winsock_Server_Connect.Existing(0)->State(), Winsock::sckListening);
    // Nothing of this is logged beyond opening the port.
    EXPECT_EQ(SysLogEntries().size(), 2);
}

TEST_F(Channel, XmlFormatsEndTheConnectionOnceTheirAnswerIsSent)
{
    // Text is the control case: after a send it keeps the connection open.
    for (const int format : {MessageFormat::SosAccessXmlMini, MessageFormat::AptusXmlMini, MessageFormat::SosAccessXmlV4,
                             MessageFormat::Text}) {
        SCOPED_TRACE(format);
        // Channels, port data and `received` are reset on each pass, so element 0 belongs to the
        // port just made and the checks start empty.
        ResetChannels();
        ResetPortData();
        received.clear();
        const auto port = ServerPort(format);
        QTcpSocket caller;
        caller.connectToHost(QHostAddress::LocalHost, number);
        ASSERT_TRUE(WaitFor(Accepted));
        port->SendBytes(QByteArray("receipt"));
        QByteArray answer;
        ASSERT_TRUE(WaitFor([&] {
            answer += caller.readAll();
            return answer == "receipt";
        }));
        if (format == MessageFormat::Text) {
            // Still there to take more.
            caller.write("more");
            EXPECT_TRUE(WaitFor([&] { return received == "more"; }));
            EXPECT_TRUE(Accepted());
        } else {
            EXPECT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));
            EXPECT_EQ(Connection()->State(), Winsock::sckClosed);
        }
    }
}

TEST_F(Channel, NoConnectionIsTakenDuringShutdown)
{
    ServerPort(MessageFormat::Text);
    State().ShuttingDown = true;
    QTcpSocket caller;
    caller.connectToHost(QHostAddress::LocalHost, number);
    EXPECT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_FALSE(Accepted());
}

TEST_F(Channel, EventsOfAnElementNoPortOwnsAreIgnored)
{
    const auto port = station.AddPort("PortC", "PortType=TCPC\r\nPortNumber=1\r\nPortSetting=127.0.0.1\r\n");
    ASSERT_TRUE(port);
    PortChannels& channels = Channels();
    ASSERT_NE(PortEvents(), nullptr);
    PortChannelEvents& events = *PortEvents();
    // Element 1 of the client array, and element 0 of the server array, have no port.
    channels.Winsock_Client.At(1);
    // The connect, error and connection request events go to elements no port owns. They must be
    // ignored: no connection is placed in server element 0 and no log line is written.
    events.Winsock_Client_Connect(1);
    events.Winsock_Client_Error(1, "refused");
    events.Winsock_Server_Connect_ConnectionRequest(0, 12345);
    EXPECT_EQ(channels.Winsock_Server.Existing(0), nullptr);
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(Channel, InetStatesKeepOnlyFailureAndCompletion)
{
    PortChannels& channels = Channels();
    // Only some values are kept in a slot. A later 8 on index 3 leaves the 12 there, and index 8
    // lies past the eight slots and changes nothing.
    channels.Inet_StateChanged(3, 12);
    channels.Inet_StateChanged(3, 8);
    channels.Inet_StateChanged(4, 11);
    channels.Inet_StateChanged(8, 12);
    EXPECT_EQ(channels.InetStates, (std::array<qint16, 8>{0, 0, 0, 12, 11, 0, 0, 0}));
}

}  // namespace
