// The real program as server and as a client whose process is stopped again and again while it
// takes a large store: a client that is slow but reads and answers is never dropped.
#include "HeldTcpPort.h"
#include "StationFixture.h"

#include "bench/StoredEventFiles.h"
#include "core/text/LanguageTexts.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The frames the client logged as received, by word, and how many of each.
QMap<QString, int> ReceivedWords(const StationFixture& station)
{
    QMap<QString, int> words;
    for (const QFileInfo& file : QDir(station.Path() + "LogFiles").entryInfoList({"Traffic_*.LOG"}, QDir::Files, QDir::Name)) {
        for (const QByteArray& line : station.Read("LogFiles/" + file.fileName()).split('\n')) {
            const qsizetype arrow = line.indexOf(" <- ");
            if (arrow >= 0)
                ++words[QString::fromLatin1(line.mid(arrow + 10).trimmed())];
        }
    }
    return words;
}

// A server with events stored, and a client program of it; both keep alive every second, so
// the server drops a client silent for more than 5 s.
class SlowClientProcess : public ::testing::Test {
protected:
    void StartServer(int events)
    {
        linkPort = heldLinkPort.Number();
        server.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nMaxAlarms=" + QByteArray::number(std::max(events, 10))
                                                 + "\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\nClientAddresses=127.0.0.1\r\n"
                                                   "NetworkKeepAliveInterval=1000\r\nNetworkPort="
                                                 + QByteArray::number(linkPort) + "\r\n");
        server.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\n");
        ASSERT_TRUE(StoredEventFiles::Write(server.Path(), true, events));
        ASSERT_TRUE(server.LoadTexts());
        serverProcess.Start(StationFixture::Program(), {server.PathArgument()});
        ASSERT_TRUE(serverProcess.process.waitForStarted(10000));
        QTcpSocket probe;
        ASSERT_TRUE(ConnectWhenListening(probe, linkPort, 60000, 50));
        probe.disconnectFromHost();
    }

    void StartClient()
    {
        client.Write("Settings/Quelvar.INI",
                     "[General]\r\nLanguage=044\r\nAlarmPopup=0\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\nServerAddress=127.0.0.1\r\n"
                     "NetworkPort=" + QByteArray::number(linkPort) + "\r\nServerUNC=" + server.Path().toUtf8()
                         + "\r\nLogTraffic=1\r\nNetworkKeepAliveInterval=1000\r\nNetworkReconnectInterval=1000\r\n"
                           "AutoLoginUserName=alice\r\nAutoLoginPassword=secret\r\n");
        ASSERT_TRUE(QFile::setPermissions(client.Path() + "Settings/Quelvar.INI",
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        clientProcess.Start(StationFixture::Program(), {client.PathArgument()}, false);
        ASSERT_TRUE(clientProcess.process.waitForStarted(10000));
        pid = pid_t(clientProcess.process.processId());
    }

    // Until the client has had the answer to its ALLEVENTS on count connections.
    bool Synchronised(int count, int timeoutMs)
    {
        return Wait::Until([&] {
            received = ReceivedWords(client);
            return received.value("CLOSEPENDING") >= 2 * count;
        }, timeoutMs, 500);
    }

    QStringList ClientLog() const
    {
        return SysLogEntriesOf(client.Path() + "LogFiles_Client/" + DailyFileName::For(Clock::Now(), ".LOG"));
    }

    StationFixture server;
    StationFixture client;
    HeldTcpPort heldLinkPort;
    quint16 linkPort = 0;
    StationProcess serverProcess;
    StationProcess clientProcess;
    pid_t pid = 0;
    QMap<QString, int> received;
};

TEST_F(SlowClientProcess, ClientStoppedAgainAndAgainWhileTakingTheStoreIsNotDroppedAndHoldsEveryEvent)
{
    constexpr int Events = 150000;
    StartServer(Events);
    StartClient();

    // Stopped three seconds, running one, until it has the store.
    bool stopped = false;
    QTimer slower;
    QObject::connect(&slower, &QTimer::timeout, [&] {
        stopped = !stopped;
        ::kill(pid, stopped ? SIGSTOP : SIGCONT);
        slower.start(stopped ? 3000 : 1000);
    });
    slower.start(1000);
    const bool answered = Synchronised(1, 540000);
    slower.stop();
    ::kill(pid, SIGCONT);

    const QStringList clientLog = ClientLog();
    ASSERT_TRUE(answered) << server.SysLog().toStdString() << clientLog.join('\n').toStdString();
    EXPECT_EQ(received.value("INITIALEVENT"), Events);
    EXPECT_EQ(received.value("CLOSEPENDING"), 2);
    const QStringList serverLog = server.SysLogEntries();
    // The probe that saw the server listen, and the client once.
    EXPECT_EQ(serverLog.filter(GetText(1071)).size(), 2) << serverLog.join('\n').toStdString();
    EXPECT_TRUE(serverLog.filter(GetText(1064)).isEmpty()) << serverLog.join('\n').toStdString();
    EXPECT_TRUE(serverLog.filter(GetText(5642)).isEmpty()) << serverLog.join('\n').toStdString();
    EXPECT_TRUE(clientLog.filter(GetText(1062)).isEmpty()) << clientLog.join('\n').toStdString();
    EXPECT_EQ(clientProcess.process.state(), QProcess::Running);
}

// A client that says nothing and takes nothing for more than five keep-alive intervals is
// dropped; each end logs why, once, and the client comes back.
TEST_F(SlowClientProcess, SilentClientIsDroppedWithTheReasonLoggedAtEachEnd)
{
    StartServer(10);
    StartClient();
    ASSERT_TRUE(Synchronised(1, 60000)) << client.SysLog().toStdString();
    ::kill(pid, SIGSTOP);
    const auto silent = [&] { return server.SysLogEntries().filter(GetText(1064)); };
    const bool dropped = Wait::Until([&] { return !silent().isEmpty(); }, 30000, 200);
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(dropped) << server.SysLog().toStdString();
    ASSERT_TRUE(Synchronised(2, 60000)) << ClientLog().join('\n').toStdString();

    // "silent too long 127.0.0.1 (6 s)": more than 5 s, and how long.
    ASSERT_EQ(silent().size(), 1) << server.SysLog().toStdString();
    const QString seconds = silent()[0].section(u'(', -1).section(u' ', 0, 0);
    EXPECT_TRUE(silent()[0].startsWith("1;" + GetText(1064) + " 127.0.0.1 (")) << silent()[0].toStdString();
    EXPECT_GE(seconds.toInt(), 6) << silent()[0].toStdString();
    const QStringList closed = ClientLog().filter(GetText(1062) + " (" + GetText(5704) + ")");
    EXPECT_EQ(closed.size(), 1) << ClientLog().join('\n').toStdString();
}

}  // namespace
