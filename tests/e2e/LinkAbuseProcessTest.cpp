// The real program as station-link server against clients that misbehave: a storm of wrong
// passwords while a receiver port is fed, an address that keeps failing, three failures on one
// connection, a client that never reads, and a store larger than a client's send queue.
#include "LinkFrames.h"
#include "HeldTcpPort.h"
#include "StationFixture.h"

#include "bench/LoginStorm.h"
#include "bench/StoredEventFiles.h"
#include "core/events/EventRecord.h"
#include "core/settings/PasswordHash.h"
#include "link/server/LinkFileService.h"
#include "link/server/StationLinkServer.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int WaitMs = 30000;
// Near the largest event record, so that few events make a store larger than a send queue may be.
constexpr int LargeExtraText = 9000;

// A server station with alice (level 1) whose hash is cheap to check.
class AbuseStation {
public:
    // general: more [General] lines.
    explicit AbuseStation(const QByteArray& general = {})
    {
        linkPort = heldLinkPort.Number();
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n" + general + "[Corvane]\r\nPort=-1\r\n[NetWork]\r\n"
                                              "ClientAddresses=127.0.0.1\r\nNetworkPort=" +
                                                  QByteArray::number(linkPort) + "\r\n");
        const QString hash = PasswordHash::Make("secret", QByteArray(16, 'a'), 1000);
        station.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI," + hash.toLatin1() + ",1\r\n");
    }
    bool Start()
    {
        if (!station.LoadTexts())
            return false;
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        return quelvar.process.waitForStarted(10000);
    }
    std::unique_ptr<QTcpSocket> Client()
    {
        auto socket = std::make_unique<QTcpSocket>();
        EXPECT_TRUE(ConnectWhenListening(*socket, linkPort, WaitMs));
        return socket;
    }
    // The system log entries that begin with "type;" + text.
    QStringList Lines(int type, qint32 text) const
    {
        return station.SysLogEntries().filter(QRegularExpression(
            "^" + QString::number(type) + ";" + QRegularExpression::escape(GetText(text))));
    }
    // The log entries of refused logins ("address text 'user'").
    int Refusals() const { return int(station.SysLogEntries().filter(u' ' + GetText(1090) + u' ').size()); }

    StationFixture station;
    HeldTcpPort heldLinkPort;
    quint16 linkPort = 0;
    StationProcess quelvar;
};

StationLinkFrame Answer(LinkPeer& peer)
{
    const QList<StationLinkFrame> frames = peer.Receive(1, WaitMs);
    return frames.isEmpty() ? StationLinkFrame{} : frames[0];
}

// Events.DAT of count large events.
QByteArray LargeEventStore(int count)
{
    QRandomGenerator random{quint32(count)};
    QByteArray bytes;
    for (qint32 id = 0; id < count; ++id) {
        cAlarm event = StoredEventFiles::TypicalEvent(id, random);
        event.m_ExtraText = QString(LargeExtraText, QChar(u'a' + id % 26));
        bytes += EventRecord::Encode(event, 0).bytes;
    }
    return bytes;
}

// The frames up to the CLOSEPENDING that ends a run of events, or all until the server closed.
QList<StationLinkFrame> ThroughEvents(LinkPeer& peer, QTcpSocket& socket, int count)
{
    QList<StationLinkFrame> frames;
    const auto code = [&](qsizetype fromEnd) { return frames[frames.size() - fromEnd].Code; };
    Wait::Until(
        [&] {
            frames += peer.Receive(2 * count, 0);
            const bool answered = frames.size() >= 2 && code(1) == CodeOf(StationLinkCommand::CLOSEPENDING)
                                  && code(2) == CodeOf(StationLinkCommand::INITIALEVENT);
            return answered || (socket.state() == QAbstractSocket::UnconnectedState && !socket.bytesAvailable());
        },
        180000);
    return frames;
}

