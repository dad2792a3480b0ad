/*
 * Tests port supervision: each test builds a ChannelStation, adds ports from settings text and
 * calls OpenPort once per timer tick, ClosePort, SupervisePorts or ClosePorts. Results are checked
 * three ways: the service calls recorded by the fixture's hook, the state of the Winsock or MSComm
 * channels in Channels(), and the lines in SysLogEntries(). The system log expectations show
 * failure lines with the prefix "1;" and all other lines with "2;". Reopen attempts are counted in
 * ticks, so several tests check exactly which call of a sequence makes the attempt.
 */
#include "ports/port/PortSupervision.h"

#include "ChannelStation.h"
#include "platform/Clock.h"
#include "ports/port/PortTexts.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using namespace PortTexts;

// Records every service run as "name open=<flag> <interval>".
class Supervision : public ::testing::Test {
protected:
    // Installs the recording hook before each test body, so every call to the port service lands
    // in service; tests that need other behaviour install their own hook, which replaces this one.
    void SetUp() override
    {
        PortHooks::SetPortService([this](cPort& port, bool portIsOpen, qint32 timerInterval) {
            // The open flag is written as -1 for true and 0 for false, so an expectation such as
            // "PortS open=-1 1000" means the port was open and the step's interval was 1000.
            service << QStringLiteral("%1 open=%2 %3").arg(port.m_PortName).arg(portIsOpen ? -1 : 0).arg(timerInterval);
        });
    }

    ChannelStation station;
    QStringList service;
};

QString Number(int value)
{
    return QString::number(value);
}

// A second OpenPort on an open serial port still returns true and runs the service again, but the
// Opened line is written only once; ClosePort on a closed port adds no second Closed line.
TEST_F(Supervision, SerialPortOpensOnItsLineLogsOnceAndClosesWithItsLine)
{
    PtyLine line;
    // Maps COM5 to the slave side of a pseudo-terminal, so PortNumber=5 opens a real tty.
    station.WriteMainSettings("[SerialDevices]\r\nCOM5=" + line.SlavePath().toLocal8Bit() + "\r\n");
    const auto port = station.AddPort("PortS", "PortType=RS232\r\nPortDescription=Alarm line\r\nPortNumber=5\r\n"
                                               "PortSetting=9600,n,8,1\r\nMessageFormat=2\r\n");
    ASSERT_TRUE(port);

    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_TRUE(Channels().MSComm.Existing(0)->PortOpen());
    EXPECT_EQ(service, QStringList({"PortS open=-1 1000", "PortS open=-1 1000"}));

    // A second close finds nothing open and logs nothing.
    port->ClosePort();
    port->ClosePort();
    EXPECT_FALSE(Channels().MSComm.Existing(0)->PortOpen());
    // Three lines for two opens and two closes: the PortDisable read, one Opened and one Closed;
    // the close line names the port by the ReceiverPort text, not by PortS.
    EXPECT_EQ(SysLogEntries(),
              QStringList({"2;PortS: 'Alarm line' " + T(PortDisableRead) + " (PortDisable=0)",
                           "2;PortS: 'Alarm line' (PortSettings = COM5:9600,n,8,1, MessageFormat = Text) " + T(Opened),
                           "2;" + T(ReceiverPort) + " 'Alarm line' " + T(Closed)}));
}

