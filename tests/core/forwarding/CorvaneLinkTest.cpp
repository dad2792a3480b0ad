/*
 * Drives the Corvane link through real loopback sockets. The fixture writes the [Corvane] section
 * of the settings file and opens the listener on a port the system picks, and test peers connect
 * to it as Corvane's end. Each test checks what reaches the peer, the system log entries built by
 * Logged, and the debug view, whose single source is checked but left inactive unless a test turns
 * it on. Corvane() is closed in both SetUp and TearDown, so no listener or connection carries over
 * from one test to the next. The status list, line feeds and cyclic lines are driven directly
 * through Config(), LineFeedTick and CyclicWritePass.
 */
#include "core/forwarding/CorvaneLink.h"

#include "SocketReading.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/log/DebugViewModel.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Upper bound for every Wait::Until: socket events arrive asynchronously, so each check polls
// instead of reading the state at once.
constexpr int WaitMs = 5000;

// Builds a log entry the way the tests expect it: the type number, a semicolon, the language text
// for the id, then any detail. For example, type 2 with detail " 0" gives "2;" + text + " 0".
QString Logged(int type, qint32 text, const QString& detail = QString())
{
    return QString::number(type) + u';' + GetText(text) + detail;
}

// Corvane's end: a client on the loopback, optionally from another loopback address.
std::unique_ptr<QTcpSocket> ConnectPeer(int port, const QString& from = QString())
{
    auto peer = std::make_unique<QTcpSocket>();
    // Binding first makes the connection come from the given loopback address, which is how the
    // allowed-address checks see a peer other than 127.0.0.1.
    if (!from.isEmpty())
        peer->bind(QHostAddress(from));
    // The connect is asynchronous and returns before the link accepts, so callers wait for
    // IsConnected or for a refusal.
    peer->connectToHost(QHostAddress::LocalHost, quint16(port));
    return peer;
}


class CorvaneLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing here as well as in TearDown means each test starts with no listener and no data
        // connection.
        Corvane().Close();
        DebugView().Clear();
        DebugView().SetSources({"Corvane"});  // the caption the station gives the box
        DebugView().SetSourceChecked(0, true);
        // Inactive by default; tests that check debug lines switch it on themselves.
        DebugView().SetActive(false);
    }
    void TearDown() override
    {
        Corvane().Close();
        DebugView().SetActive(false);
    }

    void Settings(const QByteArray& corvaneSection)
    {
        // Each call rewrites the whole settings file, so only the keys given here are set.
        folder.Write("Settings/Quelvar.INI", "[Corvane]\r\n" + corvaneSection);
    }

    // Listens on a free port; returns it.
    int Listen(const QByteArray& extraKeys = QByteArray())
    {
        // Port 0 lets the system choose a free port; LocalPort then reports the chosen one, while
        // the listening log line keeps the configured 0.
        Settings("Port=0\r\n" + extraKeys);
        Corvane().OpenListener();
        return Corvane().Winsock_Corvane_Connect.LocalPort();
    }

    // True only once the link has accepted the peer on its data socket.
    bool WaitConnected() { return Wait::Until([] { return Corvane().IsConnected(); }, WaitMs); }

    TempDataFolder folder;
};

TEST_F(CorvaneLinkTest, ListenerIsOpenedOnlyForAPortOfZeroOrMoreOnAStationThatIsNoClient)
{
    // A negative port leaves the listener closed and, judging by the three entries counted below,
    // logs nothing.
    Settings("Port=-1\r\n");
    Corvane().OpenListener();
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckClosed);

    Settings("Port=0\r\n");
    // Port 0 is valid here, so only the client flag keeps the listener closed.
    State().IsNetworkClient = true;
    ASSERT_TRUE(QDir().mkpath(folder.File("LogFiles_Client")));
    Corvane().OpenListener();
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckClosed);
    // A client station logs into its own files.
    EXPECT_EQ(SysLogEntries(), QStringList({Logged(2, ForwardingTexts::CorvaneNoListener)}));
    State().IsNetworkClient = false;

    // A port already held by another server makes the listen fail. The entry names the port, the
    // reason text and the socket's own error in parentheses, which is why only its start and end
    // are compared.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    Settings("Port=" + QByteArray::number(taken.serverPort()) + "\r\n");
    Corvane().OpenListener();
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckClosed);

    Settings("Port=0\r\n");
    Corvane().OpenListener();
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckListening);

    const QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 3) << entries.join(" | ").toStdString();
    EXPECT_EQ(entries[0], Logged(2, ForwardingTexts::CorvaneNoListener));
    EXPECT_TRUE(entries[1].startsWith(Logged(3, ForwardingTexts::CorvaneListenFailed, " " + QString::number(taken.serverPort()) +
                                                                                   " " + GetText(ForwardingTexts::CorvaneListenFailedReason) + " (")))
        << entries[1].toStdString();
    EXPECT_TRUE(entries[1].endsWith(u')'));
    EXPECT_EQ(entries[2], Logged(2, ForwardingTexts::CorvaneListening, " 0"));
}