bool Closed(QTcpSocket& socket)
{
    return Wait::Until([&] {
        socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, WaitMs);
}

TEST(LinkAbuseProcess, LoginStormLeavesReceiverAcksFlowingAndTheRightLoginGetsIn)
{
    LoginStorm::Options options;
    options.program = StationFixture::Program();
    // Correctness is the point here; the delays are the driver's figures.
    options.hashIterations = 1000;
    const LoginStorm::Result result = LoginStorm::Run(options);
    const std::string report = LoginStorm::Report(result).toStdString();
    RecordProperty("report", report);
    ASSERT_TRUE(result.failure.isEmpty()) << report;
    EXPECT_EQ(result.stormAnswers, 30) << report;
    EXPECT_EQ(result.stormRefusals, 30) << report;
    EXPECT_TRUE(result.loggedIn) << report;
    EXPECT_GT(result.telegramsSent, 0) << report;
    EXPECT_EQ(result.acknowledged, result.telegramsSent) << report;
    EXPECT_EQ(qint64(result.ackDelaysNs.size()), result.telegramsSent) << report;
    // The connections were closed after three failures each, and the waits spared most checks.
    EXPECT_GE(result.stormConnections, 10) << report;
    EXPECT_LT(result.checks, 30) << report;
}

TEST(LinkAbuseProcess, FailureMakesTheAddressWaitAndTheEpisodeIsLoggedOnceWithoutPasswords)
{
    AbuseStation server;
    ASSERT_TRUE(server.Start());
    auto first = server.Client();
    LinkPeer peer(*first);

    peer.Send(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "wrong-1"));
    EXPECT_EQ(Answer(peer).Code, CodeOf(StationLinkCommand::LOGOUT));
    ASSERT_TRUE(Wait::Until([&] { return server.Refusals() == 1; }, WaitMs));
    // Within the wait even the right password is refused, without a check or a line of its own.
    peer.Send(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "secret"));
    EXPECT_EQ(Answer(peer).Code, CodeOf(StationLinkCommand::LOGOUT));

    // Once the wait is over the right password gets in; a try that comes too early is refused.
    int early = 0;
    ASSERT_TRUE(Wait::Until(
        [&] {
            auto client = server.Client();
            LinkPeer next(*client);
            next.Send(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "secret"));
            if (Answer(next).Code == CodeOf(StationLinkCommand::LOGIN))
                return true;
            ++early;
            return false;
        },
        WaitMs, 300));

    ASSERT_TRUE(Wait::Until([&] { return !server.Lines(1, 5640).isEmpty(); }, WaitMs));
    EXPECT_EQ(server.Lines(1, 5640),
              QStringList{"1;" + GetText(5640) + " 127.0.0.1 'alice' " + QString::number(2 + early)});
    EXPECT_EQ(server.Refusals(), 1);
    for (const QString& line : server.station.SysLogEntries())
        EXPECT_FALSE(line.contains("wrong-1") || line.contains("secret")) << line.toStdString();
}

TEST(LinkAbuseProcess, ThirdFailedLoginOnAConnectionClosesIt)
{
    AbuseStation server;
    ASSERT_TRUE(server.Start());
    auto client = server.Client();
    LinkPeer peer(*client);
    for (const char* password : {"wrong-1", "wrong-2", "wrong-3"})
        peer.Send(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", password));
    const QList<StationLinkFrame> answers = peer.Receive(3, WaitMs);
    ASSERT_EQ(answers.size(), 3);
    for (const StationLinkFrame& answer : answers)
        EXPECT_EQ(answer.Code, CodeOf(StationLinkCommand::LOGOUT));
    EXPECT_TRUE(Closed(*client));
    EXPECT_EQ(server.Lines(1, 5641), QStringList{"1;" + GetText(5641) + " 127.0.0.1 'alice'"});

    // Another connection is served as before.
    auto other = server.Client();
    LinkPeer otherPeer(*other);
    otherPeer.Send(CodeOf(StationLinkCommand::SCANFORFILES), PackShortString("Comments/none-such"));
    EXPECT_EQ(Answer(otherPeer).Code, CodeOf(StationLinkCommand::SCANFORFILES));
}

TEST(LinkAbuseProcess, ClientThatNeverReadsIsClosedAndLoggedOnce)
{
    AbuseStation server;
    QByteArray big(1024 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7919 % 251);
    server.station.Write("Comments/big.bin", big);
    const QByteArray largest(LinkFileService::MaxFileSize, 'L');
    server.station.Write("Comments/largest.bin", largest);
    ASSERT_TRUE(server.Start());

    auto sink = server.Client();
    // Qt stops taking bytes from the kernel once this small buffer is full.
    sink->setReadBufferSize(1);
    // Each request is answered with 1 MiB; far more than the server queues for one client.
    for (int request = 0; request < 80; ++request)
        sink->write(StationLinkFrame::Build(CodeOf(StationLinkCommand::READBINARYFILE),
                                            PackShortString("Comments/big.bin")));
    sink->flush();
    ASSERT_TRUE(Wait::Until([&] { return !server.Lines(1, 5642).isEmpty(); }, 120000));
    EXPECT_TRUE(Closed(*sink));
    EXPECT_EQ(server.Lines(1, 5642).size(), 1);
    // The line says how much waited, what more was to be sent, and the cap it passed.
    EXPECT_TRUE(server.Lines(1, 5642)[0].startsWith("1;" + GetText(5642) + " 127.0.0.1 ("))
        << server.Lines(1, 5642)[0].toStdString();
    EXPECT_TRUE(server.Lines(1, 5642)[0].endsWith(QStringLiteral(" > %1)").arg(StationLinkServer::SendQueueCap)))
        << server.Lines(1, 5642)[0].toStdString();

    // A client that reads gets even the largest file the server sends.
    auto reader = server.Client();
    LinkPeer readerPeer(*reader);
    for (const char* name : {"Comments/big.bin", "Comments/largest.bin"})
        readerPeer.Send(CodeOf(StationLinkCommand::READBINARYFILE), PackShortString(name));
    const QList<StationLinkFrame> answers = readerPeer.Receive(2, 60000);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].Payload, PackLongString(big));
    EXPECT_EQ(answers[1].Code, CodeOf(StationLinkCommand::READBINARYFILE));
    EXPECT_TRUE(answers[1].Payload == PackLongString(largest));
    EXPECT_EQ(server.Lines(1, 5642).size(), 1);
    EXPECT_EQ(server.quelvar.process.state(), QProcess::Running);
}

