/*
 * Tests how cPort takes input from its channels and sends output. In block mode, received pieces
 * are posted to the parser of the port's message format and decoded in bounded passes. In line
 * mode, the bytes are cut into lines for the modem line handler, and CommResponse waits for a
 * command's answer inside the socket events. The Input fixture replaces both hooks with recorders,
 * so `pieces` and `lines` show exactly what reached them, and it resets the shared debug view
 * around each test. Other tests cover buffer limits, failing decoders, the debug monitor and
 * console, UDP host filtering, SendBytes on each channel kind, and the event raised when telegrams
 * come back.
 */
#include "ports/port/cPort.h"

#include "ChannelStation.h"
#include "FakeMainWindow.h"
#include "core/settings/ConfigValues.h"
#include "core/log/DebugViewModel.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "ports/port/PortTexts.h"

#include <QTcpSocket>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace PortTexts;

// Received pieces still wait for a decoding pass.
bool DecodePending(const cPort& port)
{
    // Queued pieces and an already posted pass both count as pending. So a test that waits for
    // this to turn false knows the last pass has run.
    return !port.Input().m_PendingPieces.isEmpty() || port.Input().m_DecodePosted;
}

// The debug console's state as the main window would report it.
class ConsoleWindow : public FakeMainWindow {
public:
    // Set by each row of the console test. The port reads the values back through the overrides
    // below.
    bool ignoreResponse = false;
    QString message;
    QString portText;

    bool DebugIgnoreResponse() const override { return ignoreResponse; }
    QString DebugMessageText() const override { return message; }
    QString DebugPortText() const override { return portText; }
};

// Keeps only the entries equal to `line`, so a test can count how often one log line was written.
QStringList Counted(const QStringList& lines, const QString& line)
{
    QStringList found;
    for (const QString& l : lines) {
        if (l == line)
            found << l;
    }
    return found;
}

class Input : public ::testing::Test {
protected:
    // The debug view is shared between tests, so it is cleared and made inactive both here and in
    // TearDown. A test that calls PortHooks::Reset or sets its own parser replaces the recorders
    // set below.
    void SetUp() override
    {
        DebugView().Clear();
        DebugView().SetActive(false);
        DebugView().SetSources({});
        PortHooks::SetTelegramParser(2, [this](cPort&, const QByteArray& piece) { pieces << piece; });
        PortHooks::SetModemLineHandler([this](cPort&, const QByteArray& line) { lines << line; });
    }
    void TearDown() override
    {
        DebugView().Clear();
        DebugView().SetActive(false);
        DebugView().SetSources({});
    }

    // A text-format server port on loopback with one caller connected.
    std::shared_ptr<cPort> ServerWithCaller(QTcpSocket& caller, const QByteArray& more = {})
    {
        // The WaitFor below returns once server element 0 is connected, so the caller can write as
        // soon as this returns.
        const quint16 number = held.Number();
        auto port = station.AddPort("PortT", "PortType=TCPS\r\nPortDescription=Server\r\nMessageFormat=2\r\nPortNumber=" +
                                                 QByteArray::number(number) + "\r\n" + more);
        port->OpenPort(1000);
        caller.connectToHost(QHostAddress::LocalHost, number);
        WaitFor([] {
            const Winsock* connection = Channels().Winsock_Server.Existing(0);
            return connection && connection->State() == Winsock::sckConnected;
        });
        return port;
    }

    // A GSM-format client port connected to `modem`, which answers from `answers` by command.
    std::shared_ptr<cPort> ModemPort(QTcpServer& modem, QTcpSocket*& line, const QByteArray& format = "3")
    {
        // Port 0 lets the system choose a free number, which serverPort() then hands to the port's
        // settings. In these tests, format "3" gives line mode and "2" gives block mode.
        modem.listen(QHostAddress::LocalHost, 0);
        auto port = station.AddPort("PortG", "PortType=TCPC\r\nPortSetting=127.0.0.1\r\nMessageFormat=" + format +
                                                 "\r\nPortNumber=" + QByteArray::number(modem.serverPort()) + "\r\n");
        port->OpenPort(1000);
        WaitFor([&] { return modem.hasPendingConnections(); });
        // The modem's end of the connection goes back through `line`. The client element must also
        // report connected before a test sends anything.
        line = modem.nextPendingConnection();
        WaitFor([] { return Channels().Winsock_Client.Existing(0)->State() == Winsock::sckConnected; });
        return port;
    }

