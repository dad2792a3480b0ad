// The reconnect window against a server on loopback: a failed attempt keeps it open, a good
// one resynchronises and closes it, the shutdown button asks the client to end.
#include "FakeMainWindow.h"
#include "FreeTcpPort.h"
#include "LinkFrames.h"
#include "TestSupport.h"

#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/NetworkReconnect.h"
#include "link/client/ClientLinkState.h"
#include "link/LinkSettings.h"
#include "link/client/StationLinkClient.h"
#include "link/wire/StationLinkCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the temporary data folder exists before the window
// and client and outlives them.
class NetworkReconnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written before LoadLanguageFile, so the texts compared through GetText below come from
        // this settings file.
        data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
        LoadLanguageFile();
        QDir().mkpath(data.File("LogFiles_Client"));
        // A client whose link has dropped; only a good reconnect clears ConnectionLost.
        State().IsNetworkClient = true;
        State().ConnectionLost = true;
        LinkConfig().ServerAddress = "127.0.0.1";
        // A free port with no server on it yet, so the first attempt in a test fails.
        LinkConfig().NetworkPort = FreeTcpPort();
        LinkConfig().NetworkTimeout = 2000;
    }

    TempDataFolder data;
    FakeMainWindow window;
    StationLinkClient client;
};

TEST_F(NetworkReconnectTest, FailedAttemptKeepsTheWindowAndAGoodOneResynchronises)
{
    NetworkReconnect box(client);
    box.show();
    box.Timer_Reconnect_Timer();
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(folder);
    EXPECT_TRUE(box.grab().save(folder + "NetworkReconnect.png"));

    // Nothing listens yet: the attempt fails, the window stays open with text 1139 and the link
    // stays lost.
    box.Command_Reconnect_Click();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Label->text(), GetText(1139));
    EXPECT_TRUE(State().ConnectionLost);

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, quint16(LinkConfig().NetworkPort)));
    QList<int> requests;
    QTcpSocket* peer = nullptr;
    LinkReceiveBuffer received;
    // Records each request code in order and answers every whole frame with CLOSEPENDING, so each
    // of the client's requests gets a reply.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [&] {
            received.Append(peer->readAll());
            StationLinkFrame frame;
            // One read may bring several frames or part of one; the loop takes every complete
            // frame and leaves the rest buffered.
            while (received.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
                requests << frame.Code;
                peer->write(StationLinkFrame::Build(CodeOf(StationLinkCommand::CLOSEPENDING), {}));
            }
        });
    });
    box.Command_Reconnect_Click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(State().ConnectionLost);
    // No automatic login without a password.
    EXPECT_EQ(requests, (QList<int>{CodeOf(StationLinkCommand::INITIALDATA), CodeOf(StationLinkCommand::ALLEVENTS)}));
}

TEST_F(NetworkReconnectTest, ShutdownButtonAsksTheClientToEnd)
{
    NetworkReconnect box(client);
    box.show();
    // Needs no server: the click alone sets the shutdown request and hides the window.
    box.Command_Shutdown->click();
    EXPECT_TRUE(ClientLink().ClientShutdownRequested);
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
