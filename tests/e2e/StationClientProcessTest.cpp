// A client end in this process against the real program started as a station-link server:
// login, initial data, every event, a change made at the client, and a reconnection after the
// server has been restarted.
#include "FakeMainWindow.h"
#include "LinkFrames.h"
#include "StationFixture.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/events/EventStatus.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "link/client/ClientLinkState.h"
#include "link/LinkSettings.h"
#include "link/client/StationLinkClient.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"
#include "link/StationLinkHost.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Frames of other commands (ID-code updates) may come first.
bool ReceiveCode(LinkPeer& peer, StationLinkCommand command)
{
    // Reads one frame at a time, each within 10000 ms, and checks up to ten of them: true on the
    // first frame with the wanted code, false as soon as a read brings nothing, and false when ten
    // frames of other codes have passed.
    for (int i = 0; i < 10; ++i) {
        const QList<StationLinkFrame> frames = peer.Receive(1, 10000);
        if (frames.isEmpty())
            return false;
        if (frames[0].Code == CodeOf(command))
            return true;
    }
    return false;
}

// Two data folders take part: station is the server program's folder, data is the one this process
// reads, and linkPort joins them.
class StationClientProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One port number goes both into the server's settings file and into this process's link
        // settings, so the two ends meet on it.
        linkPort = heldLinkPort.Number();
        // The server takes loopback among its client addresses, so the client in this process may
        // connect.
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\n"
                                              "ClientAddresses=127.0.0.1\r\nNetworkPort="
                                                  + QByteArray::number(linkPort) + "\r\n");
        // One user: name Alice, signature ALI, password secret and level 1, which are the values
        // the test later expects from the server.
        station.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\n");
        LinkConfig().ServerAddress = QStringLiteral("127.0.0.1");
        LinkConfig().NetworkPort = linkPort;
        // This process plays the client; the server role belongs to the started program.
        State().IsNetworkClient = true;
    }

    // The host lives only in the test body, so the registered link is cleared here so that no
    // pointer to it outlives it.
    void TearDown() override { SetStationLink(nullptr); }

    void StartServer()
    {
        // Replacing the pointer destroys the earlier process object, which lets the test start the
        // server a second time after killing it.
        server = std::make_unique<StationProcess>();
        server->Start(StationFixture::Program(), {station.PathArgument()});
        // An ASSERT inside a void helper ends only this helper; the test body goes on after a
        // failed start.
        ASSERT_TRUE(server->process.waitForStarted(10000));
    }

    // The server listens a moment after its start.
    bool Connect(StationLinkClient& client)
    {
        // Reconnecting is retried until it succeeds, within 15000 ms and 100 ms apart.
        return Wait::Until([&] { return client.ReconnectNetworkClient(); }, 15000, 100);
    }

    void SendBurglary()
    {
        // The telegram goes to the station's receiver, not to the link port; the answer is read
        // but not checked here.
        QTcpSocket receiver;
        ASSERT_TRUE(station.Connect(receiver));
        receiver.write(Kdm600Burglary);
        receiver.flush();
        StationFixture::Answer(receiver, 1);
    }

    TempDataFolder data;
    StationFixture station;
    HeldTcpPort heldLinkPort;
    quint16 linkPort = 0;
    FakeMainWindow window;
    std::unique_ptr<StationProcess> server;
};