TEST_F(CorvaneLinkTest, WithoutAConnectionASendFailsQuietly)
{
    Listen();
    EXPECT_FALSE(Corvane().IsConnected());
    // With nobody connected the send returns false and adds no log line.
    EXPECT_FALSE(SendToCorvane("1|line\n"));
    EXPECT_EQ(SysLogEntries().size(), 1) << "only the listener's line";
}

TEST_F(CorvaneLinkTest, AConnectedPeerGetsTheLinesAndWhatItSendsOnlyReachesTheDebugView)
{
    auto peer = ConnectPeer(Listen());
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(SysLogEntries().last(), Logged(2, ForwardingTexts::CorvaneAccepted));

    DebugView().SetActive(true);
    // The line's one non-ASCII character reaches the peer as a single byte, and the lone line feed
    // after it arrives unchanged.
    EXPECT_TRUE(SendToCorvane(QString::fromUtf8("1|2024-05-17|08:30:00|\xC3\x84rende\n")));
    EXPECT_TRUE(SendToCorvane("\n"));
    EXPECT_EQ(ReceiveAtLeast(*peer, 24), QByteArray("1|2024-05-17|08:30:00|\xC4rende\n\n"));

    const int debugLines = DebugView().Lines().size();
    EXPECT_GE(debugLines, 1);
    const int logLines = SysLogEntries().size();
    // What the peer sends goes only to the debug view: the system log count and the connection
    // stay as they were.
    peer->write("ACK 17\r\n");
    ASSERT_TRUE(Wait::Until([&] { return DebugView().Lines().size() > debugLines; }, WaitMs));
    EXPECT_TRUE(DebugView().Lines().last().contains("ACK 17"));
    EXPECT_EQ(SysLogEntries().size(), logLines);
    EXPECT_TRUE(Corvane().IsConnected());

    // Without the debug view the data is taken and dropped, not kept for later.
    DebugView().SetActive(false);
    // The spy makes sure ACK 18 was actually read while the view was inactive, before the view is
    // switched back on; otherwise it could still sit in the socket and show up later.
    QSignalSpy arrived(&Corvane().Winsock_Corvane_Data, &Winsock::DataArrival);
    peer->write("ACK 18\r\n");
    ASSERT_TRUE(Wait::Until([&] { return arrived.count() > 0; }, WaitMs));
    DebugView().SetActive(true);
    peer->write("ACK 19\r\n");
    ASSERT_TRUE(Wait::Until([&] { return DebugView().Lines().join("").contains("ACK 19"); }, WaitMs));
    EXPECT_FALSE(DebugView().Lines().join("").contains("ACK 18"));
}

TEST_F(CorvaneLinkTest, ASecondConnectionReplacesTheFirstWithoutAClosedLine)
{
    const int port = Listen();
    auto first = ConnectPeer(port);
    ASSERT_TRUE(WaitConnected());
    // The data socket's remote port tells the two peers apart, since both come from 127.0.0.1.
    const int firstPort = Corvane().Winsock_Corvane_Data.RemotePort();

    auto second = ConnectPeer(port);
    ASSERT_TRUE(Wait::Until([&] { return Corvane().Winsock_Corvane_Data.RemotePort() == second->localPort(); }, WaitMs));
    EXPECT_NE(firstPort, second->localPort());
    // Taking the second peer disconnects the first.
    EXPECT_TRUE(Wait::Until([&] { return first->state() == QAbstractSocket::UnconnectedState; }, WaitMs));

    ASSERT_TRUE(SendToCorvane("to the second\n"));
    EXPECT_EQ(ReceiveAtLeast(*second, 14), "to the second\n");
    const QStringList entries = SysLogEntries();
    // Each accept is logged, but dropping the first peer logs no closed line.
    EXPECT_EQ(entries.count(Logged(2, ForwardingTexts::CorvaneAccepted)), 2);
    EXPECT_EQ(entries.count(Logged(2, ForwardingTexts::CorvaneClosed)), 0);
}

