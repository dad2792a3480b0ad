// The real program started as a station-link server in service mode: a client on loopback
// logs in and gets the initial data.
#include "LinkFrames.h"
#include "StationFixture.h"

#include "link/wire/StationLinkCommand.h"
#include "core/settings/PasswordHash.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(StationServerProcess, ClientLogsInAndGetsTheInitialData)
{
    StationFixture station;
    // A free port is taken once and written into the server's settings.
    const quint16 linkPort = FreeTcpPort();
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\n"
                                          "ClientAddresses=127.0.0.1\r\nNetworkPort=" + QByteArray::number(linkPort) + "\r\n");
    station.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\n");
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    ASSERT_TRUE(quelvar.process.waitForStarted(10000));

    QTcpSocket client;
    // Connection attempts are repeated for up to 10000 ms, because the server listens a moment
    // after its start.
    const bool connected = ConnectWhenListening(client, linkPort, 10000);
    ASSERT_TRUE(connected) << quelvar.process.readAllStandardError().toStdString();
    LinkPeer peer(client);

    // The reply keeps the LOGIN code; its payload is a long 1, then the user's name and signature
    // as short strings.
    peer.Send(CodeOf(StationLinkCommand::LOGIN), LoginPayload("alice", "secret"));
    const QList<StationLinkFrame> login = peer.Receive(1, 10000);
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login[0].Code, CodeOf(StationLinkCommand::LOGIN));
    QByteArray expected;
    // LongToBytes appends the long to expected and returns whether it could.
    ASSERT_TRUE(LongToBytes(1, expected));
    EXPECT_EQ(login[0].Payload, expected + PackShortString("Alice") + PackShortString("ALI"));

    peer.Send(CodeOf(StationLinkCommand::INITIALDATA));
    // An INITIALDATA request without payload brings three frames: the port tree, one translation
    // whose payload starts with its name Kdm, and CLOSEPENDING last.
    const QList<StationLinkFrame> initial = peer.Receive(3, 10000);
    ASSERT_EQ(initial.size(), 3);
    EXPECT_EQ(initial[0].Code, CodeOf(StationLinkCommand::PORTTREE));
    EXPECT_EQ(initial[1].Code, CodeOf(StationLinkCommand::TRANSLATION));
    EXPECT_TRUE(initial[1].Payload.startsWith(PackShortString("Kdm")));
    EXPECT_EQ(initial[2].Code, CodeOf(StationLinkCommand::CLOSEPENDING));

    // The clear-text password was replaced by its hash when it was used.
    const QString stored = Profile::GetString("Users", "alice", "", station.Path() + "Settings/Users.INI");
    EXPECT_TRUE(PasswordHash::IsHash(stored.section(u',', 2, 2))) << stored.toStdString();
    EXPECT_TRUE(PasswordHash::Matches(stored.section(u',', 2, 2), "secret"));
    EXPECT_EQ(quelvar.process.state(), QProcess::Running);
}

}  // namespace

namespace {

TEST(StationServerProcess, SetPasswordSwitchStoresAHashFromStandardInput)
{
    StationFixture station;
    station.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,old,2\r\n");
    StationProcess quelvar;
    // The new password is read from standard input; closing the write channel ends that input.
    quelvar.Start(StationFixture::Program(), {station.PathArgument(), "/SETPASSWORD:alice"}, false);
    ASSERT_TRUE(quelvar.process.waitForStarted(10000));
    quelvar.process.write("new secret\n");
    quelvar.process.closeWriteChannel();
    // Finished gives the exit code, 0 here.
    EXPECT_EQ(quelvar.Finished(), 0) << quelvar.process.readAllStandardError().toStdString();

    const QString stored = Profile::GetString("Users", "alice", "", station.Path() + "Settings/Users.INI");
    // Name, signature and level 2 are kept; only the password field is replaced by a hash of the
    // new one, and the clear text appears nowhere in the file.
    EXPECT_EQ(stored.section(u',', 0, 1), "Alice,ALI");
    EXPECT_EQ(stored.section(u',', 3), "2");
    EXPECT_TRUE(PasswordHash::Matches(stored.section(u',', 2, 2), "new secret"));
    EXPECT_FALSE(station.Read("Settings/Users.INI").contains("new secret"));
}

}  // namespace
