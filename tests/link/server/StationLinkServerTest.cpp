/*
 * Exercises StationLinkServer in several areas: admitting clients into eight slots by address list
 * and shutdown state, cutting incoming byte streams into frames for a handler that is told the
 * slot, and closing a slot on an oversized frame or on silence. It also covers sending to one
 * client, to all clients or to all other clients. SetUp loads the language texts, because the
 * expected log lines are built from them with Line. It also admits loopback and records each
 * handled frame as "slot:code:payload" before calling the optional onFrame. Connect keeps accepted
 * sockets in clients, so tests can pick them by connection order.
 */
#include "LinkBytes.h"
#include "SocketReading.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/LinkSettings.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class StationLinkServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLinkConfig();
        LoadLanguageFile();
        LinkConfig().ClientAddresses = "127.0.0.1";
        ASSERT_TRUE(server.Listen(0));
        server.SetFrameHandler([this](int slot, const StationLinkFrame& frame) {
            // Latin-1 turns the payload bytes into characters, and an empty payload leaves the
            // entry ending in ':'.
            handled << QStringLiteral("%1:%2:%3").arg(slot).arg(frame.Code).arg(QString::fromLatin1(frame.Payload));
            if (onFrame)
                onFrame(slot, frame);
        });
    }
    void TearDown() override { ResetLinkConfig(); }

    // A client connected from the address; null when the server refused it.
    QTcpSocket* Connect(const QString& from = "127.0.0.1")
    {
        auto client = std::make_unique<QTcpSocket>();
        if (from != "127.0.0.1")
            client->bind(QHostAddress(from));
        const int before = server.ConnectedCount();
        const qsizetype logged = SysLogEntries().size();
        client->connectToHost("127.0.0.1", quint16(server.ListeningPort()));
        // Accepted: one more slot busy. Refused: a log line, or the connection closed at once.
        Wait::Until([&] { return server.ConnectedCount() > before || SysLogEntries().size() > logged
                                 || client->state() == QAbstractSocket::UnconnectedState; },
                    5000);
        // The verdict rests on the slot count alone; a refused socket is destroyed when the
        // unique_ptr leaves scope.
        if (server.ConnectedCount() == before)
            return nullptr;
        clients.push_back(std::move(client));
        return clients.back().get();
    }

    // handled only grows, so waiting for a size means waiting for that many frames in total.
    bool WaitHandled(qsizetype count) { return Wait::Until([&] { return handled.size() >= count; }, 5000); }

    static bool WaitClosed(QTcpSocket& client)
    {
        return Wait::Until([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000);
    }

    static QString Line(int type, qint32 text, const QString& rest = "127.0.0.1")
    {
        return QStringLiteral("%1;%2 %3").arg(type).arg(GetText(text), rest);
    }

    TempDataFolder folder;
    StationLinkServer server;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    QStringList handled;
    std::function<void(int, const StationLinkFrame&)> onFrame;
};

TEST_F(StationLinkServerTest, EightClientsTakeTheSlotsAndANinthIsRefused)
{
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(Connect(), nullptr) << i;
    EXPECT_EQ(server.ConnectedCount(), 8);
    EXPECT_EQ(Connect(), nullptr);
    // Each of the eight admissions logs a type-2 line with text 1071, and refusing the ninth logs
    // a type-1 line with text 1075.
    EXPECT_EQ(SysLogEntries().count(Line(2, 1071)), 8);
    EXPECT_EQ(SysLogEntries().last(), Line(1, 1075));

    // Slot 3 freed: the next client takes it, the lowest free one.
    clients[3]->disconnectFromHost();
    ASSERT_TRUE(Wait::Until([&] { return server.ConnectedCount() == 7; }, 5000));
    EXPECT_FALSE(server.IsConnected(3));
    EXPECT_EQ(SysLogEntries().last(), Line(2, 1070));
    QTcpSocket* next = Connect();
    ASSERT_NE(next, nullptr);
    // An empty code-0 frame is enough to show which slot the client got, because the handler
    // records "3:0:".
    next->write(StationLinkFrame::Build(0, {}));
    ASSERT_TRUE(WaitHandled(1));
    EXPECT_EQ(handled, QStringList{"3:0:"});
}