    ChannelStation station;
    HeldTcpPort held;
    QList<QByteArray> pieces;
    QList<QByteArray> lines;
};

TEST_F(Input, BlockModePiecesGoToTheDecoderOfTheFormat)
{
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    const QByteArray telegram("\x02" "1234 fire\x03");
    caller.write(telegram);
    // A busy machine may hand the bytes over in more than one piece.
    ASSERT_TRUE(WaitFor([&] { return pieces.join().size() >= telegram.size(); }));
    EXPECT_EQ(pieces.join(), telegram);
    // m_ReceiveCount stays 0 in block mode; in line mode it counts the bytes of an unfinished
    // line. m_LastReceiveTimer is set once data has arrived.
    EXPECT_EQ(port->Input().m_ReceiveCount, 0);
    EXPECT_GT(port->Input().m_LastReceiveTimer, 0.0f);
    EXPECT_TRUE(lines.isEmpty());
}

// Longer than the receive buffer: every byte reaches the decoder, in order, and nothing is
// reported lost.
TEST_F(Input, PieceLargerThanTheBufferReachesTheDecoderWhole)
{
    // The bytes cycle through 251 values, so any loss or reordering changes the joined result.
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += char(i % 251);
    QTcpSocket caller;
    ServerWithCaller(caller);
    caller.write(big);
    ASSERT_TRUE(WaitFor([&] { return pieces.join().size() >= big.size(); }));
    EXPECT_EQ(pieces.join(), big);

    // One datagram is one piece, larger than the buffer.
    const quint16 number = FreeUdpPort();
    const auto udp = station.AddPort("PortU", "PortType=UDP\r\nPortSetting=127.0.0.1\r\nMessageFormat=2\r\nPortNumber=" +
                                                  QByteArray::number(number) + "\r\n");
    ASSERT_TRUE(udp->OpenPort(1000));
    pieces.clear();
    QUdpSocket sender;
    ASSERT_EQ(sender.writeDatagram(big.left(5000), QHostAddress::LocalHost, number), 5000);
    ASSERT_TRUE(WaitFor([&] { return !pieces.isEmpty(); }));
    EXPECT_EQ(pieces, QList<QByteArray>({big.left(5000)}));
    EXPECT_TRUE(Counted(SysLogEntries(), "1;" + T(BufferOverflow)).isEmpty());
}

TEST_F(Input, WithoutDecoderTheTextIsDropped)
{
    // With no parser for format 2, input is thrown away. The buffer stays empty, and no
    // InputDropped line is written because nothing was held.
    PortHooks::Reset();
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    caller.write(QByteArray(200000, 'x'));
    ASSERT_TRUE(WaitFor([&] { return port->Input().m_LastReceiveTimer > 0.0f && !DecodePending(*port); }));
    EXPECT_TRUE(port->Input().m_AlarmBuffer.isEmpty());
    EXPECT_TRUE(Counted(SysLogEntries(), "1;" + T(InputDropped) + " " + port->PortHead()).isEmpty());
}

