/*
 * Tests SimulatorLink over real local sockets and a pseudo-terminal. Listen binds the connect
 * socket to the first free port in a comma list, and the station accepted there becomes the data
 * socket that SendTcp writes to. Each write is logged as a TrafficLog line, with byte counts per
 * direction. The serial tests make COM5 the slave of a pty pair through the CommPort settings
 * file, and read and write the station's side on the master. Every wait polls with Wait::Until for
 * at most WaitMs.
 */
#include "SimulatorTestSupport.h"
#include "SocketReading.h"
#include "HeldTcpPort.h"
#include "TestSupport.h"

#include "simulator/SimulatorLink.h"
#include "simulator/TrafficLog.h"

#include "platform/CommPort.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// The upper bound for each wait. A wait ends as soon as its condition holds.
constexpr int WaitMs = 5000;
// 26 bytes, the count the TCP and COM byte tallies are checked against.
const QByteArray Telegram = Hex("02 20 20 54 41 42 43 20 20 20 20 20 20 20 12 30 31 32 33 34 20 20 20 20 03 11");

struct SimulatorLinkTest : ::testing::Test {
    void SetUp() override
    {
        // Port "0" lets the system pick a free port. Listen reports the entry it used, and the
        // real port is read from the connect socket.
        const std::optional<QString> port = link.Listen(QStringLiteral("0"));
        ASSERT_TRUE(port.has_value());
        EXPECT_EQ(*port, "0");
        listeningPort = link.Winsock_Connect().LocalPort();
    }

    // A station's receiver port connected to the simulator, once the simulator has accepted it.
    std::unique_ptr<QTcpSocket> ConnectStation()
    {
        auto station = std::make_unique<QTcpSocket>();
        station->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(listeningPort));
        // Matching the data socket's remote port to this station's local port makes sure the link
        // accepted this station, not an earlier one that is still closing.
        const bool accepted = Wait::Until(
            [&] {
                return station->state() == QAbstractSocket::ConnectedState &&
                       link.Winsock_Data().State() == Winsock::sckConnected &&
                       link.Winsock_Data().RemotePort() == station->localPort();
            },
            WaitMs);
        EXPECT_TRUE(accepted);
        return station;
    }

    // Picks the log lines of one kind, such as "TCP Tx", by their prefix.
    QStringList LinesOf(const char* tag) const
    {
        QStringList lines;
        for (const QString& line : traffic.Lines()) {
            if (line.startsWith(QLatin1String(tag)))
                lines << line;
        }
        return lines;
    }

    TrafficLog traffic;
    // traffic is declared before link, so it is constructed first and already exists when the link
    // takes it.
    SimulatorLink link{traffic};
    int listeningPort = 0;
};

TEST_F(SimulatorLinkTest, AcceptedStationGetsTheTelegramAndItsAckIsLogged)
{
    auto station = ConnectStation();
    link.SendTcp(Telegram);
    EXPECT_EQ(ReceiveAtLeast(*station, Telegram.size()), Telegram);
    EXPECT_EQ(traffic.ByteCount(TcpSent), 26);
    // One write gives one log line and counts all 26 bytes.
    ASSERT_EQ(LinesOf("TCP Tx").size(), 1);
    EXPECT_TRUE(LinesOf("TCP Tx").first().endsWith(" <02>  TABC       <12>01234    <03><11>"));

    // Bytes from the station come out in the TcpDataArrived signal and are also logged as "TCP
    // Rx".
    QSignalSpy arrived(&link, &SimulatorLink::TcpDataArrived);
    station->write(Hex("06"));
    ASSERT_TRUE(Wait::Until([&] { return arrived.size() == 1; }, WaitMs));
    EXPECT_EQ(arrived.first().first().toByteArray(), Hex("06"));
    ASSERT_EQ(LinesOf("TCP Rx").size(), 1);
    EXPECT_TRUE(LinesOf("TCP Rx").first().endsWith(" <06>"));
    EXPECT_EQ(traffic.ByteCount(TcpReceived), 1);
}

TEST_F(SimulatorLinkTest, WithoutAStationTheDataIsDroppedSilently)
{
    // Without a station neither SendTcp nor Send logs or counts anything.
    link.SendTcp(Telegram);
    link.Send(Telegram);
    EXPECT_TRUE(traffic.Lines().isEmpty());
    EXPECT_EQ(traffic.ByteCount(TcpSent), 0);
}

