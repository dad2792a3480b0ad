// The real program as the server and a client on loopback, through the real link: what a client
// changes, lists and writes reaches the server and its other clients, and a client whose link
// is lost for good closes in order.
#include "FakeMainWindow.h"
#include "HeldTcpPort.h"
#include "LinkFrames.h"
#include "StationFixture.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "dialogs/LinkObjectFiles.h"
#include "intake/translations/TranslationState.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/wire/NamedIdCode.h"
#include "link/client/StationLinkClient.h"
#include "link/wire/StationLinkCommand.h"
#include "link/StationLinkHost.h"
#include "mainwindow/menus/MapMenuCaptions.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The first frame of the command among the next ones; others (ID-code updates) may come first.
std::optional<StationLinkFrame> ReceiveFrame(LinkPeer& peer, StationLinkCommand command)
{
    for (int i = 0; i < 20; ++i) {
        const QList<StationLinkFrame> frames = peer.Receive(1, 10000);
        if (frames.isEmpty())
            return std::nullopt;
        if (frames[0].Code == CodeOf(command))
            return frames[0];
    }
    return std::nullopt;
}

class ClientServerLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        linkPort = heldLinkPort.Number();
        server.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\n"
                                             "ClientAddresses=127.0.0.1\r\nNetworkPort="
                                                 + QByteArray::number(linkPort) + "\r\n");
        server.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\n");
        LinkConfig().ServerAddress = QStringLiteral("127.0.0.1");
        LinkConfig().NetworkPort = linkPort;
        State().IsNetworkClient = true;
    }
    void TearDown() override { SetStationLink(nullptr); }

    void StartServer()
    {
        serverProcess.Start(StationFixture::Program(), {server.PathArgument()});
        ASSERT_TRUE(serverProcess.process.waitForStarted(10000));
    }
    // This process as a client without share, logged in as alice, with the server's data.
    void ConnectClient()
    {
        StartServer();
        ASSERT_TRUE(Wait::Until([&] { return host.ConnectToServer(); }, 15000, 100))
            << serverProcess.process.readAllStandardError().toStdString();
        SetStationLink(&host);
        State().NoServerShare = true;
        host.SendToServer(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "secret"));
        ASSERT_EQ(host.Client()->RequestInitialData(), StationLinkClient::Reply::Answered);
        ASSERT_TRUE(Wait::Until([] { return State().UserLevel == 1; }, 10000));
    }
    // A burglary the server receives and answers, and this client then holds.
    void ReceiveOneBurglary()
    {
        ASSERT_EQ(host.Client()->RequestAllEvents(), StationLinkClient::Reply::Answered);
        QTcpSocket receiver;
        ASSERT_TRUE(server.Connect(receiver));
        receiver.write(Kdm600Burglary);
        receiver.flush();
        StationFixture::Answer(receiver, 1);
        ASSERT_TRUE(Wait::Until([] { return EventStore().Alarms.size() == 1; }, 10000));
    }
    // A second client that speaks the bytes itself.
    std::unique_ptr<LinkPeer> OtherClient()
    {
        otherSocket.connectToHost(QHostAddress::LocalHost, linkPort);
        EXPECT_TRUE(otherSocket.waitForConnected(5000));
        return std::make_unique<LinkPeer>(otherSocket);
    }
    std::shared_ptr<cIDCode> IdCode(const QString& code) const
    {
        for (const auto& idCode : TranslationData().Translations.at(0)->m_IdCodes) {
            if (idCode->m_IdCode == code)
                return idCode;
        }
        return nullptr;
    }

    TempDataFolder data;
    StationFixture server;
    HeldTcpPort heldLinkPort;
    quint16 linkPort = 0;
    FakeMainWindow window;
    StationProcess serverProcess;
    StationLinkHost host;
    QTcpSocket otherSocket;
};

TEST_F(ClientServerLink, ServiceModeAndAliveTestRestartReachTheServerAndItsOtherClients)
{
    ConnectClient();
    const std::unique_ptr<LinkPeer> other = OtherClient();
    const DateValue begin = Clock::Now();
    const DateValue end = begin.AddSeconds(3600);

    host.SendServiceModeToServer("Kdm", "1001", 2, begin, end);
    const std::optional<StationLinkFrame> mode = ReceiveFrame(*other, StationLinkCommand::SETSERVICEMODE);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->Payload, NamedIdCode::PackServiceMode("Kdm", "1001", 2, begin, end));
    // The server applied it and told every client, this one too.
    ASSERT_TRUE(Wait::Until([&] { return IdCode("1001")->m_ServiceMode == 2; }, 10000));

    host.SendAliveTestResetToServer("Kdm", "1001");
    const std::optional<StationLinkFrame> reset = ReceiveFrame(*other, StationLinkCommand::RESETALIVETESTTIMER);
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(reset->Payload, NamedIdCode::Pack("Kdm", "1001"));
}

TEST_F(ClientServerLink, ClientWithoutShareListsTheServersMapsAndWritesCommentsThere)
{
    server.Write("Maps/Kdm/Hall.bmp", "BM");
    QDir().mkpath(server.Path() + "Comments");
    server.Write("Comments/Blocked", "a file where a folder would be");
    ConnectClient();

    EXPECT_EQ(MapMenuCaptions::MapFolderList("Kdm"), "Hall.bmp|");

    // A translation whose comment folder does not exist yet on the server.
    LinkObjectFiles files;
    EXPECT_EQ(files.Write("Comments/NewOne/1001.TXT", "first words"), ObjectFiles::Result::Done);
    EXPECT_EQ(server.Read("Comments/NewOne/1001.TXT"), "first words\r\n");
    // A folder that cannot be made there: the client is told.
    EXPECT_EQ(files.Write("Comments/Blocked/1001.TXT", "lost?"), ObjectFiles::Result::Failed);
    // Never outside the comments.
    EXPECT_EQ(files.Write("Information/New/1001.TXT", "no"), ObjectFiles::Result::Failed);
    EXPECT_FALSE(QFileInfo::exists(server.Path() + "Information/New"));
    EXPECT_FALSE(State().ConnectionLost);
}