// A decoder that waits for an end that never comes: what it holds is dropped at the limit,
// reported once until the decoder has caught up, then again on the next overflow.
TEST_F(Input, UndecodedTextStaysWithinItsLimit)
{
    qsizetype largest = 0;
    // This parser holds everything until "END". Without it the buffer would only grow, so the port
    // must cut m_AlarmBuffer at PortTables::AlarmBufferLimit.
    PortHooks::SetTelegramParser(2, [&](cPort& port, const QByteArray& piece) {
        port.Input().m_AlarmBuffer += piece;
        largest = std::max(largest, port.Input().m_AlarmBuffer.size());
        if (port.Input().m_AlarmBuffer.endsWith("END"))
            port.Input().m_AlarmBuffer.clear();
        pieces << piece;
    });
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    const QString dropped = "1;" + T(InputDropped) + " " + port->PortHead();
    const auto received = [&](qsizetype count) {
        return WaitFor([&] { return pieces.join().size() >= count; });
    };

    // 200000 bytes overflow the limit, yet only one InputDropped line is written. After "END"
    // empties the buffer, the next 100000 bytes overflow again and write a second line.
    caller.write(QByteArray(200000, 'x'));
    ASSERT_TRUE(received(200000));
    EXPECT_LE(largest, PortTables::AlarmBufferLimit);
    // Something is still held after the cut and waits for its end.
    EXPECT_GT(port->Input().m_AlarmBuffer.size(), 0);
    EXPECT_EQ(Counted(SysLogEntries(), dropped).size(), 1);

    caller.write("END");
    ASSERT_TRUE(received(200003));
    EXPECT_TRUE(port->Input().m_AlarmBuffer.isEmpty());
    caller.write(QByteArray(100000, 'y'));
    ASSERT_TRUE(received(300003));
    EXPECT_LE(largest, PortTables::AlarmBufferLimit);
    EXPECT_EQ(Counted(SysLogEntries(), dropped).size(), 2);
}

// A flood on one port is decoded in bounded passes with the event loop turning in between.
TEST_F(Input, FloodIsDecodedInBoundedPasses)
{
    QObject context;
    bool otherEventRan = false;
    bool ranBeforeLastPiece = false;
    // The timer is started with the first piece. ranBeforeLastPiece records whether it had fired
    // by the latest piece, which can happen only if the port returned to the event loop between
    // passes.
    PortHooks::SetTelegramParser(2, [&](cPort&, const QByteArray& piece) {
        if (pieces.isEmpty())
            QTimer::singleShot(0, &context, [&] { otherEventRan = true; });
        ranBeforeLastPiece = otherEventRan;
        pieces << piece;
    });
    QByteArray flood;
    // 512 KiB is far more than one pass. The bytes cycle through 251 values so that the order is
    // checked too.
    for (int i = 0; i < 512 * 1024; ++i)
        flood += char(i % 251);
    QTcpSocket caller;
    ServerWithCaller(caller);
    caller.write(flood);
    ASSERT_TRUE(WaitFor([&] { return pieces.join().size() >= flood.size(); }));
    EXPECT_EQ(pieces.join(), flood);
    // No piece handed to the parser may be larger than DecodeBytesPerPass.
    for (const QByteArray& piece : std::as_const(pieces))
        EXPECT_LE(piece.size(), PortTables::DecodeBytesPerPass);
    EXPECT_TRUE(ranBeforeLastPiece);
}

// A decoder that fails loses what it held; the failure is logged and the port goes on.
TEST_F(Input, FailingDecoderIsLoggedAndThePortGoesOn)
{
    // The parser adds the piece to the buffer before throwing. The empty buffer after "boom"
    // therefore shows that the port clears what a failing decoder held.
    PortHooks::SetTelegramParser(2, [this](cPort& port, const QByteArray& piece) {
        port.Input().m_AlarmBuffer += piece;
        if (piece == "boom")
            throw std::runtime_error("bad telegram");
        if (piece == "odd")
            throw 7;
        pieces << port.Input().m_AlarmBuffer;
    });
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    // For a std::exception, its message is logged in brackets after the port head. A throw of
    // anything else gives the plain line, which is why that line is counted separately.
    const QString failed = "1;" + T(DecoderFailed) + " " + port->PortHead();
    caller.write("boom");
    ASSERT_TRUE(WaitFor([&] { return !Counted(SysLogEntries(), failed + " (bad telegram)").isEmpty(); }));
    EXPECT_TRUE(port->Input().m_AlarmBuffer.isEmpty());
    caller.write("odd");
    ASSERT_TRUE(WaitFor([&] { return !Counted(SysLogEntries(), failed).isEmpty(); }));
    caller.write("next");
    ASSERT_TRUE(WaitFor([&] { return !pieces.isEmpty(); }));
    // Only "next" reaches `pieces`: the failed pieces were dropped with their failures, not kept
    // in front of it.
    EXPECT_EQ(pieces, QList<QByteArray>({"next"}));
    EXPECT_EQ(Counted(SysLogEntries(), failed + " (bad telegram)").size(), 1);
    EXPECT_EQ(Counted(SysLogEntries(), failed).size(), 1);
}

