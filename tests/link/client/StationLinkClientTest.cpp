// The client end against a scripted server on loopback.
#include "FakeMainWindow.h"
#include "LinkFrames.h"
#include "LinkRecordSamples.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/events/EventStatus.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "link/client/ClientEventMirror.h"
#include "link/client/ClientFileRequests.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/client/StationLinkClient.h"
#include "link/wire/StationLinkCommand.h"
#include "link/StationLinkHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Cmd = StationLinkCommand;

class StationLinkClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        LinkConfig().ServerAddress = QStringLiteral("127.0.0.1");
        LinkConfig().NetworkPort = server.serverPort();
        LinkConfig().NetworkTimeout = 300;
        State().IsNetworkClient = true;
        QDir().mkpath(data.File("LogFiles_Client"));
        ASSERT_TRUE(host.ConnectToServer());
        SetStationLink(&host);
        ASSERT_TRUE(Wait::Until([&] { return server.hasPendingConnections(); }, 5000));
        peerSocket = server.nextPendingConnection();
        peer = std::make_unique<LinkPeer>(*peerSocket);
    }

    StationLinkClient& client() { return *host.Client(); }
    void TearDown() override { SetStationLink(nullptr); }

    void Serve(Cmd code, const QByteArray& payload = {}) { peer->Send(CodeOf(code), payload); }
    void ServeRaw(const QByteArray& bytes)
    {
        peerSocket->write(bytes);
        peerSocket->flush();
    }
    // A request whose answer the server sends once it has the request.
    StationLinkClient::Reply Ask(Cmd request, Cmd answer, const QByteArray& payload)
    {
        QObject::connect(peerSocket, &QTcpSocket::readyRead, peerSocket, [this, answer, payload] {
            peerSocket->readAll();
            Serve(answer, payload);
        }, Qt::SingleShotConnection);
        return client().SendRequestAndWait(CodeOf(request));
    }

    TempDataFolder data;
    FakeMainWindow window;
    QTcpServer server;
    StationLinkHost host;
    QTcpSocket* peerSocket = nullptr;
    std::unique_ptr<LinkPeer> peer;
};

TEST_F(StationLinkClientTest, AnswersEndTheWaitAndLandInTheirGlobals)
{
    QByteArray time;
    ASSERT_TRUE(LongToBytes(86400, time));
    EXPECT_EQ(Ask(Cmd::READTEXTFILE, Cmd::READTEXTFILE, PackLongString(QByteArray("line"))),
              StationLinkClient::Reply::Answered);
    EXPECT_EQ(ClientLink().ReceivedFileText, "line");
    EXPECT_EQ(Ask(Cmd::SCANFORFILES, Cmd::SCANFORFILES, PackShortString("a.bmp|b.bmp")),
              StationLinkClient::Reply::Answered);
    EXPECT_EQ(ClientLink().ReceivedFileList, "a.bmp|b.bmp");
    EXPECT_EQ(Ask(Cmd::FILEDATETIMESTAMP, Cmd::FILEDATETIMESTAMP, time), StationLinkClient::Reply::Answered);
    EXPECT_FALSE(ClientLink().ReceivedFileTime.IsZero());
    EXPECT_FALSE(State().ConnectionLost);
}

TEST_F(StationLinkClientTest, RequestWithoutAnswerFailsAndReportsTheLostLinkOnce)
{
    ClientLink().ReceivedFileText = "old answer";
    EXPECT_EQ(ClientFileRequests::ReadTextFile("Comments\\Kdm\\1001.TXT"), std::nullopt);
    EXPECT_TRUE(State().ConnectionLost);
    EXPECT_EQ(ClientFileRequests::ScanForFiles("Maps\\Kdm\\*.*"), std::nullopt);
    EXPECT_EQ(SysLogEntries().filter("1062").size(), 1) << SysLogEntries().join('\n').toStdString();
    // The reason: the request and how long it waited.
    EXPECT_EQ(SysLogEntries().filter(GetText(5703) + " READTEXTFILE, 400 ms)").size(), 1)
        << SysLogEntries().join('\n').toStdString();
}