// A failure is logged once per error period; attempts come every ReopenInterval + 1 ticks.
TEST_F(Supervision, SerialPortThatCannotOpenLogsOnceAndOpensOnItsNextAttempt)
{
    PtyLine line;
    // COM7 points at a file that does not exist in the station folder, so every open attempt fails
    // until the mapping is rewritten.
    station.WriteMainSettings("[SerialDevices]\r\nCOM7=" + station.folder.File("no-such-tty").toLocal8Bit() + "\r\n");
    const auto port = station.AddPort("PortS", "PortType=RS232\r\nPortDescription=Line\r\nPortNumber=7\r\n"
                                               "PortSetting=9600,n,8,1\r\nMessageFormat=2\r\nReopenInterval=2\r\n");
    ASSERT_TRUE(port);
    const QString head = "PortS: 'Line' (PortSettings = COM7:9600,n,8,1, MessageFormat = Text) ";

    // With ReopenInterval=2 the attempts fall on ticks 1, 4 and 7. Tick 1 fails and is logged;
    // tick 4 fails again within the same error period and is not logged; ticks 2, 3, 5 and 6 make
    // no attempt.
    for (int tick = 1; tick <= 4; ++tick)
        EXPECT_FALSE(port->OpenPort(1000)) << tick;
    QStringList lines = SysLogEntries();
    // Two lines: the PortDisable read and the single OpenFailed line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("1;" + head + T(OpenFailed) + " (COM7 (")) << lines[1].toStdString();
    EXPECT_TRUE(port->Supervision().m_WeAreInError);

    // The new mapping is picked up at the next attempt, tick 7; ticks 5 and 6 still return false
    // even though the tty now exists.
    station.WriteMainSettings("[SerialDevices]\r\nCOM7=" + line.SlavePath().toLocal8Bit() + "\r\n");
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_FALSE(port->Supervision().m_WeAreInError);
    lines = SysLogEntries();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], "2;" + head + T(Opened));

    // The far end hangs up: the line closes, and the next failure is logged again.
    line.HangUp();
    // The hang-up is seen asynchronously, so the test waits for the channel to report closed
    // before stepping on.
    ASSERT_TRUE(WaitFor([] { return !Channels().MSComm.Existing(0)->PortOpen(); }));
    // Ticks 8 to 10 all fail, and the first failure after a good open starts a new error period,
    // so exactly one more OpenFailed line appears.
    for (int tick = 8; tick <= 10; ++tick)
        EXPECT_FALSE(port->OpenPort(1000)) << tick;
    lines = SysLogEntries();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith("1;" + head + T(OpenFailed))) << lines[3].toStdString();
    // Ten service calls for ten ticks: the service runs on every step, failed and open alike.
    EXPECT_EQ(service.size(), 10);
}

TEST_F(Supervision, FailingServerPortIsTriedEveryReopenIntervalPlusOneTicks)
{
    // The blocker listens on a free port first, so the first server attempt on that number must
    // fail.
    QTcpServer blocker;
    ASSERT_TRUE(blocker.listen(QHostAddress::Any, 0));
    const quint16 number = blocker.serverPort();
    const auto port = station.AddPort("PortT", "PortType=TCPS\r\nPortDescription=Server\r\nPortNumber=" +
                                                   QByteArray::number(number) + "\r\nMessageFormat=2\r\nReopenInterval=3\r\n");
    ASSERT_TRUE(port);
    const auto listening = [] { return Channels().Winsock_Server_Connect.Existing(0)->State() == Winsock::sckListening; };

    // With ReopenInterval=3 attempts come every 4 ticks: tick 1 fails, and ticks 2 to 4 stay
    // closed even after the blocker releases the number.
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_FALSE(listening());
    blocker.close();
    for (int tick = 2; tick <= 4; ++tick) {
        EXPECT_FALSE(port->OpenPort(1000)) << tick;
        EXPECT_FALSE(listening()) << tick;
    }
    // A step that makes the attempt reports the server port not open yet.
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_TRUE(listening());
    EXPECT_TRUE(port->OpenPort(1000));

    const QStringList lines = SysLogEntries();
    ASSERT_EQ(lines.size(), 3);
    // A server port's settings appear as 0 in both its failure and its open line; one failure line
    // is written for one failed attempt.
    EXPECT_TRUE(lines[1].startsWith("1;PortT: 'Server' (PortSettings = 0, MessageFormat = Text) " + T(OpenFailed) + " ("))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], "2;PortT: 'Server' (PortSettings = 0, MessageFormat = Text) " + T(Opened));
}

