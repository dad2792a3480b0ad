// Every call of the logic into the station link, made on the real link: as a server with
// clients that speak the bytes themselves, and as a client of the real program.
#include "FakeMainWindow.h"
#include "HeldTcpPort.h"
#include "LinkFrames.h"
#include "LinkRecordSamples.h"
#include "StationFixture.h"
#include "TestSupport.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/wire/NamedIdCode.h"
#include "link/wire/StationLinkCommand.h"
#include "link/StationLinkHost.h"
#include "link/server/StationLinkServer.h"
#include "platform/Clock.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using Cmd = StationLinkCommand;

// The codes of the next count frames.
QList<int> Codes(LinkPeer& peer, int count)
{
    // One receive asks for count frames within 10000 ms; if fewer arrive, the list is shorter and
    // the comparison fails.
    QList<int> codes;
    for (const StationLinkFrame& frame : peer.Receive(count, 10000))
        codes << frame.Code;
    return codes;
}

TEST(StationLinkCallsContract, ServerRoleReachesItsClients)
{
    TempDataFolder data;
    FakeMainWindow window;
    // NetworkPort=0 in the file and in LinkConfig; the real port is read back from ListeningPort.
    data.Write("Settings/Quelvar.INI", "[NetWork]\r\nClientAddresses=127.0.0.1\r\nNetworkPort=0\r\n");
    StationLinkHost host;
    SetStationLink(&host);
    StationLinkCalls& link = StationLink();
    // With client addresses set and no server address, the role chosen is server, as asserted.
    link.DecideNetworkRole(false);
    ASSERT_TRUE(State().IsNetworkServer);
    LinkConfig().NetworkPort = 0;
    ASSERT_TRUE(link.ListenForClients());
    // One translation with one ID code is added to the shared translation data, for the ID-code
    // update and the resend of translations to have something to send.
    auto translation = std::make_shared<cTranslate>();
    translation->m_FileName = "Kdm";
    auto idCode = std::make_shared<cIDCode>();
    idCode->m_IdCode = "1001";
    translation->m_IdCodes.Append(idCode);
    TranslationData().Translations.append(translation);

    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(host.Server()->ListeningPort()));
    // Frames are read only after the server has counted this socket as a client.
    ASSERT_TRUE(Wait::Until([&] { return host.Server()->ConnectedCount() == 1; }, 5000));
    LinkPeer peer(socket);

    link.SendAlarmToNetwork(LinkSendMode::ToAllClients, -1, SampleAlarm(), LinkCode::NEWEVENT);
    const DateValue now = Clock::Now();
    link.SendServiceModeToClients("Kdm", "1001", 1, now, now.AddSeconds(60));
    link.SendAliveTestResetToClients("Kdm", "1001");
    TranslationLink().SendIDCodeToNetwork(LinkSendMode::ToAllClients, -1, *translation, *idCode);
    // The four sends arrive in the order of the calls.
    EXPECT_EQ(Codes(peer, 4), (QList<int>{LinkCode::NEWEVENT, CodeOf(Cmd::SETSERVICEMODE),
                                          CodeOf(Cmd::RESETALIVETESTTIMER), CodeOf(Cmd::UPDATEIDCODE)}));
    link.ResendTranslationsToClients();
    // Resending translations first removes the port tree and the translations, then sends each
    // translation, then the port tree.
    EXPECT_EQ(Codes(peer, 3).mid(0, 3), (QList<int>{CodeOf(Cmd::REMOVEPORTTREE), CodeOf(Cmd::REMOVETRANSLATIONS),
                                                    CodeOf(Cmd::TRANSLATION)}));
    // The port tree frame is read off here so the shutdown frame is the next one.
    peer.Receive(1, 2000);  // the port tree's frame
    // A server is no client: these have nobody to reach and change nothing.
    link.SendAlarmToServer(SampleAlarm());
    link.SendToServer(CodeOf(Cmd::KEEPALIVE), {});
    link.SendKeepAlive();
    EXPECT_FALSE(link.SendRequestAndWait(CodeOf(Cmd::ALLEVENTS), {}));
    EXPECT_FALSE(link.ConnectionLost());
    // The client has just connected, so with a limit of 3600 it is kept.
    link.DropSilentClients(3600);
    EXPECT_EQ(host.Server()->ConnectedCount(), 1);
    link.ShutDownServer();
    // Shutting down tells each client, then drops it.
    EXPECT_EQ(Codes(peer, 1), QList<int>{CodeOf(Cmd::SERVERISSHUTTINGDOWN)});
    EXPECT_EQ(host.Server()->ConnectedCount(), 0);
    SetStationLink(nullptr);
}

