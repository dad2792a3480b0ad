// A client that takes a whole store larger than its send queue may hold, while a KDM600
// receiver port of the same station is called: the real link server and the real port.
#include "LinkFrames.h"
#include "TcpServerPortTest.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/StationState.h"
#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/StationLinkHost.h"
#include "link/server/CrLfLines.h"
#include "link/server/FileAnswer.h"
#include "link/server/LinkFileService.h"
#include "link/server/StationLinkServer.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Command = StationLinkCommand;

// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
const QByteArray Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);
constexpr int StoreSize = 6000;
// Near the largest record, so that the store's frames pass the send-queue cap.
constexpr int LargeExtraText = 9000;

class ServerCatchUp : public TcpServerPortTest {
protected:
    void SetUp() override
    {
        TcpServerPortTest::SetUp();
        State().IsNetworkServer = true;
        LinkConfig().ClientAddresses = "127.0.0.1";
        LinkConfig().NetworkPort = 0;
        // Each frame's line is written as the frame is made.
        LinkConfig().LogTraffic = true;
        SetStationLink(&host);
        ASSERT_TRUE(host.ListenForClients());
        EventOwner::Events events;
        for (qint32 number = 1; number <= StoreSize; ++number) {
            auto event = std::make_shared<cAlarm>();
            event->m_FilePointer = number;
            event->m_AlarmCode = "10010312";
            event->m_ExtraText = QString(LargeExtraText, QChar(u'a' + number % 26));
            events.push_back(event);
        }
        StoredEvents().Reload(std::move(events));
        ASSERT_NO_FATAL_FAILURE(
            Listen("PortKdm", "PortDescription=KDM receiver\r\nMessageFormat=0\r\n[Translate]\r\nRobofon=Kdm\r\n"));
        client.connectToHost("127.0.0.1", quint16(host.Server()->ListeningPort()));
        ASSERT_TRUE(WaitFor([&] { return host.Server()->ConnectedCount() == 1; }));
    }
    void TearDown() override
    {
        SetStationLink(nullptr);
        ResetLinkConfig();
        TcpServerPortTest::TearDown();
    }

    // The words of the frames the server has made so far, from its traffic log.
    static QStringList SentWords()
    {
        QFile log(LinkTrafficLog::File());
        QStringList words;
        if (!log.open(QIODevice::ReadOnly))
            return words;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (line.contains(" -> "))
                words << QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1).trimmed());
        }
        return words;
    }

    // The next count frames, taken as fast as the server makes them: a wait that sleeps a
    // step between passes would read one socket write a step.
    QList<StationLinkFrame> ReceiveFast(int count, int waitMs)
    {
        QList<StationLinkFrame> frames;
        QElapsedTimer clock;
        clock.start();
        StationLinkFrame frame;
        while (frames.size() < count && !clock.hasExpired(waitMs)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            buffer.Append(client.readAll());
            while (frames.size() < count && buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame)
                frames.append(frame);
        }
        return frames;
    }

    StationLinkHost host;
    QTcpSocket client;
    LinkPeer peer{client};
    LinkReceiveBuffer buffer;
};

TEST_F(ServerCatchUp, ReceiverIsAnsweredWhileAClientTakesTheStoreAndTheClientGetsEveryEventOnce)
{
    // The client asks and reads nothing for now, so the answer can only be made as it is taken.
    client.setReadBufferSize(1);
    peer.Send(CodeOf(Command::ALLEVENTS));
    ASSERT_TRUE(WaitFor([&] { return SentWords().contains("INITIALEVENT"); }));

    caller.write(Burglary);
    ASSERT_EQ(Answer(1), QByteArray("\x06"));
    // Answered before the store's answer was made to its end, though that answer came first.
    EXPECT_LT(SentWords().count("INITIALEVENT"), StoreSize);
    ASSERT_TRUE(WaitFor([&] { return EventStore().Alarms.size() == StoreSize + 1; }));
    const qint32 newEvent = EventStore().Alarms.back()->m_FilePointer;

    // Read at last: every stored event once, in the store's order, then the answer's end, and
    // what the new event sent (its ID code's update, the event) after it, as it was sent after
    // the answer began.
    client.setReadBufferSize(0);
    const QList<StationLinkFrame> frames = ReceiveFast(StoreSize + 3, 120000);
    ASSERT_EQ(frames.size(), StoreSize + 3);
    qint64 answerBytes = 0;
    for (int i = 0; i < StoreSize; ++i) {
        ASSERT_EQ(frames[i].Code, CodeOf(Command::INITIALEVENT)) << i;
        cAlarm event;
        ASSERT_TRUE(LinkEventRecord::Parse(frames[i].Payload, event));
        ASSERT_EQ(event.m_FilePointer, i + 1);
        ASSERT_EQ(event.m_ExtraText.size(), LargeExtraText);
        answerBytes += StationLinkFrame::HeaderSize + frames[i].Payload.size();
    }
    EXPECT_GT(answerBytes, StationLinkServer::SendQueueCap);
    EXPECT_EQ(frames[StoreSize].Code, CodeOf(Command::CLOSEPENDING));
    EXPECT_EQ(frames[StoreSize + 1].Code, CodeOf(Command::UPDATEIDCODE));
    EXPECT_EQ(frames[StoreSize + 2].Code, CodeOf(Command::NEWEVENT));
    cAlarm made;
    ASSERT_TRUE(LinkEventRecord::Parse(frames[StoreSize + 2].Payload, made));
    EXPECT_EQ(made.m_FilePointer, newEvent);
    EXPECT_TRUE(ReceiveFast(1, 300).isEmpty());
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);
}