// A closed server port takes no calls, whether it had a connection or not.
TEST_F(Supervision, ClosedServerPortStopsListening)
{
    // HeldTcpPort supplies a port number for the test; the port is opened only through the
    // station.
    const HeldTcpPort held;
    const quint16 number = held.Number();
    const auto port = station.AddPort("PortT", "PortType=TCPS\r\nPortNumber=" + QByteArray::number(number) + "\r\n");
    ASSERT_TRUE(port);
    PortChannels& channels = Channels();

    port->OpenPort(1000);
    QTcpSocket caller;
    caller.connectToHost(QHostAddress::LocalHost, number);
    // Waits until the accepted connection exists on the Winsock_Server channel; connecting happens
    // asynchronously.
    ASSERT_TRUE(WaitFor([&] { return channels.Winsock_Server.Existing(0) &&
                                     channels.Winsock_Server.Existing(0)->State() == Winsock::sckConnected; }));
    // ClosePort must close both the listening channel and the accepted one, and the caller must
    // see the far end drop.
    port->ClosePort();
    EXPECT_EQ(channels.Winsock_Server_Connect.Existing(0)->State(), Winsock::sckClosed);
    EXPECT_EQ(channels.Winsock_Server.Existing(0)->State(), Winsock::sckClosed);
    EXPECT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));

    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, number);
    // Once closed, nothing listens on the number any more, so a new caller is refused rather than
    // queued.
    EXPECT_TRUE(WaitFor([&] { return refused.error() == QAbstractSocket::ConnectionRefusedError; }));

    // Without a connection the same.
    port->OpenPort(1000);
    // Reopening a closed server port listens again at once on this first step, because no earlier
    // failure is pending.
    ASSERT_EQ(channels.Winsock_Server_Connect.Existing(0)->State(), Winsock::sckListening);
    port->ClosePort();
    EXPECT_EQ(channels.Winsock_Server_Connect.Existing(0)->State(), Winsock::sckClosed);
}

TEST_F(Supervision, ServerPortListensOnTheAddressItIsBoundTo)
{
    const HeldTcpPort held;
    const quint16 number = held.Number();
    const HeldTcpPort heldToo;
    const auto bound = station.AddPort("PortB", "PortType=TCPS\r\nPortNumber=" + QByteArray::number(number) +
                                                    "\r\nBindSocketToAddress=127.0.0.2\r\n");
    const auto refused = station.AddPort("PortR", "PortType=TCPS\r\nPortDescription=Bad\r\nPortNumber=" +
                                                      QByteArray::number(heldToo.Number()) + "\r\nBindSocketToAddress=nowhere\r\n");
    ASSERT_TRUE(bound && refused);
    bound->OpenPort(1000);
    refused->OpenPort(1000);
    EXPECT_EQ(Channels().Winsock_Server_Connect.Existing(0)->State(), Winsock::sckListening);
    // An address that cannot be used is a failure, not a port that listens everywhere.
    EXPECT_EQ(Channels().Winsock_Server_Connect.Existing(1)->State(), Winsock::sckClosed);
    EXPECT_TRUE(refused->Supervision().m_WeAreInError);

    QTcpSocket elsewhere;
    elsewhere.connectToHost(QHostAddress::LocalHost, number);
    EXPECT_TRUE(WaitFor([&] { return elsewhere.error() == QAbstractSocket::ConnectionRefusedError; }));
    QTcpSocket there;
    there.connectToHost(QHostAddress("127.0.0.2"), number);
    EXPECT_TRUE(WaitFor([&] { return Channels().Winsock_Server.Existing(0) &&
                                     Channels().Winsock_Server.Existing(0)->State() == Winsock::sckConnected; }));
}

TEST_F(Supervision, ClientPortConnectsAndReconnectsAfterThePeerHungUp)
{
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    const QString remote = "127.0.0.1:" + Number(receiver.serverPort());
    const auto port = station.AddPort("PortC", "PortType=TCPC\r\nPortDescription=Client\r\nPortNumber=" +
                                                   QByteArray::number(receiver.serverPort()) +
                                                   "\r\nPortSetting=127.0.0.1\r\nMessageFormat=2\r\n");
    ASSERT_TRUE(port);
    Winsock* socket = nullptr;
    const auto connected = [&] {
        socket = Channels().Winsock_Client.Existing(0);
        return socket && socket->State() == Winsock::sckConnected;
    };

    // The flag is set by hand before the first step so the test can show that a successful connect
    // clears it.
    port->ServiceState().m_HaventReceivedTestTelegram = true;
    // A client step that starts the connection returns false; the connect completes later, and
    // only the next step reports the port open.
    EXPECT_FALSE(port->OpenPort(1000));
    ASSERT_TRUE(WaitFor(connected));
    EXPECT_FALSE(port->ServiceState().m_HaventReceivedTestTelegram);
    EXPECT_TRUE(port->OpenPort(1000));
    ASSERT_TRUE(WaitFor([&] { return receiver.hasPendingConnections(); }));

    QTcpSocket* peer = receiver.nextPendingConnection();
    // The peer closes its end, which the client channel reports as closed without any ClosePort
    // call.
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return socket->State() == Winsock::sckClosed; }));
    // With no ReopenInterval in the settings the very next step reconnects, and returns false
    // while doing so.
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_TRUE(WaitFor(connected));

    const QString connectLine = "2;" + T(Connected) + " PortC: 'Client' " + T(RemoteHost) + " " + remote +
                                " (MessageFormat = Text)";
    // Four lines: the PortDisable read, the connect, an unexpected close logged as a failure, then
    // the connect again.
    EXPECT_EQ(SysLogEntries(),
              QStringList({"2;PortC: 'Client' " + T(PortDisableRead) + " (PortDisable=0)", connectLine,
                           "1;" + T(UnexpectedClose) + " PortC: 'Client' " + T(ToRemoteHost) + " " + remote + " " + T(Closed),
                           connectLine}));
}