TEST_F(SimulatorLinkTest, DoublePacketsAreSentAndCountedTwice)
{
    auto station = ConnectStation();
    // The options run doubling, byte delay, splitting: here doubling only.
    link.SetOptions({1, 0, 0});
    link.SendTcp(Telegram);
    EXPECT_EQ(ReceiveAtLeast(*station, 52), Telegram + Telegram);
    EXPECT_EQ(traffic.ByteCount(TcpSent), 52);
}

TEST_F(SimulatorLinkTest, SplitSendsFourPiecesEachWithItsLine)
{
    auto station = ConnectStation();
    link.SetOptions({0, 0, 1});
    link.SendTcp(Telegram);
    EXPECT_EQ(ReceiveAtLeast(*station, 26), Telegram);
    // Each of the four pieces gets its own line, while the count stays 26, the sum of the pieces.
    EXPECT_EQ(LinesOf("TCP Tx").size(), 4);
    EXPECT_EQ(traffic.ByteCount(TcpSent), 26);
}

TEST_F(SimulatorLinkTest, ByteDelaySendsOneBytePer100MsAndIsNotSplit)
{
    auto station = ConnectStation();
    link.SetOptions({0, 1, 1});
    QElapsedTimer elapsed;
    elapsed.start();
    link.SendTcp("ABCD");
    // SendTcp returns only after the last byte, 100 ms apart. 5 ms are allowed for timer
    // granularity. Splitting is ignored, so there are four bytes and four lines.
    EXPECT_GE(elapsed.elapsed(), 4 * 100 - 5);
    EXPECT_EQ(ReceiveAtLeast(*station, 4), "ABCD");
    EXPECT_EQ(LinesOf("TCP Tx").size(), 4);
}

TEST_F(SimulatorLinkTest, ANewStationReplacesTheOneBefore)
{
    auto first = ConnectStation();
    auto second = ConnectStation();
    // Accepting the second station closes the first.
    EXPECT_TRUE(Wait::Until([&] { return first->state() == QAbstractSocket::UnconnectedState; }, WaitMs));
    link.SendTcp("hello");
    EXPECT_EQ(ReceiveAtLeast(*second, 5), "hello");
}

TEST_F(SimulatorLinkTest, AStationThatClosesLeavesTheLinkWaitingForTheNext)
{
    auto station = ConnectStation();
    station->disconnectFromHost();
    // Once the station closes, the data socket is closed too. Sends until the next station arrives
    // are dropped without a log line.
    EXPECT_TRUE(Wait::Until([&] { return link.Winsock_Data().State() == Winsock::sckClosed; }, WaitMs));
    link.SendTcp("lost");
    EXPECT_TRUE(traffic.Lines().isEmpty());
    auto next = ConnectStation();
    link.SendTcp("again");
    EXPECT_EQ(ReceiveAtLeast(*next, 5), "again");
}

TEST(SimulatorLinkListenTest, TheFirstFreePortOfTheListIsTaken)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::Any, 0));
    const HeldTcpPort held;
    const int free = held.Number();
    TrafficLog traffic;
    SimulatorLink link(traffic);
    // The first entry loses its blanks, a later one keeps them.
    const std::optional<QString> port = link.Listen(QStringLiteral(" %1 , %2").arg(busy.serverPort()).arg(free));
    ASSERT_TRUE(port.has_value());
    // The returned entry keeps its leading blank, since only the first entry is trimmed.
    EXPECT_EQ(*port, QStringLiteral(" %1").arg(free));
    EXPECT_EQ(link.Winsock_Connect().LocalPort(), free);
    // A successful Listen puts the link in TCP mode.
    EXPECT_TRUE(link.TcpMode());
}

TEST(SimulatorLinkListenTest, NoFreePortOrNoEntryListensNowhere)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::Any, 0));
    TrafficLog traffic;
    SimulatorLink link(traffic);
    // The only entry is busy, so there is no port.
    EXPECT_FALSE(link.Listen(QString::number(busy.serverPort())).has_value());
    EXPECT_FALSE(link.Listen(QString()).has_value());
    // An empty entry ends the list.
    const HeldTcpPort behindTheEnd;
    // The free port lies after the empty entry, so it is never tried. The connect socket stays
    // closed.
    EXPECT_FALSE(link.Listen(QStringLiteral("%1,,%2").arg(busy.serverPort()).arg(behindTheEnd.Number())).has_value());
    EXPECT_EQ(link.Winsock_Connect().State(), Winsock::sckClosed);
}