// A client says nothing more until its answer has ended: while it takes the answer it is not
// silent, however long that lasts; a client that only listens is.
TEST_F(ServerCatchUp, ClientTakingALongAnswerIsNotDroppedAsSilent)
{
    QTcpSocket idle;
    idle.connectToHost("127.0.0.1", quint16(host.Server()->ListeningPort()));
    ASSERT_TRUE(WaitFor([&] { return host.Server()->ConnectedCount() == 2; }));
    client.setReadBufferSize(1);
    peer.Send(CodeOf(Command::ALLEVENTS));
    ASSERT_TRUE(WaitFor([&] { return SentWords().contains("INITIALEVENT"); }));

    // Half a minute on, past five keep-alive intervals, the client takes some of the answer.
    const QDateTime later = Now.addSecs(30);
    Clock::SetSource([later] { return later; });
    client.setReadBufferSize(0);
    ASSERT_EQ(ReceiveFast(100, 5000).size(), 100);
    EXPECT_EQ(host.Server()->ClientLastActivity(0), DateValue::FromDateTime(later));
    host.Server()->CheckSilentClients(25);
    EXPECT_TRUE(host.Server()->IsConnected(0));
    EXPECT_FALSE(host.Server()->IsConnected(1));
}

// The largest file, then a text file, to a client that reads nothing for now: the text is made
// only once the client has taken what came before it, the receiver port is answered meanwhile,
// and the client's frames come in the order they were asked for.
TEST_F(ServerCatchUp, FilesAreMadeAsTheClientTakesThemInTheirOrder)
{
    QByteArray binary(LinkFileService::MaxFileSize, Qt::Uninitialized);
    for (qint64 i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7 % 251);
    // Lines of every kind of end over many pieces, and a CR LF split where one piece ends.
    constexpr qint64 TextSize = 8 * 1024 * 1024;
    QByteArray text;
    text.reserve(TextSize);
    while (text.size() < TextSize)
        text += QByteArray("alarm line\r").repeated(3) + "with LF\r\n" + "\n";
    text.truncate(TextSize);
    text[FileAnswer::PieceBytes - 1] = '\r';
    text[FileAnswer::PieceBytes] = '\n';
    station.folder.Write("Maps/plan.bmp", binary);
    station.folder.Write("Comments/long.txt", text);
    QByteArray lines;
    CrLfLines made;
    made.Append(text.constData(), text.size(), lines);
    made.End(lines);

    client.setReadBufferSize(1);
    peer.Send(CodeOf(Command::READBINARYFILE), PackShortString("Maps\\plan.bmp"));
    peer.Send(CodeOf(Command::READTEXTFILE), PackShortString("Comments/long.txt"));
    peer.Send(CodeOf(Command::FILEDATETIMESTAMP), PackShortString("Comments/long.txt"));
    ASSERT_TRUE(WaitFor([&] { return SentWords().contains("READBINARYFILE"); }));

    caller.write(Burglary);
    ASSERT_EQ(Answer(1), QByteArray("\x06"));
    ASSERT_TRUE(WaitFor([&] { return EventStore().Alarms.size() == StoreSize + 1; }));
    EXPECT_FALSE(SentWords().contains("READTEXTFILE")) << "made before the client took the file before it";

    client.setReadBufferSize(0);
    const QList<StationLinkFrame> frames = ReceiveFast(5, 120000);
    ASSERT_EQ(frames.size(), 5);
    EXPECT_EQ(frames[0].Code, CodeOf(Command::READBINARYFILE));
    EXPECT_TRUE(frames[0].Payload == PackLongString(binary)) << "binary file differs";
    EXPECT_EQ(frames[1].Code, CodeOf(Command::READTEXTFILE));
    EXPECT_TRUE(frames[1].Payload == PackLongString(lines)) << "text file differs";
    EXPECT_EQ(frames[2].Code, CodeOf(Command::FILEDATETIMESTAMP));
    EXPECT_EQ(frames[3].Code, CodeOf(Command::UPDATEIDCODE));
    EXPECT_EQ(frames[4].Code, CodeOf(Command::NEWEVENT));
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);
}

}  // namespace