// The client archives an event while the server cannot write its archive line: the event stays
// on the server and every client shows it again.
TEST_F(ClientServerLink, ArchiveTheServerCannotWriteKeepsTheEvent)
{
    ConnectClient();
    QDir().mkpath(server.Path() + "Data/Archive.TXT");
    ASSERT_NO_FATAL_FAILURE(ReceiveOneBurglary());
    const std::unique_ptr<LinkPeer> other = OtherClient();

    const qint16 before = EventStore().Alarms.front()->m_Status;
    cAlarm archived = *EventStore().Alarms.front();
    archived.m_Status = EventStatus::Deleted;
    host.SendAlarmToServer(archived);
    const std::optional<StationLinkFrame> back = ReceiveFrame(*other, StationLinkCommand::OLDEVENT);
    ASSERT_TRUE(back.has_value());
    cAlarm shown;
    ASSERT_TRUE(LinkEventRecord::Parse(back->Payload, shown));
    EXPECT_EQ(shown.m_Status, before);
    const QList<cAlarm> stored = server.StoredEvents();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].m_Status, before);
}

// A change the server broadcasts after the client emptied its mirror and before it asked for
// the store: the store's answer brings the event as changed, and the client warns of nothing.
TEST_F(ClientServerLink, ChangeBroadcastWhileTheClientTakesTheStoreLeavesItChangedWithoutAWarning)
{
    QDir().mkpath(data.File("LogFiles_Client"));
    ConnectClient();
    ASSERT_NO_FATAL_FAILURE(ReceiveOneBurglary());
    cAlarm acknowledged = *EventStore().Alarms.front();
    ASSERT_NE(acknowledged.m_Status, EventStatus::Acknowledged);
    acknowledged.m_Status = EventStatus::Acknowledged;

    ASSERT_TRUE(host.Client()->ReconnectNetworkClient());
    ASSERT_TRUE(EventStore().Alarms.empty());
    host.SendToServer(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "secret"));
    ASSERT_EQ(host.Client()->RequestInitialData(), StationLinkClient::Reply::Answered);
    host.SendAlarmToServer(acknowledged);
    // Stored, so its broadcast to this client went before the store is asked for.
    ASSERT_TRUE(Wait::Until([&] {
        const QList<cAlarm> stored = server.StoredEvents();
        return stored.size() == 1 && stored[0].m_Status == EventStatus::Acknowledged;
    }, 10000));
    ASSERT_EQ(host.Client()->RequestAllEvents(), StationLinkClient::Reply::Answered);

    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms.front()->m_Status, EventStatus::Acknowledged);
    EXPECT_TRUE(SysLogEntries().filter("1077").isEmpty()) << SysLogEntries().join('\n').toStdString();
    EXPECT_FALSE(State().ConnectionLost);
}

// The real program as the client: the server goes away for good, and the client closes as a
// close does: stop reason, separator, state files.
TEST_F(ClientServerLink, ClientWhoseLinkIsLostForGoodClosesInOrder)
{
    StartServer();
    StationFixture client;
    client.Write("Settings/Quelvar.INI",
                 "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\nServerAddress=127.0.0.1\r\n"
                 "NetworkPort=" + QByteArray::number(linkPort) + "\r\nServerUNC=" + server.Path().toUtf8()
                     + "\r\nNetworkReconnectInterval=0\r\nAutoLoginUserName=alice\r\nAutoLoginPassword=secret\r\n");
    // The automatic login's password is only read from a file nobody else may read.
    ASSERT_TRUE(QFile::setPermissions(client.Path() + "Settings/Quelvar.INI",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QTcpSocket probe;
    ASSERT_TRUE(ConnectWhenListening(probe, linkPort, 15000, 50));
    probe.disconnectFromHost();
    StationProcess clientProcess;
    clientProcess.Start(StationFixture::Program(), {client.PathArgument()}, false);
    ASSERT_TRUE(clientProcess.process.waitForStarted(10000));
    ASSERT_TRUE(Wait::Until([&] { return server.SysLog().contains("logged in as user 'alice'"); }, 20000))
        << server.SysLog().toStdString();

    serverProcess.process.kill();
    serverProcess.process.waitForFinished(5000);
    EXPECT_EQ(clientProcess.Finished(60000), 0) << clientProcess.process.readAllStandardError().toStdString();
    QString log;
    for (const QFileInfo& file : QDir(client.Path() + "LogFiles_Client").entryInfoList({"*.LOG"}, QDir::Files))
        log += QString::fromLatin1(client.Read("LogFiles_Client/" + file.fileName()));
    const qsizetype lost = log.indexOf("The connection to the server is lost; the client station ends");
    const qsizetype stopped = log.indexOf("Quelvar stopped");
    ASSERT_GE(lost, 0) << log.toStdString();
    EXPECT_GT(stopped, lost) << log.toStdString();
    EXPECT_GT(log.indexOf(QString(60, u'-'), stopped), stopped) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(client.Path() + "Data/Kdm.LastEvents"));
}

}  // namespace