// While one request waits, a second one (from an event handled during the wait) is refused,
// and an answer of another kind is not taken for the one awaited.
TEST_F(StationLinkClientTest, OneRequestAtATimeAndEachAnswerToItsOwn)
{
    using Reply = StationLinkClient::Reply;
    Reply inner = Reply::Answered;
    QObject::connect(peerSocket, &QTcpSocket::readyRead, peerSocket, [&] {
        peerSocket->readAll();
        inner = client().SendRequestAndWait(CodeOf(Cmd::SCANFORFILES), PackShortString("Maps\\Kdm\\*.*"));
        Serve(Cmd::SCANFORFILES, PackShortString("stray.bmp|"));
        Serve(Cmd::READTEXTFILE, PackLongString(QByteArray("log of 1001")));
    }, Qt::SingleShotConnection);
    EXPECT_EQ(client().SendRequestAndWait(CodeOf(Cmd::READTEXTFILE), PackShortString("Comments\\Kdm\\1001.TXT")),
              Reply::Answered);
    EXPECT_EQ(inner, Reply::Refused);
    EXPECT_EQ(ClientLink().ReceivedFileText, "log of 1001");
    EXPECT_TRUE(ClientLink().ReceivedFileList.isEmpty());
    EXPECT_FALSE(State().ConnectionLost);
    // The next request is served again.
    EXPECT_EQ(Ask(Cmd::SCANFORFILES, Cmd::SCANFORFILES, PackShortString("a.bmp|")), Reply::Answered);
    EXPECT_EQ(ClientLink().ReceivedFileList, "a.bmp|");
}

TEST_F(StationLinkClientTest, MalformedFramesChangeNothing)
{
    struct Case {
        Cmd code;
        QByteArray payload;
    };
    const QList<Case> cases = {
        {Cmd::TRANSLATION, PackShortString("Kdm") + IntToBytes(3)},
        {Cmd::LOGIN, QByteArray("\x00\x00", 2)},
        {Cmd::NEWEVENT, QByteArray("\x00\x00\x00\x07\x00", 5)},
        {Cmd::READTEXTFILE, QByteArray("\x00\x00\x00\x09" "ab", 6)},
        {Cmd::SETSERVICEMODE, PackShortString("Kdm")},
        {Cmd::PORTTREE, QByteArray("\x00\x05" "ab", 4)},
    };
    ClientLink().WaitingForReply = true;
    ClientLink().PendingRequest = CodeOf(Cmd::INITIALDATA);
    for (const Case& c : cases)
        Serve(c.code, c.payload);
    Serve(Cmd::KEEPALIVE);
    Serve(Cmd::INITIALDATA);
    Serve(Cmd::CLOSEPENDING);
    ASSERT_TRUE(Wait::Until([] { return !ClientLink().WaitingForReply; }, 5000));
    EXPECT_TRUE(TranslationData().Translations.isEmpty());
    EXPECT_TRUE(EventStore().Alarms.empty());
    EXPECT_EQ(State().UserLevel, 0);
    EXPECT_TRUE(ClientLink().ReceivedFileText.isEmpty());
    EXPECT_FALSE(window.calls.join('\n').contains("BuildTranslationTree"));
}

TEST_F(StationLinkClientTest, EventsAreMirroredOncePerRecordNumber)
{
    cAlarm alarm = SampleAlarm();
    alarm.m_FilePointer = 41;
    alarm.m_Status = EventStatus::New;
    Serve(Cmd::INITIALEVENT, LinkEventRecord::Build(alarm));
    Serve(Cmd::NEWEVENT, LinkEventRecord::Build(alarm));
    alarm.m_Status = EventStatus::Acknowledged;
    Serve(Cmd::OLDEVENT, LinkEventRecord::Build(alarm));
    alarm.m_FilePointer = 99;
    Serve(Cmd::OLDEVENT, LinkEventRecord::Build(alarm));
    Serve(Cmd::CLOSEPENDING);
    ClientLink().WaitingForReply = true;
    ClientLink().PendingRequest = CodeOf(Cmd::ALLEVENTS);
    ASSERT_TRUE(Wait::Until([] { return !ClientLink().WaitingForReply; }, 5000));
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms[0]->m_Status, EventStatus::Acknowledged);
    EXPECT_TRUE(window.calls.contains("Changed K41 0>5 server"));
}

