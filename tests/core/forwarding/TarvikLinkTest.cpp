/*
 * Tests the outgoing Tarvik link against a QTcpServer on the loopback that stands for Tarvik's
 * end. The link connects from TimerTick, driven here one second at a time, and
 * TarvikReconnectCountdown is reloaded from TarvikReconnectInterval after each connect or close.
 * SendToTarvik writes only while connected, and keep-alive line feeds come from the same ticks.
 * The tests check log entries, the countdown and the bytes the server-side socket reads.
 */
#include "core/forwarding/TarvikLink.h"

#include "SocketReading.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/log/DebugViewModel.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/StationState.h"
#include "platform/Wait.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;
// Each TimerTick passes 1000 ms, so the 30000 ms interval is thirty ticks.
constexpr int Tick = 1000;

QString Logged(int type, qint32 text, const QString& detail)
{
    return QString::number(type) + u';' + GetText(text) + detail;
}

class TarvikLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tarvik().Close();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        port = server.serverPort();
        Config().TarvikServerAddress = QStringLiteral("127.0.0.1:%1").arg(port);
        // Long enough that no second attempt happens unless a test counts the ticks out.
        Config().TarvikReconnectInterval = 30000;
        DebugView().Clear();
        DebugView().SetSources({"Tarvik"});
        DebugView().SetSourceChecked(0, true);
    }
    void TearDown() override
    {
        Tarvik().Close();
        DebugView().SetActive(false);
    }

    // Ticks until Tarvik's end has a connection; returns it.
    QTcpSocket* ConnectOnTick()
    {
        // One tick brings the first attempt. The wait needs both the server's pending connection
        // and the link's own connected state; on a timeout it returns null, which tests assert
        // against.
        Tarvik().TimerTick(Tick);
        if (!Wait::Until([&] { return server.hasPendingConnections() && Tarvik().IsConnected(); }, WaitMs))
            return nullptr;
        return server.nextPendingConnection();
    }

    TempDataFolder folder;
    QTcpServer server;
    int port = 0;
};

TEST_F(TarvikLinkTest, TheFirstTickConnectsAndLinesAndKeepAlivesFollow)
{
    EXPECT_FALSE(SendToTarvik("lost\n")) << "not connected yet";
    QTcpSocket* peer = ConnectOnTick();
    ASSERT_TRUE(peer);
    // A successful connect reloads the countdown with the full interval.
    EXPECT_EQ(State().TarvikReconnectCountdown, 30000);
    EXPECT_EQ(SysLogEntries().last(), Logged(2, ForwardingTexts::TarvikConnected, QStringLiteral(" (127.0.0.1:%1)").arg(port)));

    EXPECT_TRUE(SendToTarvik("1|2024-05-17|08:30:00|1234||||Bank|\n"));
    // With a 3000 ms keep-alive, ticks 3 and 6 of the seven each send a line feed: 36 bytes of
    // line, 2 of keep-alive and 5 of mark.
    Config().TarvikKeepAliveInterval = 3000;
    for (int tick = 0; tick < 7; ++tick)
        Tarvik().TimerTick(Tick);
    EXPECT_TRUE(SendToTarvik("mark\n"));
    EXPECT_EQ(ReceiveAtLeast(*peer, 36 + 2 + 5), "1|2024-05-17|08:30:00|1234||||Bank|\n\n\nmark\n");
}

TEST_F(TarvikLinkTest, AfterThePeerClosesTheNextAttemptComesOnTheThirtiethTick)
{
    QTcpSocket* peer = ConnectOnTick();
    ASSERT_TRUE(peer);
    Tarvik().TimerTick(Tick);
    peer->disconnectFromHost();
    ASSERT_TRUE(Wait::Until([] { return Tarvik().Winsock_Tarvik.State() == Winsock::sckClosed; }, WaitMs));
    // The close reloads the countdown as well and is logged as type 3 with the address.
    EXPECT_EQ(State().TarvikReconnectCountdown, 30000);
    EXPECT_EQ(SysLogEntries().last(), Logged(3, ForwardingTexts::TarvikClosed, QStringLiteral(" (127.0.0.1:%1)").arg(port)));

    // Ticks 1 to 29 bring the countdown from 30000 down to 1000 without an attempt; the thirtieth
    // reaches zero and connects.
    for (int tick = 1; tick < 30; ++tick) {
        Tarvik().TimerTick(Tick);
        ASSERT_EQ(Tarvik().Winsock_Tarvik.State(), Winsock::sckClosed) << "tick " << tick;
    }
    EXPECT_TRUE(ConnectOnTick()) << "tick 30";
}

TEST_F(TarvikLinkTest, ARefusedConnectionLogsTheErrorOncePerInterval)
{
    // With nobody listening the attempt fails. One entry carries the error description between the
    // text and the address, and the countdown is reloaded, so the next attempt and its entry wait
    // a full interval.
    server.close();
    Tarvik().TimerTick(Tick);
    ASSERT_TRUE(Wait::Until([] { return Tarvik().Winsock_Tarvik.State() == Winsock::sckClosed; }, WaitMs));
    const QString head = GetText(ForwardingTexts::TarvikClosed) + " (";
    const QString tail = QStringLiteral(") (127.0.0.1:%1)").arg(port);
    QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith("3;" + head) && entries[0].endsWith(tail)) << entries[0].toStdString();
    EXPECT_GT(entries[0].size(), 2 + head.size() + tail.size()) << "with the error's description";
    EXPECT_EQ(State().TarvikReconnectCountdown, 30000);
    EXPECT_FALSE(SendToTarvik("lost\n"));
}

TEST_F(TarvikLinkTest, WhatTarvikSendsOnlyReachesTheDebugView)
{
    QTcpSocket* peer = ConnectOnTick();
    ASSERT_TRUE(peer);
    const int logLines = SysLogEntries().size();
    DebugView().SetActive(true);
    peer->write("OK\n");
    ASSERT_TRUE(Wait::Until([] { return !DebugView().Lines().isEmpty(); }, WaitMs));
    EXPECT_TRUE(DebugView().Lines().last().contains("OK"));
    EXPECT_EQ(SysLogEntries().size(), logLines);
    EXPECT_TRUE(Tarvik().IsConnected());
}

TEST_F(TarvikLinkTest, TheLinkIsOffWithoutAReconnectIntervalAndOnAClientStation)
{
    Config().TarvikKeepAliveInterval = 1000;
    Config().TarvikReconnectInterval = 0;
    Tarvik().TimerTick(Tick);
    EXPECT_EQ(Tarvik().Winsock_Tarvik.State(), Winsock::sckClosed);
    // A reconnect interval of 0 turns the link off, leaving no attempt and no countdown; a client
    // station behaves the same even with an interval set.
    EXPECT_EQ(State().TarvikReconnectCountdown, 0);

    Config().TarvikReconnectInterval = 30000;
    State().IsNetworkClient = true;
    Tarvik().TimerTick(Tick);
    EXPECT_EQ(Tarvik().Winsock_Tarvik.State(), Winsock::sckClosed);
    EXPECT_EQ(State().TarvikReconnectCountdown, 0);
}

}  // namespace