TEST_F(StationClientProcessTest, ClientMirrorsTheServerAndSurvivesItsRestart)
{
    StartServer();
    StationLinkHost host;
    // The connection is retried because the server listens only a moment after its start; on
    // failure the server's error output is shown.
    ASSERT_TRUE(Wait::Until([&] { return host.ConnectToServer(); }, 15000, 100))
        << server->process.readAllStandardError().toStdString();
    SetStationLink(&host);
    StationLinkClient& client = *host.Client();
    // The login payload is the name, then the password, each packed as a short string; no reply is
    // awaited here, and the initial-data request follows on the same link.
    client.SendToServer(CodeOf(StationLinkCommand::LOGIN), PackShortString("alice") + PackShortString("secret"));
    ASSERT_EQ(client.RequestInitialData(), StationLinkClient::Reply::Answered);
    // The initial data fills the translations, the logged-in signature and the user level; here
    // one translation file, Kdm, with ID codes.
    ASSERT_EQ(TranslationData().Translations.size(), 1);
    EXPECT_EQ(TranslationData().Translations[0]->m_FileName, "Kdm");
    EXPECT_GT(TranslationData().Translations[0]->m_IdCodes.Count(), 0);
    EXPECT_EQ(ClientLink().LoggedInUserSignature, "ALI");
    EXPECT_EQ(State().UserLevel, 1);
    ASSERT_EQ(client.RequestAllEvents(), StationLinkClient::Reply::Answered);
    // The server has stored no events yet, so the full event list is empty.
    EXPECT_TRUE(EventStore().Alarms.empty());

    // A second client, speaking the bytes itself, sees what the first one changes.
    QTcpSocket otherSocket;
    // This raw connection reads the frames the server sends to every client.
    otherSocket.connectToHost(QHostAddress::LocalHost, linkPort);
    ASSERT_TRUE(otherSocket.waitForConnected(5000));
    LinkPeer other(otherSocket);

    SendBurglary();
    // The new event reaches this process only through the server, so the store is polled until it
    // holds exactly one alarm.
    ASSERT_TRUE(Wait::Until([] { return EventStore().Alarms.size() == 1; }, 10000));
    const std::shared_ptr<const cAlarm> alarm = EventStore().Alarms.front();
    EXPECT_EQ(alarm->m_IdCode, "1001");
    // ID-code updates may come before the new event; ReceiveCode skips them.
    EXPECT_TRUE(ReceiveCode(other, StationLinkCommand::NEWEVENT));

    // Acknowledged here as the lists do it: the change goes to the server, which stores it.
    StoredEvents().Acknowledge(alarm);
    // Another client learns of the change as an OLDEVENT frame.
    EXPECT_TRUE(ReceiveCode(other, StationLinkCommand::OLDEVENT));
    // The local status changes only after a round trip, so it is awaited rather than checked at
    // once.
    ASSERT_TRUE(Wait::Until([&] { return alarm->m_Status == EventStatus::Acknowledged; }, 10000));
    ASSERT_TRUE(Wait::Until([&] {
        const QList<cAlarm> stored = station.StoredEvents();
        return stored.size() == 1 && stored[0].m_Status == EventStatus::Acknowledged;
    }, 10000));
    // The server stores the signature of the logged-in user as the acknowledging user.
    EXPECT_EQ(station.StoredEvents()[0].m_User, "ALI");

    server->process.kill();
    server->process.waitForFinished(5000);
    // A lost connection shows only when something is sent, so a keep-alive goes out on every poll.
    ASSERT_TRUE(Wait::Until([&] {
        host.SendKeepAlive();
        return State().ConnectionLost;
    }, 10000, 100));

    // The new server uses the same folder and port, so the acknowledged event is still stored
    // there.
    StartServer();
    ASSERT_TRUE(Connect(client));
    EXPECT_FALSE(State().ConnectionLost);
    client.Synchronise();
    // After synchronising, the one event is neither lost nor doubled and keeps its acknowledged
    // status, and the translations are not doubled either.
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms.front()->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(TranslationData().Translations.size(), 1);
}

// The real program as the client: it connects at start, logs in with its private automatic
// login and receives the server's new event.
TEST_F(StationClientProcessTest, ClientProgramLogsInAutomaticallyAndReceivesNewEvents)
{
    StartServer();
    // A second data folder serves the client program.
    StationFixture clientStation;
    // The client's settings point at the server's port and folder, log the link traffic to files
    // and carry the automatic login's name and password.
    clientStation.Write("Settings/Quelvar.INI",
                        "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\nServerAddress=127.0.0.1\r\n"
                        "NetworkPort=" + QByteArray::number(linkPort) + "\r\nServerUNC=" + station.Path().toUtf8()
                            + "\r\nLogTraffic=1\r\nAutoLoginUserName=alice\r\nAutoLoginPassword=secret\r\n");
    // The settings file holding the password is left readable and writable by its owner only, the
    // private automatic login named above.
    ASSERT_TRUE(QFile::setPermissions(clientStation.Path() + "Settings/Quelvar.INI",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The server listens a moment after its start; the client ends when it finds no server.
    QTcpSocket probe;
    // The client program is started only once the server accepts connections, because it ends when
    // it finds none; the probe connection is then closed.
    ASSERT_TRUE(ConnectWhenListening(probe, linkPort, 15000, 50));
    probe.disconnectFromHost();

    StationProcess client;
    client.Start(StationFixture::Program(), {clientStation.PathArgument()}, false);
    ASSERT_TRUE(client.process.waitForStarted(10000));
    const auto serverLog = [&] { return station.SysLog(); };
    // Only the server's log shows that the automatic login succeeded.
    ASSERT_TRUE(Wait::Until([&] { return serverLog().contains("Client station logged in as user 'alice'"); }, 20000))
        << serverLog().toStdString() << client.process.readAllStandardError().toStdString();

    // All traffic log files of the client are read again on every call and joined as Latin-1 text.
    const auto traffic = [&] {
        QString text;
        for (const QFileInfo& file : QDir(clientStation.Path() + "LogFiles").entryInfoList({"Traffic_*.LOG"}))
            text += QString::fromLatin1(clientStation.Read("LogFiles/" + file.fileName()));
        return text;
    };
    // CLOSEPENDING received ends the initial data, so the telegram is sent only once the client
    // holds it.
    ASSERT_TRUE(Wait::Until([&] { return traffic().contains("<- 00000 CLOSEPENDING"); }, 10000)) << traffic().toStdString();
    SendBurglary();
    EXPECT_TRUE(Wait::Until([&] { return traffic().contains("NEWEVENT"); }, 10000)) << traffic().toStdString();
    // The password sent at login must never appear in the traffic log.
    EXPECT_FALSE(traffic().contains("secret"));
    EXPECT_EQ(client.process.state(), QProcess::Running);
}

}  // namespace