// The client passes on its own changes, one OLDEVENT each, stamped with its user; what the
// server sent it, and a new event of its own, go nowhere.
TEST_F(StationLinkClientTest, OnlyTheClientsOwnChangesGoToTheServerOnceEach)
{
    ClientLink().LoggedInUserSignature = "Bert";
    cAlarm alarm = SampleAlarm();
    alarm.m_FilePointer = 41;
    alarm.m_Status = EventStatus::New;
    Serve(Cmd::INITIALEVENT, LinkEventRecord::Build(alarm));
    ASSERT_TRUE(Wait::Until([] { return EventStore().Alarms.size() == 1; }, 5000));
    EXPECT_TRUE(peer->Silent());

    const std::shared_ptr<const cAlarm> held = EventStore().Alarms[0];
    StoredEvents().Acknowledge(held);
    const QList<StationLinkFrame> frames = peer->Receive(1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Code, CodeOf(Cmd::OLDEVENT));
    cAlarm sent;
    ASSERT_TRUE(LinkEventRecord::Parse(frames[0].Payload, sent));
    EXPECT_EQ(sent.m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(sent.m_User, "Ber");
    EXPECT_TRUE(peer->Silent()) << "one frame only";

    // The server's echo of the change, and an event of the client's own.
    alarm.m_Status = EventStatus::Acknowledged;
    Serve(Cmd::OLDEVENT, LinkEventRecord::Build(alarm));
    auto own = std::make_shared<cAlarm>();
    StoredEvents().Add(own, true);
    EXPECT_TRUE(peer->Silent());
}

// A whole store that comes slowly: each frame of the answer keeps the wait going past the
// time-out, and the client tells the server it is alive meanwhile, since the timer that
// keeps the link alive does not run while the reconnect window resynchronises. Frames that
// answer nothing asked for keep no wait going.
TEST_F(StationLinkClientTest, AnswerThatKeepsComingOutlastsTheTimeOutAndKeepsTheLinkAlive)
{
    using Reply = StationLinkClient::Reply;
    constexpr int Events = 12;
    constexpr int DripMs = 100;  // a third of the time-out; all of them four times it
    LinkConfig().NetworkKeepAliveInterval = 200;
    const struct {
        Cmd drip;
        Reply reply;
    } rows[] = {{Cmd::INITIALEVENT, Reply::Answered}, {Cmd::NEWEVENT, Reply::TimedOut}};
    qint32 filePointer = 0;
    for (const auto& row : rows) {
        State().ConnectionLost = false;
        QTimer drip;
        int sent = 0;
        QObject::connect(&drip, &QTimer::timeout, [&] {
            cAlarm alarm = SampleAlarm();
            alarm.m_FilePointer = ++filePointer;
            if (sent < Events)
                Serve(row.drip, LinkEventRecord::Build(alarm));
            else if (sent == Events && row.drip == Cmd::INITIALEVENT)
                Serve(Cmd::CLOSEPENDING);
            ++sent;
        });
        QObject::connect(peerSocket, &QTcpSocket::readyRead, peerSocket, [&] { drip.start(DripMs); },
                         Qt::SingleShotConnection);
        EXPECT_EQ(client().SendRequestAndWait(CodeOf(Cmd::ALLEVENTS)), row.reply) << CommandWord(CodeOf(row.drip)).toStdString();
        EXPECT_EQ(State().ConnectionLost, row.reply == Reply::TimedOut);
        if (row.reply == Reply::Answered) {
            EXPECT_EQ(EventStore().Alarms.size(), size_t(Events));
        }
        drip.stop();
    }

    QList<int> codes;
    for (const StationLinkFrame& frame : peer->Receive(100, 300))
        codes << frame.Code;
    EXPECT_EQ(codes.first(), CodeOf(Cmd::ALLEVENTS));
    EXPECT_GE(codes.count(CodeOf(Cmd::KEEPALIVE)), 3) << codes.size();
}

// A client far behind the server: what the server sent before the answer takes it longer
// than the time-out to handle, and the answer behind it still ends the wait, within the
// ceiling. A keep-alive each pass counts the passes. The time-out is set from how long this
// client took for the backlog before, which a busy machine changes from run to run: a run so
// much faster that its passes fit in the time-out proves nothing, and one so much slower that
// it met the ceiling is the ceiling's due; either is made again.
TEST_F(StationLinkClientTest, FramesSentBeforeTheAnswerDoNotRunDownItsWait)
{
    // Long enough that the time-out set from it is well above its floor.
    constexpr qint64 BacklogAtLeastMs = 1000;
    int events = 0;
    QByteArray backlog;
    const auto makeBacklog = [&](int count) {
        events = count;
        backlog.clear();
        cAlarm alarm = SampleAlarm();
        for (int i = 1; i <= count; ++i) {
            alarm.m_FilePointer = i;
            backlog += StationLinkFrame::Build(CodeOf(Cmd::NEWEVENT), LinkEventRecord::Build(alarm));
        }
        backlog += StationLinkFrame::Build(CodeOf(Cmd::CLOSEPENDING), {});
    };
    makeBacklog(20000);
    LinkConfig().NetworkKeepAliveInterval = 1;
    // The first run only times the backlog.
    LinkConfig().NetworkTimeout = 300000;
    qint64 took = 0;
    qsizetype passes = 0;
    qint32 budget = 0;
    bool timing = true;
    bool proven = false;
    for (int run = 0; run < 8 && !proven; ++run) {
        if (!timing) {
            // Busy passes last about 50 ms: the time-out's own passes then end a third before
            // the backlog, and the ceiling a third after it.
            budget = qMax<qint32>(qint32(took * 15 / 100), 110);
            LinkConfig().NetworkTimeout = budget - 100;
        }
        ClientEventMirror::Clear();
        peer->Receive(1000000, 100);
        QObject::connect(peerSocket, &QTcpSocket::readyRead, peerSocket, [&] {
            peerSocket->readAll();
            ServeRaw(backlog);
        }, Qt::SingleShotConnection);
        QElapsedTimer waited;
        waited.start();
        const StationLinkClient::Reply reply = client().SendRequestAndWait(CodeOf(Cmd::ALLEVENTS));
        const qint64 ran = waited.elapsed();
        passes = peer->Receive(1000000, 300).size();
        if (reply == StationLinkClient::Reply::TimedOut) {
            // Only the ceiling may end it, never the time-out's passes.
            ASSERT_GE(ran, qint64(StationLinkClient::WaitCeilingFactor) * budget)
                << "run " << run << ", time-out " << budget << " ms, last run " << took << " ms";
            // The rest of the backlog, and a last event behind its CLOSEPENDING, so that no
            // answer is left to end the next wait early.
            cAlarm last = SampleAlarm();
            last.m_FilePointer = events + 1;
            Serve(Cmd::NEWEVENT, LinkEventRecord::Build(last));
            ASSERT_TRUE(Wait::Until([&] { return EventStore().Alarms.size() == size_t(events + 1); }, 120000));
            State().ConnectionLost = false;
            took = ran;
            continue;
        }
        ASSERT_EQ(reply, StationLinkClient::Reply::Answered);
        ASSERT_FALSE(State().ConnectionLost);
        ASSERT_EQ(EventStore().Alarms.size(), size_t(events));
        took = ran;
        if (timing) {
            if (took < BacklogAtLeastMs)
                makeBacklog(int(qMin<qint64>(events * (BacklogAtLeastMs * 3 / 2) / qMax<qint64>(took, 1), 200000)));
            else
                timing = false;
            continue;
        }
        // More passes than the time-out has: it would have run out while the client worked
        // through the backlog.
        proven = passes * 10 > budget;
    }
    EXPECT_TRUE(proven) << "time-out " << budget << " ms, " << passes << " passes, last run " << took << " ms";
}

// A server that floods new events and never answers: the request ends at its ceiling, not
// with the flood, logged once with the reason, and the flood waits in the network instead of
// the client's memory.
TEST_F(StationLinkClientTest, FloodWithoutAnswerEndsTheRequestAtTheCeilingAndWaitsInTheNetwork)
{
    LinkConfig().NetworkTimeout = 100;
    constexpr qint64 CeilingMs = StationLinkClient::WaitCeilingFactor * (100 + 100);
    // A few hundred events changed again and again, so the client works on every frame and
    // holds no more events for it.
    QByteArray batch;
    cAlarm alarm = SampleAlarm();
    for (int i = 1; i <= 2000; ++i) {
        alarm.m_FilePointer = i % 500 + 1;
        alarm.m_Status = qint16(i % 2 ? EventStatus::New : EventStatus::ResetOrClosed);
        batch += StationLinkFrame::Build(CodeOf(Cmd::NEWEVENT), LinkEventRecord::Build(alarm));
    }
    constexpr qint64 PeerBacklog = 4 * LinkReceiveBuffer::ReadAhead;
    qint64 mostUnhandled = 0;
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        mostUnhandled = qMax<qint64>(mostUnhandled, client().UnhandledBytes());
        while (peerSocket->bytesToWrite() < PeerBacklog)
            peerSocket->write(batch);
    });
    QObject::connect(peerSocket, &QTcpSocket::readyRead, peerSocket, [&] {
        peerSocket->readAll();
        flood.start(1);
    }, Qt::SingleShotConnection);

    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(client().SendRequestAndWait(CodeOf(Cmd::READTEXTFILE), PackShortString("Comments\\Kdm\\1001.TXT")),
              StationLinkClient::Reply::TimedOut);
    const qint64 elapsed = waited.elapsed();
    flood.stop();
    EXPECT_GE(elapsed, CeilingMs);
    EXPECT_LT(elapsed, CeilingMs + 3000);
    EXPECT_TRUE(State().ConnectionLost);
    const QStringList log = SysLogEntries();
    EXPECT_EQ(log.filter("1062").size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("READTEXTFILE, %1 ms %2)").arg(CeilingMs).arg(GetText(5705))).size(), 1)
        << log.join('\n').toStdString();
    // The client kept no more than its read-ahead and one read behind it.
    EXPECT_LE(mostUnhandled, 2 * LinkReceiveBuffer::ReadAhead);
    EXPECT_LE(EventStore().Alarms.size(), 500u);
}