TEST_F(StationLinkServerTest, AddressesOutsideTheListAreRefused)
{
    const struct {
        const char* list;
        const char* from;
        bool admitted;
    } rows[] = {
        {"127.0.0.1,127.0.0.2", "127.0.0.2", true},
        {"127.0.0.1,127.0.0.2", "127.0.0.3", false},
        {"127.0.0.1, 127.0.0.2", "127.0.0.2", false},
        {"127.0.0.1,,127.0.0.2", "127.0.0.2", false},
        {"*", "127.0.0.3", true},
    };
    for (const auto& row : rows) {
        LinkConfig().ClientAddresses = row.list;
        QTcpSocket* client = Connect(row.from);
        EXPECT_EQ(client != nullptr, row.admitted) << row.list << " " << row.from;
        if (!row.admitted) {
            // A refused row logs text 1074 followed by the refused address.
            EXPECT_EQ(SysLogEntries().last(), Line(1, 1074, row.from)) << row.list;
        }
        if (client) {
            // Disconnecting and waiting for zero frees slot 0, so each row starts from an empty
            // server.
            client->disconnectFromHost();
            ASSERT_TRUE(Wait::Until([&] { return server.ConnectedCount() == 0; }, 5000));
        }
    }
}

TEST_F(StationLinkServerTest, RequestDuringShutdownIsIgnored)
{
    // While shutting down, the connection is closed without taking a slot or writing a log line.
    State().ShuttingDown = true;
    const qsizetype logged = SysLogEntries().size();
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost("127.0.0.1", quint16(server.ListeningPort()));
    EXPECT_TRUE(WaitClosed(*client));
    EXPECT_EQ(server.ConnectedCount(), 0);
    EXPECT_EQ(SysLogEntries().size(), logged);
}

TEST_F(StationLinkServerTest, FramesSplitAndJoinedAreHandledInOrder)
{
    QTcpSocket* client = Connect();
    ASSERT_NE(client, nullptr);
    // With 5-byte headers the frames are 7, 5 and 6 bytes long, 18 in all. The cut at 3 splits the
    // first header, and the second piece (bytes 3 to 8) ends the first frame and carries 2 bytes
    // of the second header.
    const QByteArray stream = StationLinkFrame::Build(16, "ab") + StationLinkFrame::Build(0, {})
                              + StationLinkFrame::Build(23, "x");
    for (const QByteArray& piece : {stream.left(3), stream.mid(3, 6), stream.mid(9)}) {
        client->write(piece);
        // Flushing pushes each piece out before the next write, so the pieces can arrive
        // separately.
        client->flush();
    }
    ASSERT_TRUE(WaitHandled(3));
    EXPECT_EQ(handled, (QStringList{"0:16:ab", "0:0:", "0:23:x"}));
}

TEST_F(StationLinkServerTest, OversizedFrameClosesOnlyItsSlot)
{
    QTcpSocket* bad = Connect();
    QTcpSocket* good = Connect();
    ASSERT_TRUE(bad && good);
    // The whole frame before the bad header is still handled.
    bad->write(StationLinkFrame::Build(0, {}) + Hex("07 7F FF FF FF 00 00"));
    ASSERT_TRUE(WaitClosed(*bad));
    EXPECT_FALSE(server.IsConnected(0));
    // The rejection is logged with text 5600 and the peer followed by 2147483647 in brackets.
    EXPECT_EQ(SysLogEntries().last(), Line(1, 5600, "127.0.0.1 (2147483647)"));
    // The other slot keeps delivering frames after slot 0 has closed.
    good->write(StationLinkFrame::Build(9, {}));
    ASSERT_TRUE(WaitHandled(2));
    EXPECT_EQ(handled, (QStringList{"0:0:", "1:9:"}));
    EXPECT_TRUE(server.IsConnected(1));
}

TEST_F(StationLinkServerTest, SilentClientIsDroppedAndTheOthersStay)
{
    // Replacing the clock source lets the test move time by hand; the empty source set at the end
    // ends the override.
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
    Clock::SetSource([&] { return now; });
    QTcpSocket* silent = Connect();
    QTcpSocket* talking = Connect();
    ASSERT_TRUE(silent && talking);

    // Both clients connect at 12:00:00, talking sends at 12:00:20 and silent sends nothing.
    now = now.addSecs(20);
    talking->write(StationLinkFrame::Build(0, {}));
    ASSERT_TRUE(WaitHandled(1));

    // Five keep-alive intervals of 5000 ms: 25 seconds are still allowed.
    now = now.addSecs(5);
    // At 12:00:25 silent has been quiet for 25 s, which is within the limit, so both stay. At 26 s
    // silent is dropped and logged as "(26 s)", while talking, quiet for only 6 s, stays.
    server.CheckSilentClients(25);
    EXPECT_EQ(server.ConnectedCount(), 2);
    now = now.addSecs(1);
    server.CheckSilentClients(25);
    EXPECT_FALSE(server.IsConnected(0));
    EXPECT_TRUE(server.IsConnected(1));
    EXPECT_EQ(SysLogEntries().last(), Line(1, 1064, "127.0.0.1 (26 s)"));
    EXPECT_TRUE(WaitClosed(*silent));
    Clock::SetSource({});
}