TEST_F(Supervision, UdpPortTakesItsNumberAsLocalPortWithOrWithoutAnAddress)
{
    // Two separate free numbers, since each UDP port binds its PortNumber as the local port.
    const quint16 number = FreeUdpPort();
    const quint16 boundNumber = FreeUdpPort();
    const auto port = station.AddPort("PortU", "PortType=UDP\r\nPortDescription=Datagrams\r\nPortNumber=" +
                                                   QByteArray::number(number) + "\r\nPortSetting=127.0.0.1\r\n");
    const auto bound = station.AddPort("PortV", "PortType=UDP\r\nPortNumber=" + QByteArray::number(boundNumber) +
                                                    "\r\nPortSetting=127.0.0.1\r\nBindSocketToAddress=127.0.0.1\r\n");
    ASSERT_TRUE(port && bound);

    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_TRUE(bound->OpenPort(1000));
    // Channel index follows the order the ports were added and opened, so index 0 belongs to PortU
    // and index 1 to PortV.
    EXPECT_EQ(Channels().Winsock_UDP.Existing(0)->LocalPort(), number);
    EXPECT_EQ(Channels().Winsock_UDP.Existing(1)->LocalPort(), boundNumber);
    // Without MessageFormat the port's open line shows the default format name; the settings read
    // as address:number.
    EXPECT_EQ(SysLogEntries().at(1), "2;PortU: 'Datagrams' (PortSettings = 127.0.0.1:" + Number(number) +
                                         ", MessageFormat = Robofon (KDM600)) " + T(Opened));

    // Closed, and another socket holds the number: the failure is logged once.
    port->ClosePort();
    QUdpSocket blocker;
    // The blocker binds the same number on every address after PortU closed, so the reopen must
    // fail.
    ASSERT_TRUE(blocker.bind(QHostAddress::Any, number));
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_FALSE(port->OpenPort(1000));
    const QStringList lines = SysLogEntries();
    // Five lines: the PortDisable read and Opened line of each of the two ports, then one
    // OpenFailed; the second failing step adds nothing.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].startsWith("1;PortU: 'Datagrams' (PortSettings = 127.0.0.1:" + Number(number) +
                                    ", MessageFormat = Robofon (KDM600)) " + T(OpenFailed) + " ("))
        << lines[4].toStdString();
}