// The store is not asked for on a connection whose first answer never came.
TEST_F(StationLinkClientTest, SynchronisationEndsAtAnUnansweredRequest)
{
    const QString settings = data.Write("Settings/Quelvar.INI", "[NetWork]\r\nAutoLoginPassword=pw\r\n");
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    LinkConfig().AutoLoginUserName = "alice";
    LinkConfig().AutoLoginPassword = "pw";
    client().Synchronise();
    EXPECT_TRUE(State().ConnectionLost);
    QList<StationLinkFrame> frames = peer->Receive(3, 1000);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames[0].Code, CodeOf(Cmd::INITIALDATA));
    for (const StationLinkFrame& frame : frames) {
        EXPECT_NE(frame.Code, CodeOf(Cmd::LOGIN));
        EXPECT_NE(frame.Code, CodeOf(Cmd::ALLEVENTS));
    }
}

TEST_F(StationLinkClientTest, LoginAndLogoutSetTheLoginState)
{
    QByteArray level;
    ASSERT_TRUE(LongToBytes(2, level));
    Serve(Cmd::LOGIN, level + PackShortString("Alice") + PackShortString("ALI"));
    ASSERT_TRUE(Wait::Until([] { return State().UserLevel == 2; }, 5000));
    EXPECT_EQ(ClientLink().LoggedInUserSignature, "ALI");
    Serve(Cmd::LOGOUT);
    ASSERT_TRUE(Wait::Until([] { return State().UserLevel == 0; }, 5000));
    EXPECT_TRUE(ClientLink().LoggedInUserName.isEmpty());
}