// Answers that are nearly empty cost the server their queue entries all the same.
TEST(LinkAbuseProcess, ClientThatAsksForManySmallAnswersAndNeverReadsIsClosed)
{
    AbuseStation server;
    ASSERT_TRUE(server.Start());
    auto sink = server.Client();
    sink->setReadBufferSize(1);
    const QByteArray request =
        StationLinkFrame::Build(CodeOf(StationLinkCommand::READTEXTFILE), PackShortString("Comments/none-such"));
    const qint64 requests = 2 + (StationLinkServer::SendQueueCap + 8 * 1024 * 1024) / StationLinkServer::QueuedEntryBytes;
    sink->write(request.repeated(requests));
    ASSERT_TRUE(Wait::Until([&] { return !server.Lines(1, 5642).isEmpty(); }, 180000));
    EXPECT_EQ(server.Lines(1, 5642).size(), 1);
    EXPECT_EQ(server.quelvar.process.state(), QProcess::Running);
}

TEST(LinkAbuseProcess, StoreLargerThanTheSendQueueCapReachesAReaderButNotAClientThatNeverReads)
{
    constexpr int Events = 6000;
    AbuseStation server("MaxAlarms=" + QByteArray::number(Events) + "\r\n");
    server.station.Write("Data/Events.DAT", LargeEventStore(Events));
    ASSERT_TRUE(server.Start());

    // As a client after a reconnection: the initial data, then every event.
    auto reader = server.Client();
    LinkPeer readerPeer(*reader);
    readerPeer.Send(CodeOf(StationLinkCommand::INITIALDATA));
    readerPeer.Send(CodeOf(StationLinkCommand::ALLEVENTS));
    const QList<StationLinkFrame> frames = ThroughEvents(readerPeer, *reader, Events);
    EXPECT_TRUE(server.Lines(1, 5642).isEmpty());
    // The frames in runs of one code: the tree, the translations, CLOSEPENDING, the events, CLOSEPENDING.
    QList<int> runs;
    QList<qint32> pointers;
    qint64 answerBytes = 0;
    for (const StationLinkFrame& frame : frames) {
        if (runs.isEmpty() || runs.back() != frame.Code)
            runs.append(frame.Code);
        if (frame.Code != CodeOf(StationLinkCommand::INITIALEVENT))
            continue;
        cAlarm event;
        ASSERT_TRUE(LinkEventRecord::Parse(frame.Payload, event));
        EXPECT_EQ(event.m_ExtraText.size(), LargeExtraText);
        pointers.append(event.m_FilePointer);
        answerBytes += StationLinkFrame::HeaderSize + frame.Payload.size();
    }
    EXPECT_EQ(runs, (QList<int>{CodeOf(StationLinkCommand::PORTTREE), CodeOf(StationLinkCommand::TRANSLATION),
                                CodeOf(StationLinkCommand::CLOSEPENDING), CodeOf(StationLinkCommand::INITIALEVENT),
                                CodeOf(StationLinkCommand::CLOSEPENDING)}));
    EXPECT_EQ(pointers.size(), Events);
    EXPECT_EQ(QSet<qint32>(pointers.cbegin(), pointers.cend()).size(), Events);
    EXPECT_GT(answerBytes, StationLinkServer::SendQueueCap);
    // Once read, the answer can be asked for again.
    readerPeer.Send(CodeOf(StationLinkCommand::ALLEVENTS));
    const QList<StationLinkFrame> again = ThroughEvents(readerPeer, *reader, Events);
    EXPECT_EQ(again.size(), Events + 1);
    EXPECT_TRUE(server.Lines(1, 5642).isEmpty());
    EXPECT_EQ(reader->state(), QAbstractSocket::ConnectedState);

    // Asking again and again without reading: the answers behind the first owe at least an
    // empty record an event each, and the client is closed once they owe more than the cap.
    constexpr qint64 OwedPerRequest = Events * (StationLinkFrame::HeaderSize + LinkEventRecord::EmptySize);
    auto sink = server.Client();
    sink->setReadBufferSize(1);
    for (qint64 request = 0; request < 2 + StationLinkServer::SendQueueCap / OwedPerRequest; ++request)
        sink->write(StationLinkFrame::Build(CodeOf(StationLinkCommand::ALLEVENTS), {}));
    sink->flush();
    ASSERT_TRUE(Wait::Until([&] { return !server.Lines(1, 5642).isEmpty(); }, 180000));
    EXPECT_TRUE(Closed(*sink));
    EXPECT_EQ(server.Lines(1, 5642).size(), 1);
    EXPECT_EQ(server.quelvar.process.state(), QProcess::Running);
}

}  // namespace