// The simulator's serial port is the slave of a pseudo-terminal pair, COM5 through
// [SerialDevices] of its settings file; the test is the station on the master.
struct SimulatorSerialTest : ::testing::Test {
    void SetUp() override
    {
        // The master is made non-blocking so ReadFromLine's read returns at once when no data is
        // waiting, letting Wait::Until keep polling.
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        QFile file(folder.filePath("Tobrel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // COM5 maps to the pty slave, and COM7 to a path that does not exist, for the failure
        // test.
        file.write("[SerialDevices]\r\nCOM5=" + QByteArray(ttyname(slave)) + "\r\nCOM7=" +
                   folder.filePath("no-such-tty").toUtf8() + "\r\n");
        file.close();
        // CommPort looks up device names in this file, and TearDown sets it back to an empty name.
        CommPort::SetSettingsFile(folder.filePath("Tobrel.ini"));
    }
    void TearDown() override
    {
        // The port is closed before the pty descriptors under it.
        link.CloseComPort();
        CommPort::SetSettingsFile(QString());
        close(master);
        close(slave);
    }

    // Collects reads until count bytes have arrived or the wait times out, and returns whatever
    // came either way.
    QByteArray ReadFromLine(int count)
    {
        QByteArray received;
        Wait::Until(
            [&] {
                char buffer[256];
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0)
                    received.append(buffer, static_cast<int>(n));
                return received.size() >= count;
            },
            WaitMs);
        return received;
    }

    CommsSettings Com5() const
    {
        // Only the port is set, so the line settings keep their defaults.
        CommsSettings comms;
        comms.Port = QStringLiteral("5");
        return comms;
    }

    QTemporaryDir folder;
    int master = -1;
    int slave = -1;
    TrafficLog traffic;
    SimulatorLink link{traffic};
};

TEST_F(SimulatorSerialTest, TelegramGoesOutOnTheLineWithItsComTxLine)
{
    // The default line settings, "9600,o,8,1" with XON/XOFF.
    ASSERT_EQ(link.OpenComPort(Com5()), std::nullopt);
    // OpenComPort returns no value when the port opens, and the link then leaves TCP mode.
    EXPECT_FALSE(link.TcpMode());
    link.Send(Telegram);
    EXPECT_EQ(ReadFromLine(26), Telegram);
    ASSERT_EQ(traffic.Lines().size(), 1);
    EXPECT_TRUE(traffic.Lines().first().startsWith("COM Tx "));
    EXPECT_TRUE(traffic.Lines().first().endsWith(" 23232846566673232323232323218484950515232323232317"));
    EXPECT_EQ(traffic.ByteCount(ComSent), 26);
}

TEST_F(SimulatorSerialTest, BytesFromTheStationAreLoggedAsComRx)
{
    ASSERT_EQ(link.OpenComPort(Com5()), std::nullopt);
    // With hex display on, received bytes show as hex pairs separated by blanks.
    traffic.SetHexDisplay(true);
    ASSERT_EQ(write(master, "\x06" "AB", 3), 3);
    ASSERT_TRUE(Wait::Until([&] { return traffic.ByteCount(ComReceived) == 3; }, WaitMs));
    EXPECT_TRUE(traffic.Lines().join('\n').contains(" 06 41 42"));
}

TEST_F(SimulatorSerialTest, ByteDelayGivesOneLinePerByteAnd100MsEach)
{
    ASSERT_EQ(link.OpenComPort(Com5()), std::nullopt);
    // All three options are on, but only the byte delay affects the serial line.
    link.SetOptions({1, 1, 1});
    QElapsedTimer elapsed;
    elapsed.start();
    link.SendCom("XYZ");
    EXPECT_GE(elapsed.elapsed(), 3 * 100 - 5);
    // Doubling and splitting do not apply to the serial line.
    EXPECT_EQ(ReadFromLine(3), "XYZ");
    EXPECT_EQ(traffic.Lines().size(), 3);
    // The second line is for Y, whose decimal code 89 ends it.
    EXPECT_TRUE(traffic.Lines().at(1).endsWith(" 89"));
}

TEST_F(SimulatorSerialTest, APortThatDoesNotOpenGivesTheMessageWithPortAndSettings)
{
    CommsSettings comms;
    comms.Port = QStringLiteral("7");
    // The message names COM with the port number, and the line settings in brackets.
    EXPECT_EQ(link.OpenComPort(comms), QStringLiteral("Can't open COM7 (9600,o,8,1)"));
    comms.Port = QStringLiteral("5");
    comms.Settings = QStringLiteral("fast");
    // The device exists, yet the unusable settings "fast" keep it from opening, and the message
    // echoes them.
    EXPECT_EQ(link.OpenComPort(comms), QStringLiteral("Can't open COM5 (fast)"));
}

}  // namespace