// The decoding is posted: a decoder that waits sees the next piece arrive, but is not run for
// it until it has returned.
TEST_F(Input, PieceArrivingWhileTheDecoderWaitsIsDecodedAfterIt)
{
    QTcpSocket caller;
    ServerWithCaller(caller);
    // depth counts parser calls in progress. deepest staying 1 shows the second piece was never
    // decoded from inside the first call, even though it arrived during that call.
    int depth = 0;
    int deepest = 0;
    bool secondArrived = false;
    // Pieces decoded when each arrival's handlers are through.
    QList<qsizetype> decodedAtArrival;
    QObject::connect(Channels().Winsock_Server.Existing(0), &Winsock::DataArrival, Channels().Winsock_Server.Existing(0),
                     [&] {
                         decodedAtArrival << pieces.size();
                         secondArrived = !pieces.isEmpty();
                     });
    PortHooks::SetTelegramParser(2, [&](cPort&, const QByteArray& piece) {
        deepest = std::max(deepest, ++depth);
        pieces << piece;
        if (pieces.size() == 1) {
            caller.write("second");
            // WaitFor turns the event loop here, which lets the second piece arrive while the
            // parser is still inside its first call.
            EXPECT_TRUE(WaitFor([&] { return secondArrived; }));
            EXPECT_EQ(pieces.size(), 1);
        }
        --depth;
    });
    caller.write("first");
    ASSERT_TRUE(WaitFor([&] { return pieces.size() == 2; }));
    EXPECT_EQ(pieces, QList<QByteArray>({"first", "second"}));
    // {0, 1} means neither arrival decoded its own piece while it was being handled. Each piece
    // was decoded only later, and the second one only after the first call had returned.
    EXPECT_EQ(decodedAtArrival, QList<qsizetype>({0, 1}));
    EXPECT_EQ(deepest, 1);
}

TEST_F(Input, LineModeCutsLinesAcrossPiecesOverASerialLine)
{
    // The pseudo-terminal's slave path is named as COM3 in the settings, so PortNumber=3 opens it.
    PtyLine pty;
    station.WriteMainSettings("[SerialDevices]\r\nCOM3=" + pty.SlavePath().toLocal8Bit() + "\r\n");
    const auto port = station.AddPort("PortG", "PortType=RS232\r\nPortNumber=3\r\nPortSetting=9600,n,8,1\r\nMessageFormat=3\r\n");
    ASSERT_TRUE(port->OpenPort(1000));

    ASSERT_TRUE(pty.Write("OK"));
    // After "OK" the count is 2, the bytes of the unfinished line. Nothing is handed on until the
    // LF arrives.
    ASSERT_TRUE(WaitFor([&] { return port->Input().m_ReceiveCount == 2; }));
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_TRUE(pty.Write("\n"));
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 1; }));
    EXPECT_EQ(lines, QList<QByteArray>({"OK"}));

    // A lone line feed is an empty line: matched, never handed on.
    ASSERT_TRUE(pty.Write("+CMTI: \"SM\",3\r\n\r\n\nRING\r\n"));
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 3; }));
    EXPECT_EQ(lines, QList<QByteArray>({"OK", "+CMTI: \"SM\",3", "RING"}));
    // Every line has ended, so nothing waits, and in line mode the telegram parser is never
    // called.
    EXPECT_EQ(port->Input().m_ReceiveCount, 0);
    EXPECT_TRUE(pieces.isEmpty());
}