TEST_F(StationLinkClientTest, OversizedFrameClosesTheLink)
{
    ServeRaw(QByteArray("\x08\x7F\xFF\xFF\xFF", 5));
    ASSERT_TRUE(Wait::Until([] { return State().ConnectionLost; }, 5000));
    EXPECT_FALSE(client().IsConnected());
}

}  // namespace

namespace {

TEST_F(StationLinkClientTest, ServerCloseIsLoggedAtOnceAndAgainAtTheNextSend)
{
    QDir().mkpath(data.File("LogFiles_Client"));
    peerSocket->disconnectFromHost();
    ASSERT_TRUE(Wait::Until([] { return SysLogEntries().filter("1062").size() == 1; }, 5000));
    EXPECT_EQ(SysLogEntries().filter(GetText(5704)).size(), 1) << SysLogEntries().join('\n').toStdString();
    EXPECT_FALSE(State().ConnectionLost);
    host.SendKeepAlive();
    host.SendKeepAlive();
    EXPECT_TRUE(State().ConnectionLost);
    EXPECT_EQ(SysLogEntries().filter("1062").size(), 2);
}

TEST_F(StationLinkClientTest, AutoLoginPasswordOnlyFromAPrivateSettingsFile)
{
    // A password that no temporary folder's name in a log line can hold by chance.
    const QString settings = data.Write("Settings/Quelvar.INI", "[NetWork]\r\nAutoLoginPassword=Secret-7q!\r\n");
    LinkConfig().AutoLoginUserName = "alice";
    LinkConfig().AutoLoginPassword = "Secret-7q!";
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    client().AutoLogin();
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    client().AutoLogin();
    // The login of the private file first, then a while for one that must not follow.
    QList<StationLinkFrame> frames = peer->Receive(1, 30000);
    frames += peer->Receive(1, 1000);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Payload, PackShortString("alice") + PackShortString("Secret-7q!"));
    EXPECT_EQ(SysLogEntries().filter("5702").size(), 1);
    EXPECT_TRUE(SysLogEntries().filter("Secret-7q!").isEmpty());
}

}  // namespace