// FILE, HTTP and POP3 ports have no channel: a start line once, then every step counts as open.
TEST_F(Supervision, PortsWithoutChannelStartOnceAndFileChecksFollowTheReopenInterval)
{
    const auto file = station.AddPort("PortF", "PortType=FILE\r\nPortDescription=Drop\r\nPortSetting=/in/conf.dat\r\n"
                                               "MessageFormat=8\r\nReopenInterval=2\r\n");
    const auto http = station.AddPort("PortH", "PortType=HTTP\r\nPortSetting=https://roc.example\r\nMessageFormat=10\r\n");
    const auto mail = station.AddPort("PortM", "PortType=POP3\r\nPortSetting=mail.example\r\nPortNumber=110\r\n"
                                               "MessageFormat=11\r\n");
    ASSERT_TRUE(file && http && mail);
    QString checks;
    // Replaces the fixture hook. It checks that every service call reports the port open, records
    // the file port's check flag and clears it, so each "1" in checks marks a fresh request.
    PortHooks::SetPortService([&](cPort& port, bool portIsOpen, qint32) {
        EXPECT_TRUE(portIsOpen);
        if (&port == file.get()) {
            checks += port.Supervision().m_PleaseCheckForFile ? "1" : "0";
            port.Supervision().m_PleaseCheckForFile = false;
        }
    });
    // Seven ticks of each port; with ReopenInterval=2 the file check is requested on ticks 1, 4
    // and 7, which gives "1001001".
    for (int tick = 1; tick <= 7; ++tick) {
        EXPECT_TRUE(file->OpenPort(1000));
        EXPECT_TRUE(http->OpenPort(1000));
        EXPECT_TRUE(mail->OpenPort(1000));
    }
    EXPECT_EQ(checks, "1001001");
    EXPECT_TRUE(file->Supervision().m_FileScanIsAlreadyInitialized);
    EXPECT_TRUE(http->Supervision().m_HTTPIsAlreadyInitialized);
    EXPECT_TRUE(mail->Supervision().m_POP3MessageFileScanIsAlreadyInitialized);
    // Each channelless port writes its PortDisable read and one Opened line in the first tick
    // only; later ticks add no lines.
    EXPECT_EQ(SysLogEntries(),
              QStringList({"2;PortF: 'Drop' " + T(PortDisableRead) + " (PortDisable=0)",
                           "2;PortF: 'Drop' (PortSettings = /in/conf.dat, MessageFormat = Corvane SMS Confirmation File) " +
                               T(Opened),
                           "2;PortH: 'PortH' " + T(PortDisableRead) + " (PortDisable=0)",
                           "2;PortH: 'PortH' (PortSettings = https://roc.example, MessageFormat = Virtual Receiver (ROC)) " +
                               T(Opened),
                           "2;PortM: 'PortM' " + T(PortDisableRead) + " (PortDisable=0)",
                           "2;PortM: 'PortM' (POP3 server = mail.example:110) " + T(Opened)}));

    // Closing a file port drops a pending file check.
    file->Supervision().m_PleaseCheckForFile = true;
    file->ClosePort();
    EXPECT_FALSE(file->Supervision().m_PleaseCheckForFile);
}

// A port disabled until a moment ahead is kept closed without service and opens once it passed;
// every new time of its settings file reads the setting again.
TEST_F(Supervision, DisabledPortStaysClosedUntilItsMomentPassed)
{
    // The clock source returns now, so the test moves time only by changing that variable.
    QDateTime now(QDate(2024, 3, 5), QTime(12, 0, 0));
    Clock::SetSource([&] { return now; });
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    const QString remote = "127.0.0.1:" + Number(receiver.serverPort());
    const QByteArray general = "PortType=TCPC\r\nPortNumber=" + QByteArray::number(receiver.serverPort()) +
                               "\r\nPortSetting=127.0.0.1\r\nReopenInterval=4\r\n";
    const auto port = station.AddPort("PortC", general);
    ASSERT_TRUE(port);
    const auto connected = [] { return Channels().Winsock_Client.Existing(0)->State() == Winsock::sckConnected; };
    port->OpenPort(1000);
    ASSERT_TRUE(WaitFor(connected));

    const auto touch = [&](const QByteArray& disable, int secondsLater) {
        // touch rewrites the port's settings file with a new PortDisable value and sets its
        // modification time in the future. A changed file time is what makes the next step read
        // the setting again.
        const QString path = station.folder.Write("Settings/PortC.ini", "[General]\r\n" + general + "PortDisable=" + disable + "\r\n");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime);
    };
    // Disabled until 12:01:00 while the clock says 12:00:00: the next steps close the client and
    // run no service.
    touch("2024-03-05 12:01:00", 10);
    service.clear();
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_EQ(Channels().Winsock_Client.Existing(0)->State(), Winsock::sckClosed);
    EXPECT_TRUE(service.isEmpty());
    // The countdown runs down while the port is disabled.
    now = now.addSecs(61);
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_EQ(Channels().Winsock_Client.Existing(0)->State(), Winsock::sckClosed);
    // With ReopenInterval=4 attempts come every 5 ticks, and the two disabled steps count. That
    // makes the third step after the moment passed the fifth since the connecting one, and it
    // starts the connection.
    EXPECT_FALSE(port->OpenPort(1000));
    EXPECT_TRUE(WaitFor(connected));

    // A disable setting of 1 is no moment ahead; the new file time logs it all the same.
    touch("1", 20);
    port->OpenPort(1000);
    EXPECT_TRUE(connected());

    const QStringList lines = SysLogEntries();
    const QString connectLine = "2;" + T(Connected) + " PortC: 'PortC' " + T(RemoteHost) + " " + remote +
                                " (MessageFormat = Robofon (KDM600))";
    // The close caused by the disable moment is logged as an unexpected close with the failure
    // prefix, between the read of the moment and the reconnect.
    EXPECT_EQ(lines, QStringList({"2;PortC: 'PortC' " + T(PortDisableRead) + " (PortDisable=0)", connectLine,
                                  "2;PortC: 'PortC' " + T(PortDisableRead) + " (PortDisable=2024-03-05 12:01:00)",
                                  "1;" + T(UnexpectedClose) + " PortC: 'PortC' " + T(ToRemoteHost) + " " + remote + " " +
                                      T(Closed),
                                  connectLine, "2;PortC: 'PortC' " + T(PortDisableRead) + " (PortDisable=1)"}));
}