TEST_F(Input, LineModeTakesManyLinesAtOnceAndDropsOnlyALineLongerThanTheBuffer)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    ASSERT_TRUE(line);

    // A thousand lines sent at once must all arrive in order, with no overflow logged.
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "LINE " + QByteArray::number(i) + "\r\n";
    line->write(many);
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 1000; }));
    EXPECT_EQ(lines.first(), "LINE 0");
    EXPECT_EQ(lines.last(), "LINE 999");
    EXPECT_TRUE(Counted(SysLogEntries(), "1;" + T(BufferOverflow)).isEmpty());

    lines.clear();
    // The 5000-byte line is longer than the buffer. It is dropped with one BufferOverflow line,
    // and the OK after it still arrives.
    line->write(QByteArray(5000, 'x') + "\r\nOK\r\n");
    ASSERT_TRUE(WaitFor([&] { return !lines.isEmpty() && lines.last() == "OK"; }));
    EXPECT_EQ(Counted(SysLogEntries(), "1;" + T(BufferOverflow)).size(), 1);
    EXPECT_EQ(port->Input().m_ReceiveCount, 0);
}

TEST_F(Input, CapturedModemTextGoesToTheAlarmBufferUntouched)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    // With capture on, the raw bytes, CR LF and the empty line included, are kept in m_AlarmBuffer
    // while the lines are still cut. Only 3 lines are handed on because the empty one is not.
    port->Input().m_CaptureReceivedText = true;
    line->write("+CMGR: \"REC READ\",\"+4670\"\r\n1234 Fire\r\n\r\nOK\r\n");
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 3; }));
    EXPECT_EQ(port->Input().m_AlarmBuffer, "+CMGR: \"REC READ\",\"+4670\"\r\n1234 Fire\r\n\r\nOK\r\n");
}

// The answers of a command arrive through the socket events inside the command's wait.
class Command : public Input {
protected:
    void SetUp() override
    {
        Input::SetUp();
        // The station's 100 ms timer runs the shared countdown down.
        QObject::connect(&tenths, &QTimer::timeout, &tenths, [] { LowerWaitSeconds(100); });
        tenths.start(100);
    }

    // The modem answers each command it receives with the next of `replies`.
    void Answer(QTcpSocket* line, QList<QByteArray> replies)
    {
        // replies is captured by value and made mutable, so each readyRead takes the next reply.
        // Every byte the modem receives is kept in `commands`.
        QObject::connect(line, &QTcpSocket::readyRead, line, [this, line, replies]() mutable {
            commands += line->readAll();
            if (!replies.isEmpty())
                line->write(replies.takeFirst());
        });
    }

    QTimer tenths;
    QByteArray commands;
};

TEST_F(Command, AnswersGiveTheBitOfTheFirstExpectedOne)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    Answer(line, {"AT\r\r\nOK\r\n", "\r\nerror\r\n", "\r\n+CME ERROR: 10\r\n"});

    // The result is the bit of the answer that matched: the first expected answer gives 1 and the
    // second gives 2. In the third call "X" is not found and the fourth answer gives 8.
    EXPECT_EQ(port->CommResponse("AT\r", "OK", "ERROR", "", "", 5, "", true), 1);
    EXPECT_EQ(port->CommResponse("AT+CMGF=1\r", "ok", "error", "", "", 5, "", true), 2);
    // ERROR is found in the line before anything later in the list is looked at.
    EXPECT_EQ(port->CommResponse("AT+CPIN\r", "OK", "", "X", "ERROR", 5, "", true), 8);
    // Each command reached the modem once and in order.
    EXPECT_EQ(commands, "AT\rAT+CMGF=1\rAT+CPIN\r");
    // The lines reached the modem line handler as well, carriage returns removed.
    EXPECT_TRUE(lines.contains("OK"));
    EXPECT_TRUE(lines.contains("error"));
}

TEST_F(Command, NoAnswerWaitsTheSecondsAndGivesNothing)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    Answer(line, {});
    QElapsedTimer elapsed;
    elapsed.start();
    // With no reply, the wait returns 0 after its one second, allowing for timer slack, and leaves
    // the shared WaitSecondsLeft at 0.
    EXPECT_EQ(port->CommResponse("AT\r", "OK", "", "", "", 1, "", true), 0);
    EXPECT_GE(elapsed.elapsed(), 900);
    EXPECT_EQ(State().WaitSecondsLeft, 0.0f);
}