TEST(StationLinkCallsContract, ClientRoleReachesTheServerProgram)
{
    TempDataFolder data;
    FakeMainWindow window;
    StationFixture server;
    const HeldTcpPort heldLinkPort;
    const quint16 linkPort = heldLinkPort.Number();
    server.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\n"
                                         "ClientAddresses=127.0.0.1\r\nNetworkPort=" + QByteArray::number(linkPort) + "\r\n");
    server.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\n");
    // One file in the map folder, so the scan below has exactly one name to return.
    server.Write("Maps/Kdm/Hall.bmp", "BM");
    StationProcess serverProcess;
    serverProcess.Start(StationFixture::Program(), {server.PathArgument()});
    ASSERT_TRUE(serverProcess.process.waitForStarted(10000));
    // NetworkReconnectInterval=0 is what the last check relies on.
    data.Write("Settings/Quelvar.INI", "[NetWork]\r\nServerAddress=127.0.0.1\r\nNetworkPort="
                                          + QByteArray::number(linkPort) + "\r\nServerUNC=" + server.Path().toUtf8()
                                          + "\r\nNetworkReconnectInterval=0\r\n");

    StationLinkHost host;
    SetStationLink(&host);
    StationLinkCalls& link = StationLink();
    // A server address in the settings makes this process a client.
    link.DecideNetworkRole(false);
    ASSERT_TRUE(State().IsNetworkClient);
    // ServerUNC names the server's folder, which exists here, so the share is found.
    EXPECT_TRUE(link.ProbeServerShare());
    EXPECT_FALSE(State().NoServerShare);
    ASSERT_TRUE(Wait::Until([&] { return link.ConnectToServer(); }, 15000, 100))
        << serverProcess.process.readAllStandardError().toStdString();
    link.SendToServer(CodeOf(Cmd::LOGIN), LoginPayload("alice", "secret"));
    ASSERT_TRUE(link.SendRequestAndWait(CodeOf(Cmd::INITIALDATA), {}));
    // The user name comes with the server's login reply, which may follow the initial data, so it
    // is awaited.
    ASSERT_TRUE(Wait::Until([&] { return link.LoggedInUserName() == "Alice"; }, 10000));
    EXPECT_EQ(link.LoggedInUserSignature(), "ALI");
    // The pattern uses backslashes; each name found is followed by "|".
    EXPECT_EQ(link.ScanForFiles("Maps\\Kdm\\*.*"), "Hall.bmp|");

    const DateValue now = Clock::Now();
    link.SendServiceModeToServer("Kdm", "1001", 1, now, now.AddSeconds(60));
    link.SendAliveTestResetToServer("Kdm", "1001");
    // True only when ID code 1001 of the first translation has service mode 1; false when that
    // code is absent.
    const auto served = [] {
        for (const auto& idCode : TranslationData().Translations.at(0)->m_IdCodes) {
            if (idCode->m_IdCode == "1001")
                return idCode->m_ServiceMode == 1;
        }
        return false;
    };
    // The service mode sent to the server comes back into this process's translations, so it is
    // polled for.
    EXPECT_TRUE(Wait::Until(served, 10000));
    ASSERT_TRUE(link.SendRequestAndWait(CodeOf(Cmd::ALLEVENTS), {}));
    link.SendKeepAlive();
    EXPECT_FALSE(link.ConnectionLost());
    cAlarm missing = SampleAlarm();
    // A file pointer that names no stored event; the server only logs it.
    missing.m_FilePointer = 424242;
    link.SendAlarmToServer(missing);
    EXPECT_TRUE(Wait::Until([&] { return server.SysLog().contains("names no event held here"); }, 10000));

    link.SendLogout();
    ASSERT_TRUE(Wait::Until([&] { return link.LoggedInUserName().isEmpty(); }, 10000));
    serverProcess.process.kill();
    serverProcess.process.waitForFinished(5000);
    ASSERT_TRUE(Wait::Until([&] {
        link.SendKeepAlive();
        return link.ConnectionLost();
    }, 10000, 100));
    // Without a reconnect interval the client gives up its link.
    EXPECT_FALSE(link.NetworkReconnect());
    SetStationLink(nullptr);
}

}  // namespace