TEST_F(Supervision, DuringShutdownNothingOpensAndClosingClientsWriteTheShutdownLine)
{
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    const auto port = station.AddPort("PortC", "PortType=TCPC\r\nPortNumber=" + QByteArray::number(receiver.serverPort()) +
                                                   "\r\nPortSetting=127.0.0.1\r\n");
    const auto file = station.AddPort("PortF", "PortType=FILE\r\n");
    ASSERT_TRUE(port && file);
    // One supervision pass opens both ports, and the client connects asynchronously.
    SupervisePorts(1000);
    ASSERT_TRUE(WaitFor([] { return Channels().Winsock_Client.Existing(0)->State() == Winsock::sckConnected; }));

    // With ShuttingDown set, a pass must neither open nor service any port, and must log nothing,
    // as the unchanged line count shows.
    State().ShuttingDown = true;
    const int linesBefore = int(SysLogEntries().size());
    service.clear();
    SupervisePorts(1000);
    // Even a file port, which otherwise counts as open on every step, reports closed during
    // shutdown.
    EXPECT_FALSE(file->OpenPort(1000));
    EXPECT_TRUE(service.isEmpty());
    EXPECT_EQ(SysLogEntries().size(), linesBefore);

    // ClosePorts closes the client and writes the shutdown close line with the remote host instead
    // of an ordinary Closed line.
    ClosePorts();
    EXPECT_EQ(Channels().Winsock_Client.Existing(0)->State(), Winsock::sckClosed);
    EXPECT_EQ(SysLogEntries().last(), "2;" + T(ShutdownClose) + " PortC: 'PortC' " + T(RemoteHost) + " 127.0.0.1:" +
                                          Number(receiver.serverPort()));
}

TEST_F(Supervision, PortsThatFollowCorvaneStayClosedWhileItIsDown)
{
    // PortA has ClosePortIfCorvaneIsLost set; PortB is an ordinary file port.
    const auto follower = station.AddPort("PortA", "PortType=FILE\r\nClosePortIfCorvaneIsLost=1\r\n");
    const auto other = station.AddPort("PortB", "PortType=FILE\r\n");
    ASSERT_TRUE(follower && other);
    follower->Supervision().m_PleaseCheckForFile = true;
    // In the station's state as set up here, the pass services only PortB. It also clears PortA's
    // pending file check and never initializes PortA's file scan.
    SupervisePorts(100);
    EXPECT_EQ(service, QStringList({"PortB open=-1 100"}));
    EXPECT_FALSE(follower->Supervision().m_PleaseCheckForFile);
    EXPECT_FALSE(follower->Supervision().m_FileScanIsAlreadyInitialized);
}

TEST_F(Supervision, StepOfAPortThatIsStillRunningReturnsAtOnce)
{
    const auto port = station.AddPort("PortF", "PortType=FILE\r\n");
    ASSERT_TRUE(port);
    QList<bool> nested;
    // The hook calls OpenPort on the same port from inside its own service, to check that a step
    // already in progress returns false at once instead of running again.
    PortHooks::SetPortService([&](cPort& p, bool, qint32) { nested << p.OpenPort(1000); });
    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_EQ(nested, QList<bool>({false}));
    // After the outer step ends, a new step runs the service again, so the nested call is made a
    // second time.
    EXPECT_TRUE(port->OpenPort(1000));
    EXPECT_EQ(nested.size(), 2);
}

}  // namespace