TEST_F(CorvaneLinkTest, OnlyAllowedAddressesGetInAndARefusedPeerLeavesTheConnectionAlone)
{
    const int port = Listen();  // AllowedAddresses defaults to 127.0.0.1
    auto allowed = ConnectPeer(port);
    ASSERT_TRUE(WaitConnected());

    auto stranger = ConnectPeer(port, "127.0.0.2");
    EXPECT_TRUE(Wait::Until([&] { return SysLogEntries().contains(Logged(3, ForwardingTexts::CorvanePeerRefused, " 127.0.0.2")); },
                            WaitMs));
    EXPECT_TRUE(Wait::Until([&] { return stranger->state() == QAbstractSocket::UnconnectedState; }, WaitMs));
    ASSERT_TRUE(SendToCorvane("still here\n"));
    EXPECT_EQ(ReceiveAtLeast(*allowed, 11), "still here\n");
    EXPECT_EQ(SysLogEntries().count(Logged(2, ForwardingTexts::CorvaneAccepted)), 1);
}

TEST_F(CorvaneLinkTest, AllowedAddressesFollowTheClientAddressSyntax)
{
    struct Row {
        QByteArray setting;
        bool accepted;
    };
    const Row rows[] = {
        {"AllowedAddresses=*\r\n", true},
        {"AllowedAddresses=127.0.0.9,127.0.0.2\r\n", true},
        {"AllowedAddresses=127.0.0.9, 127.0.0.2\r\n", false},
        {"AllowedAddresses=127.0.0.9,,127.0.0.2\r\n", false},
        {"AllowedAddresses=127.0.0.1\r\n", false},
        {"AllowedAddresses=\r\n", false},
    };
    for (const Row& row : rows) {
        // Closed before each row so a fresh listener reads the row's settings and no earlier peer
        // is still connected.
        Corvane().Close();
        const QString refused = Logged(3, ForwardingTexts::CorvanePeerRefused, " 127.0.0.2");
        // Refusals are counted from this row's start, because the log keeps the lines of earlier
        // rows.
        const qsizetype refusedBefore = SysLogEntries().count(refused);
        auto peer = ConnectPeer(Listen(row.setting), "127.0.0.2");
        // Waits for either outcome, then checks which one matches the row.
        ASSERT_TRUE(Wait::Until(
            [&] { return Corvane().IsConnected() || SysLogEntries().count(refused) > refusedBefore; }, WaitMs));
        EXPECT_EQ(Corvane().IsConnected(), row.accepted) << row.setting.constData();
        if (!row.accepted) {
            EXPECT_TRUE(Wait::Until([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, WaitMs));
        }
    }
}

TEST_F(CorvaneLinkTest, APeerCloseAndASocketErrorAreLoggedAndTheListenerTakesTheNextPeer)
{
    const int port = Listen();
    auto peer = ConnectPeer(port);
    ASSERT_TRUE(WaitConnected());
    peer->disconnectFromHost();
    // A peer that hangs up closes the data socket and logs the closed line; sending afterwards
    // fails.
    ASSERT_TRUE(Wait::Until([] { return Corvane().Winsock_Corvane_Data.State() == Winsock::sckClosed; }, WaitMs));
    EXPECT_EQ(SysLogEntries().last(), Logged(2, ForwardingTexts::CorvaneClosed));
    EXPECT_FALSE(SendToCorvane("lost\n"));

    auto next = ConnectPeer(port);
    ASSERT_TRUE(WaitConnected());
    // Calls the error handler directly with a reset code: the data socket closes, the description
    // is logged in parentheses, and the listener keeps listening.
    Corvane().Winsock_Corvane_Data_Error(Winsock::sckConnectionReset, "Connection reset by peer");
    EXPECT_EQ(Corvane().Winsock_Corvane_Data.State(), Winsock::sckClosed);
    EXPECT_EQ(SysLogEntries().last(), Logged(3, ForwardingTexts::CorvaneError, " (Connection reset by peer)"));
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckListening);
}