// The wait keeps its own clock: with no timer running (a station whose timers have stopped)
// a silent modem still ends it after its seconds.
TEST_F(Command, NoAnswerEndsOnTheWaitsOwnClock)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    Answer(line, {});
    tenths.stop();
    bool rescued = false;
    QObject context;
    // This timer would end the wait by a shutdown after 10 s. rescued staying false shows the wait
    // ended on its own clock well before that.
    QTimer::singleShot(10000, &context, [&] {
        rescued = true;
        State().ShuttingDown = true;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(port->CommResponse("AT\r", "OK", "", "", "", 1, "", true), 0);
    EXPECT_GE(elapsed.elapsed(), 1000);
    EXPECT_FALSE(rescued);
}

// A line holding the abort answer leaves the mask at 0, and the wait goes on to the next line.
TEST_F(Command, AbortAnswerInTheSameLineKeepsWaiting)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    Answer(line, {"OK NO CARRIER\r\nERROR\r\n"});
    EXPECT_EQ(port->CommResponse("ATD\r", "OK", "ERROR", "", "", 5, "NO CARRIER", true), 2);
    // Given in lower case, the abort answer matches no upper-cased line.
    Answer(line, {"OK NO CARRIER\r\n"});
    EXPECT_EQ(port->CommResponse("ATD\r", "OK", "", "", "", 5, "no carrier", true), 1);
}

TEST_F(Command, BlockModePortAlwaysWaitsTheFullTime)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line, "2");
    Answer(line, {"OK\r\n"});
    // In block mode the reply goes to the telegram parser, not to the answer matching. So the wait
    // gives 0 after its full second, while `pieces` holds the reply.
    EXPECT_EQ(port->CommResponse("AT\r", "OK", "", "", "", 1, "", true), 0);
    EXPECT_EQ(pieces.join(), "OK\r\n");
}