// A client busy taking what it is sent may send its keep-alive late: it is not silent.
TEST_F(StationLinkServerTest, ClientTakingWhatItIsSentIsNotSilent)
{
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
    Clock::SetSource([&] { return now; });
    QTcpSocket* busy = Connect();
    ASSERT_TRUE(busy);

    now = now.addSecs(30);
    // The frame is sent 30 s after the client connected, and its 105 bytes are the 5-byte header
    // plus the 100-byte payload.
    server.SendToClients(LinkSendMode::ToOneClient, 0, CodeOf(StationLinkCommand::NEWEVENT), QByteArray(100, 'x'));
    ASSERT_TRUE(Wait::Until([&] { return busy->bytesAvailable() >= 105; }, 5000));
    // The check runs with no time passed since the client took the frame, so it is kept.
    server.CheckSilentClients(25);
    EXPECT_TRUE(server.IsConnected(0));

    // Nothing taken and nothing said since: silent.
    now = now.addSecs(26);
    // 26 s after taking the frame it is dropped, with the same log line as a client that never
    // spoke.
    server.CheckSilentClients(25);
    EXPECT_FALSE(server.IsConnected(0));
    EXPECT_EQ(SysLogEntries().last(), Line(1, 1064, "127.0.0.1 (26 s)"));
    Clock::SetSource({});
}

TEST_F(StationLinkServerTest, SendToClientsModes)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Connect(), nullptr);
    const QByteArray frame = StationLinkFrame::Build(8, "e");
    // Sending to all other clients from slot 2 reaches slots 0, 1 and 3, and the second send
    // reaches only slot 2 with code 4 and an empty payload.
    server.SendToClients(LinkSendMode::ToAllOtherClients, 2, 8, "e");
    server.SendToClients(LinkSendMode::ToOneClient, 2, 4, {});
    EXPECT_EQ(ReceiveAtLeast(*clients[0], frame.size()), frame);
    EXPECT_EQ(ReceiveAtLeast(*clients[3], frame.size()), frame);
    // Client 2 sees only the 5-byte code-4 frame, which shows the broadcast skipped it; client 1
    // is not read.
    EXPECT_EQ(HexOf(ReceiveAtLeast(*clients[2], 5)), "04 00 00 00 00");
}

TEST_F(StationLinkServerTest, ShutdownBroadcastReachesEveryConnectedSlot)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Connect(), nullptr);
    // ShutDown empties the count at once, yet each client still reads the 5-byte frame with header
    // 63 00 00 00 00 before its connection closes.
    server.ShutDown();
    EXPECT_EQ(server.ConnectedCount(), 0);
    for (auto& client : clients) {
        EXPECT_EQ(HexOf(ReceiveAtLeast(*client, 5)), "63 00 00 00 00");
        EXPECT_TRUE(WaitClosed(*client));
    }
}

TEST_F(StationLinkServerTest, HandlerWaitingForTheNextFrameSeesIt)
{
    // A handler that waits (as a request does) must not block the frames behind it.
    QTcpSocket* client = Connect();
    ASSERT_NE(client, nullptr);
    bool nextSeen = false;
    // The handler appends "0:18:f" before onFrame runs, so nextSeen is true only if frame 20 is
    // handled while the handler for 18 is still waiting.
    onFrame = [&](int, const StationLinkFrame& frame) {
        if (frame.Code == 18) {
            client->write(StationLinkFrame::Build(20, "n"));
            nextSeen = Wait::Until([&] { return handled.size() >= 2; }, 3000);
        }
    };
    client->write(StationLinkFrame::Build(18, "f"));
    ASSERT_TRUE(WaitHandled(2));
    EXPECT_TRUE(nextSeen);
    EXPECT_EQ(handled, (QStringList{"0:18:f", "0:20:n"}));
}

}  // namespace