TEST(CorvaneStatusList, StatusesPassAsWholeItemsOfTheList)
{
    TempDataFolder folder;
    struct Row {
        const char* list;
        qint16 status;
        bool passes;
    };
    // Statuses match whole items. "15," does not pass 5 and "10," does not pass 0, a last item
    // needs no trailing comma ("5" passes 5), and "," passes nothing.
    const Row rows[] = {
        {"0,1,2,3,4,", 0, true}, {"0,1,2,3,4,", 4, true}, {"0,1,2,3,4,", 5, false},
        {"-1,", 1, false},       {"-1,", -1, true},       {"10,", 0, false},
        {"10,", 10, true},       {",", 0, false},         {"1,5,", 5, true},
        {"1,5,", 0, false},      {"15,", 5, false},       {"5", 5, true},
    };
    for (const Row& row : rows) {
        Config().CorvaneStatusList = row.list;
        cAlarm alarm;
        alarm.m_Status = row.status;
        EXPECT_EQ(IsStatusToBePassedToCorvane(alarm), row.passes) << row.list << " status " << row.status;
    }
}

TEST_F(CorvaneLinkTest, LineFeedsEveryPeriodOfTicksAndCyclicLinesEveryPeriodOfPassesWhileConnected)
{
    // A fixed clock makes [Date] and [Time] predictable in the cyclic line.
    Clock::SetSource([] { return QDateTime(QDate(2024, 5, 17), QTime(8, 30, 0)); });
    auto peer = ConnectPeer(Listen());
    ASSERT_TRUE(WaitConnected());

    // With a period of 3, the 8 ticks send line feeds at ticks 3 and 6: 2 bytes before the 5-byte
    // mark, 7 in all.
    Config().CorvaneCyclicLineFeedPeriod = 3;
    for (int tick = 0; tick < 8; ++tick)
        Corvane().LineFeedTick();
    ASSERT_TRUE(SendToCorvane("mark\n"));
    EXPECT_EQ(ReceiveAtLeast(*peer, 7), "\n\nmark\n");

    // A period of 2 over 5 passes writes at passes 2 and 4. Each line is 23 bytes, with [IdCode]
    // left empty.
    Config().CorvaneCyclicWritePeriod = 2;
    Config().CorvaneCyclicWriteString = "9|[Date]|[Time]|[IdCode]";
    for (int pass = 0; pass < 5; ++pass)
        Corvane().CyclicWritePass();
    ASSERT_TRUE(SendToCorvane("mark\n"));
    EXPECT_EQ(ReceiveAtLeast(*peer, 2 * 23 + 5), "9|2024-05-17|08:30:00|\n9|2024-05-17|08:30:00|\nmark\n");

    // Due while the link is down: dropped, and the count starts again.
    peer->disconnectFromHost();
    ASSERT_TRUE(Wait::Until([] { return !Corvane().IsConnected(); }, WaitMs));
    Corvane().CyclicWritePass();
    auto again = ConnectPeer(Corvane().Winsock_Corvane_Connect.LocalPort());
    ASSERT_TRUE(WaitConnected());
    // Three connected passes, two of them with the speed-up switch on, send nothing here; only the
    // pass after them writes a 23-byte line.
    Corvane().CyclicWritePass();
    State().SpeedUpAliveTest = true;
    Corvane().CyclicWritePass();
    Corvane().CyclicWritePass();
    State().SpeedUpAliveTest = false;
    ASSERT_TRUE(SendToCorvane("mark\n"));
    EXPECT_EQ(ReceiveAtLeast(*again, 5), "mark\n") << "no line: a new period, then the speed-up switch";
    Corvane().CyclicWritePass();
    ASSERT_TRUE(SendToCorvane("mark\n"));
    EXPECT_EQ(ReceiveAtLeast(*again, 23 + 5), "9|2024-05-17|08:30:00|\nmark\n");
}

}  // namespace