TEST_F(Command, ShutdownEndsTheWait)
{
    QTcpServer modem;
    QTcpSocket* line = nullptr;
    const auto port = ModemPort(modem, line);
    // The modem side sets ShuttingDown as soon as the command arrives. The 30 s wait must then end
    // well within 10 s.
    QObject::connect(line, &QTcpSocket::readyRead, line, [line] {
        line->readAll();
        State().ShuttingDown = true;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(port->CommResponse("AT\r", "OK", "", "", "", 30, "", true), 0);
    EXPECT_LT(elapsed.elapsed(), 10000);
}

TEST_F(Input, SendBytesWritesOnEveryOpenChannelAndNowhereElse)
{
    // What is sent shows on the debug monitor, so what is not sent shows nowhere.
    State().DebugSourceNameWidth = 6;
    DebugView().SetSources({"PortS", "PortG", "Server", "PortU", "PortF"});
    for (int i = 0; i < 5; ++i)
        DebugView().SetSourceChecked(i, true);
    DebugView().SetActive(true);

    // Serial line.
    PtyLine pty;
    station.WriteMainSettings("[SerialDevices]\r\nCOM2=" + pty.SlavePath().toLocal8Bit() + "\r\n");
    const auto serial = station.AddPort("PortS", "PortType=RS232\r\nPortNumber=2\r\nPortSetting=9600,n,8,1\r\n");
    // Sent before OpenPort, this is neither written nor shown on the monitor.
    serial->SendBytes(QByteArray("early"));
    ASSERT_TRUE(serial->OpenPort(1000));
    // A QString goes out as single bytes, é as 0xE9. The monitor shows such bytes as <n> with
    // their decimal value, hence <6><233>.
    serial->SendBytes(QString::fromUtf8("\x06\u00e9"));
    EXPECT_EQ(pty.Read(2), QByteArray("\x06\xe9"));

    // Client.
    QTcpServer receiver;
    QTcpSocket* far = nullptr;
    const auto client = ModemPort(receiver, far, "0");
    client->SendBytes(QByteArray("\x06"));
    QByteArray atReceiver;
    EXPECT_TRUE(WaitFor([&] {
        atReceiver += far->readAll();
        return atReceiver == "\x06";
    }));

    // Server connection.
    QTcpSocket caller;
    const auto server = ServerWithCaller(caller);
    server->SendBytes(QByteArray("ACK"));
    QByteArray atCaller;
    EXPECT_TRUE(WaitFor([&] {
        atCaller += caller.readAll();
        return atCaller == "ACK";
    }));

    // UDP: to the host and port of the settings.
    const quint16 number = FreeUdpPort();
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.2"), number));
    const auto udp = station.AddPort("PortU", "PortType=UDP\r\nPortSetting=127.0.0.2\r\nBindSocketToAddress=127.0.0.1\r\n"
                                              "PortNumber=" + QByteArray::number(number) + "\r\n");
    // Like the serial port, a UDP port sends nothing before it is open.
    udp->SendBytes(QByteArray("not yet"));
    ASSERT_TRUE(udp->OpenPort(1000));
    udp->SendBytes(QByteArray("datagram"));
    ASSERT_TRUE(WaitFor([&] { return peer.hasPendingDatagrams(); }));
    EXPECT_EQ(peer.receiveDatagram().data(), "datagram");

    // A file port has no channel; an empty string sends nothing; a closed line takes nothing.
    const auto file = station.AddPort("PortF", "PortType=FILE\r\n");
    file->SendBytes(QByteArray("nothing"));
    serial->SendBytes(QByteArray());
    serial->ClosePort();
    serial->SendBytes(QByteArray("late"));

    // Each shown line is cut after its arrow. Only the four sends made on open channels appear, in
    // order; the early, empty, file and late sends left no line.
    QStringList sent;
    for (const QString& shown : DebugView().Lines())
        sent << shown.section(" -> ", 1);
    EXPECT_EQ(sent, QStringList({"<6><233>", "<6>", "ACK", "datagram"}));
}

TEST_F(Input, UdpPortHearsOnlyTheHostItsSettingsName)
{
    State().DebugSourceNameWidth = 8;
    DebugView().SetSources({"Radio"});
    DebugView().SetSourceChecked(0, true);
    DebugView().SetActive(true);
    const quint16 number = FreeUdpPort();
    const auto port = station.AddPort("PortU", "PortType=UDP\r\nPortDescription=Radio\r\nPortSetting=127.0.0.2\r\n"
                                               "BindSocketToAddress=127.0.0.1\r\nMessageFormat=2\r\nPortNumber=" +
                                                   QByteArray::number(number) + "\r\n");
    ASSERT_TRUE(port->OpenPort(1000));

    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0));
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress("127.0.0.2"), 0));
    stranger.writeDatagram("forged", QHostAddress::LocalHost, number);
    stranger.writeDatagram("forged again", QHostAddress::LocalHost, number);
    receiver.writeDatagram("genuine", QHostAddress::LocalHost, number);
    ASSERT_TRUE(WaitFor([&] { return !pieces.isEmpty(); }));
    EXPECT_EQ(pieces, QList<QByteArray>({"genuine"}));

    const QStringList shown = DebugView().Lines();
    ASSERT_EQ(shown.size(), 3) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].endsWith(" <- " + T(DatagramRefused) + " 127.0.0.1 (1)")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(" <- " + T(DatagramRefused) + " 127.0.0.1 (2)")) << shown[1].toStdString();
    // The source name is padded to DebugSourceNameWidth 8, hence the blanks after Radio.
    EXPECT_TRUE(shown[2].endsWith(" Radio    <- genuine")) << shown[2].toStdString();
}

TEST_F(Input, DebugMonitorShowsWhatIsReceivedAndSentOnlyWhileActive)
{
    State().DebugSourceNameWidth = 6;
    DebugView().SetSources({"Server"});
    DebugView().SetSourceChecked(0, true);
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    // While the view is inactive, neither received nor sent bytes are shown.
    caller.write("quiet");
    ASSERT_TRUE(WaitFor([&] { return pieces.size() == 1; }));
    port->SendBytes(QByteArray("still quiet"));
    EXPECT_TRUE(DebugView().Lines().isEmpty());

    DebugView().SetActive(true);
    caller.write("in\x02");
    ASSERT_TRUE(WaitFor([&] { return pieces.size() == 2; }));
    port->SendBytes(QByteArray("out"));
    const QStringList shown = DebugView().Lines();
    ASSERT_EQ(shown.size(), 2);
    // Received control bytes are shown as <n>, so STX appears as <2>.
    EXPECT_TRUE(shown[0].endsWith(" Server <- in<2>")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(" Server -> out")) << shown[1].toStdString();
}

// While the operator talks to a port by hand, its answers are only shown, never decoded.
TEST_F(Input, DebugConsoleTakesTheChosenPortsInputAway)
{
    State().DebugSourceNameWidth = 6;
    DebugView().SetSources({"Server"});
    DebugView().SetSourceChecked(0, true);
    DebugView().SetActive(true);
    ConsoleWindow window;
    QTcpSocket caller;
    const auto port = ServerWithCaller(caller);
    // A piece is kept from the parser only in the "chosen" row, where ignore is set, a message is
    // given and the port text names this port's name and description. Each other row breaks one of
    // these conditions, and there the piece is decoded.
    const struct {
        const char* name;
        bool ignore;
        const char* message;
        const char* portText;
        bool decoded;
    } rows[] = {
        {"chosen", true, "<ENQ>", "1/PortT/Server", false},
        {"checkoff", false, "<ENQ>", "1/PortT/Server", true},
        {"nomessage", true, "", "1/PortT/Server", true},
        {"noport", true, "<ENQ>", "", true},
        {"otherdesc", true, "<ENQ>", "1/PortT/Other", true},
        {"othername", true, "<ENQ>", "1/PortX/Server", true},
    };
    for (const auto& row : rows) {
        window.ignoreResponse = row.ignore;
        window.message = row.message;
        window.portText = row.portText;
        pieces.clear();
        caller.write(row.name);
        // Shown either way.
        ASSERT_TRUE(WaitFor([&] {
            return !DebugView().Lines().isEmpty() && DebugView().Lines().last().endsWith(QString::fromLatin1(row.name)); }))
            << row.name;
        if (!row.decoded) {
            // The piece after it is decoded first: the chosen one was dropped, not delayed.
            window.ignoreResponse = false;
            caller.write("next");
            ASSERT_TRUE(WaitFor([&] { return !pieces.isEmpty(); })) << row.name;
            EXPECT_EQ(pieces.first(), "next") << row.name;
        } else {
            EXPECT_TRUE(WaitFor([&] { return pieces == QList<QByteArray>({row.name}); })) << row.name;
        }
    }
}

TEST_F(Input, FirstTelegramAfterSilenceRaisesOneTelegramsBackEvent)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(12, 0, 0));
    // The clock is fixed so m_LastValidTelegram can be compared with an exact value.
    Clock::SetSource([&] { return now; });
    Config().TestTelegramRestoreCode = "RESTORE";
    const auto port = station.AddPort("PortC", "PortType=TCPC\r\nPortDescription=Alarm centre\r\n");

    // While m_HaventReceivedTestTelegram is false, a telegram only records the time and raises no
    // event.
    port->MarkTelegramReceived();
    EXPECT_TRUE(EventStore().Alarms.empty());
    EXPECT_EQ(port->ServiceState().m_LastValidTelegram, DateValue::FromDateTime(now));

    port->ServiceState().m_HaventReceivedTestTelegram = true;
    // Two telegrams after the silence raise one event, because the first clears the flag and the
    // second is then ordinary.
    port->MarkTelegramReceived();
    port->MarkTelegramReceived();
    EXPECT_FALSE(port->ServiceState().m_HaventReceivedTestTelegram);
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    const cAlarm& event = *EventStore().Alarms.front();
    EXPECT_EQ(event.m_ProtocolType, "Quelvar");
    EXPECT_EQ(event.m_AlarmCode, "RESTORE");
    EXPECT_EQ(event.m_PortDescription, "Alarm centre");
    // Exactly one log line names the port's description with TelegramsBack.
    EXPECT_EQ(Counted(SysLogEntries(), "2;" + T(ReceiverPort) + " 'Alarm centre' " + T(TelegramsBack)).size(), 1);
}

}  // namespace
