/*
 * Drives a real Simulator over a loopback TCP link. Each fixture test starts it in TCP mode on a
 * port the system picks, connects a QTcpSocket that plays the station, and waits until the
 * simulator's data socket reports connected. Tests then set a mode, send telegram fields and read
 * what reaches the station, checking the warnings and enabled states that RecordingView captures.
 * The clock is pinned to FixedNow in SetUp and released in TearDown, so date text in telegrams is
 * predictable, and scripted random draws make fault injection and stream codes repeatable. The two
 * SimulatorStartTest cases build their own simulator without the fixture.
 */
#include "HeldTcpPort.h"
#include "SimulatorTestSupport.h"
#include "SocketReading.h"
#include "TestSupport.h"

#include "simulator/Simulator.h"
#include "simulator/SimulatorMode.h"

#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Upper bound for waits that expect a connection or data; waits that expect nothing use the
// shorter time in Received.
constexpr int WaitMs = 5000;

// What the simulator tells a window: warnings and the enabled state, recorded.
struct RecordingView {
    // Connects in the constructor, so it must be built after the simulator it watches; the fixture
    // declares simulator before view for that reason.
    explicit RecordingView(Simulator& simulator)
    {
        QObject::connect(&simulator, &Simulator::WarningRaised, [this](const QString& text) { warnings << text; });
        QObject::connect(&simulator, &Simulator::InputEnabledChanged,
                         [this](bool enabled) { enabledStates << enabled; });
    }
    QStringList warnings;
    QList<bool> enabledStates;
};

// A simulator in TCP mode on a free port with one station connected to it.
struct SimulatorTest : ::testing::Test {
    void SetUp() override
    {
        // Set before Start so every telegram built in the test takes its date text from FixedNow.
        Clock::SetSource([] { return FixedNow(); });
        CommsSettings comms;
        // PortType "1" is TCP mode, as TcpMode() shows in the settings tests; LocalPort "0" lets
        // the system choose a free port, which is read back below.
        comms.PortType = QStringLiteral("1");
        comms.LocalPort = QStringLiteral("0");
        const Simulator::StartResult start = simulator.Start(comms);
        // An ASSERT failing in SetUp skips the test body and prints the simulator's own failure
        // text.
        ASSERT_TRUE(start.Started) << start.Failure.toStdString();
        // Uses the port the listening socket actually received, not the requested 0.
        station.connectToHost(QHostAddress::LocalHost,
                              static_cast<quint16>(simulator.Link().Winsock_Connect().LocalPort()));
        // Waits on the simulator's side of the link, not only the station's, so the test body
        // sends over an accepted connection.
        ASSERT_TRUE(Wait::Until(
            [&] { return simulator.Link().Winsock_Data().State() == Winsock::sckConnected; }, WaitMs));
    }
    // An empty source returns Clock to the real time for later tests.
    void TearDown() override { Clock::SetSource({}); }

    // Everything that arrives at the station within a short time.
    QByteArray Received(int atLeast)
    {
        // With atLeast 0 the caller expects silence, so only 300 ms is spent before returning
        // whatever arrived; otherwise the read lasts until atLeast bytes or WaitMs.
        return ReceiveAtLeast(station, atLeast, atLeast > 0 ? WaitMs : 300);
    }

    Simulator simulator;
    RecordingView view{simulator};
    // The station end of the link, connected in SetUp.
    QTcpSocket station;
};

TEST_F(SimulatorTest, SendInModeZeroUsesTheDateTextWhenThereIsNoText)
{
    TelegramFields fields;
    fields.AlarmCode = "77";
    fields.LineCard = "0:1";
    fields.Type = "30/Robofon";
    simulator.SetMode(ModeKdm600);
    simulator.Send(fields);
    // With no Expanded text, the 11 bytes from offset 3 are the marker P followed by the
    // ten-character date text of the pinned clock.
    const QByteArray telegram = Received(26);
    ASSERT_EQ(telegram.size(), 26);
    EXPECT_EQ(telegram.mid(3, 11), "P2406011230");
    EXPECT_TRUE(view.warnings.isEmpty());
}

TEST_F(SimulatorTest, EverySendOfModeOneCarriesTheNextSequence)
{
    TelegramFields fields;
    fields.AlarmCode = "1";
    fields.Type = "11/Robofon";
    simulator.SetMode(ModeGoogolT1);
    simulator.Send(fields);
    simulator.Send(fields);
    // A one-character code gives 20-byte GoogolT1 telegrams, so the second telegram's sequence
    // byte sits at offset 22 (20 + 2): 0 for the first send, 1 for the second.
    const QByteArray both = Received(2 * 20);
    ASSERT_EQ(both.size(), 40);
    EXPECT_EQ(both.at(2), 0);
    EXPECT_EQ(both.at(22), 1);
}

TEST_F(SimulatorTest, CutToNothingSendsNothingButTheSequenceAdvances)
{
    // The single draw of 0.0 makes the cut keep nothing, so nothing reaches the station and no
    // traffic line is logged, yet the builder's sequence has already moved from 0 to 1.
    simulator.SetRandomSource(ScriptedDraws({0.0}));
    TelegramFields fields;
    fields.AlarmCode = "1";
    fields.Type = "11";
    fields.CutPackets = 1;
    simulator.SetMode(ModeGoogolT1);
    simulator.Send(fields);
    EXPECT_TRUE(Received(0).isEmpty());
    EXPECT_EQ(simulator.Builder().Sequence(), 1);
    EXPECT_TRUE(simulator.Traffic().Lines().isEmpty());
}

TEST_F(SimulatorTest, DestroyAndCutApplyInThatOrder)
{
    // Destroy keeps every byte (draws 0.5 and 0.2 per byte), then cut keeps 0.5 of 4.
    QList<double> draws;
    for (int i = 0; i < 4; ++i)
        draws << 0.5 << 0.2;
    draws << 0.5;
    // Nine draws in all: eight for the destroy pass over four bytes and one for the cut; a tenth
    // would return 0.0.
    simulator.SetRandomSource(ScriptedDraws(draws));
    TelegramFields fields;
    fields.Text = "AB";
    fields.DestroyPackets = 1;
    fields.CutPackets = 1;
    simulator.SetMode(ModeText);
    simulator.Send(fields);
    EXPECT_EQ(Received(2), "AB");
}

TEST_F(SimulatorTest, GsmModeAnnouncesTwentyMessagesThenWarns)
{
    TelegramFields fields;
    fields.AlarmCode = "ALARM [49]2";
    simulator.SetMode(ModeGsm);
    // Each send takes the next of 20 SIM slots and is announced with a +CMTI line; the 21st send
    // finds none free, raises one warning and sends nothing.
    for (int slot = 1; slot <= 20; ++slot)
        simulator.Send(fields);
    QByteArray expected;
    for (int slot = 1; slot <= 20; ++slot)
        expected += "\r\n+CMTI: " + QByteArray::number(slot) + "\r\n";
    EXPECT_EQ(Received(expected.size()), expected);
    simulator.Send(fields);
    EXPECT_EQ(view.warnings, QStringList{"No more available SIM locations!"});
    EXPECT_TRUE(Received(0).isEmpty());
    // Slot 20 still holds the last stored text, with the [49] escape stored expanded.
    EXPECT_EQ(simulator.Store().Read(20), "ALARM 12");
}

TEST_F(SimulatorTest, TheModemAnswersTheStationsReadOverTcp)
{
    TelegramFields fields;
    fields.AlarmCode = "ALARM 12";
    simulator.SetMode(ModeGsm);
    simulator.SetOriginatorText("+4631123456");
    simulator.Send(fields);
    EXPECT_EQ(Received(13), "\r\n+CMTI: 1\r\n");

    // Reading slot 1 returns the originator text set above, the stored text and then OK; the 6
    // added to the size is the trailing CR LF OK CR LF.
    station.write("AT+CMGR=1\r");
    const QByteArray message = "\r\n+CMGR:\"REC UNREAD\",\"+4631123456\",\"17/09/03 16h10m51s\"\r\nALARM 12\r\n";
    EXPECT_EQ(Received(message.size() + 6), message + "\r\nOK\r\n");
    // Two commands in one write are answered in order: the second read of slot 1 gets the empty
    // +CMGR: 0,,0 answer, and slot 21, beyond the 20 slots, gets ERROR.
    station.write("AT+CMGR=1\rAT+CMGR=21\r");
    const QByteArray answers = "\r\n+CMGR: 0,,0\r\n\r\nOK\r\n\r\nERROR\r\n";
    EXPECT_EQ(Received(answers.size()), answers);
}

TEST_F(SimulatorTest, ClipEnqCommand1AndTheTestByte)
{
    simulator.SetMode(ModeRsm02);
    simulator.SendClip("Send +CLIP:\"0701\",129");
    simulator.SendEnq();
    simulator.SendCommand1();
    // Two RefreshTick calls are made, and the expected stream ends with the single test byte 07.
    simulator.RefreshTick(1000, true);
    simulator.RefreshTick(1000, true);
    // The CLIP text after the word Send goes out behind CR LF, then the ENQ byte, then the same
    // frame that TelegramBuilder::Command1Frame gives.
    const QByteArray expected = "\r\n+CLIP:\"0701\",129" + Hex("05") + Hex("02 00 00 17 50 07 0B 14 0B 1C 31 30 00 00") + Hex("07");
    EXPECT_EQ(Received(expected.size()), expected);
}

TEST_F(SimulatorTest, ARefusedTelegramIsReportedAndNotSent)
{
    TelegramFields fields;
    // A type code of 1FF cannot be one byte, so the builder refuses; the refusal becomes the only
    // warning and nothing is written to the station.
    fields.Type = "1FF";
    simulator.SetMode(ModeKdm600);
    simulator.Send(fields);
    ASSERT_EQ(view.warnings.size(), 1);
    EXPECT_TRUE(view.warnings.first().contains("larger than FF"));
    EXPECT_TRUE(Received(0).isEmpty());
}

TEST_F(SimulatorTest, StreamCodesCountUp)
{
    // With every draw 0.0, the code starts at 00000215 and AdvanceStream changes it to 00001215.
    simulator.SetRandomSource([] { return 0.0; });
    EXPECT_EQ(simulator.StreamCode(), "00000215");
    simulator.AdvanceStream();
    EXPECT_EQ(simulator.StreamCode(), "00001215");
}

// The station's XML receiver: takes one connection, reads until the telegram's end, closes.
struct XmlReceiver {
    // Listens on a loopback port the system chooses and appends all data from any connection to
    // received; closing the peer once the closing tag arrives is what ends the simulator's wait.
    XmlReceiver()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] {
                received += peer->readAll();
                if (received.endsWith("</larmtelegram>"))
                    peer->disconnectFromHost();
            });
        });
    }
    // Gives the host:port text that SetXmlServer is given.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
    QByteArray received;
};

TEST_F(SimulatorTest, XmlModeSendsOnItsOwnConnectionWithTheWindowDisabled)
{
    XmlReceiver receiver;
    simulator.SetXmlServer(receiver.Address());
    simulator.SetMode(ModeXml);
    TelegramFields fields;
    fields.Xml = {"user", "pw", "fire", "17", "extra"};
    QElapsedTimer elapsed;
    elapsed.start();
    // Send returns only after the XML exchange ends, and the window is disabled for that time,
    // recorded as false then true.
    simulator.Send(fields);
    // The receiver's close ends the wait early.
    EXPECT_LT(elapsed.elapsed(), 4000);
    EXPECT_EQ(receiver.received, TelegramBuilder::XmlTelegram(fields.Xml));
    EXPECT_EQ(view.enabledStates, (QList<bool>{false, true}));
    EXPECT_TRUE(view.warnings.isEmpty());
    ASSERT_EQ(simulator.Traffic().Lines().size(), 1);
    // The traffic log gets one line for the XML telegram.
    EXPECT_TRUE(simulator.Traffic().Lines().first().contains("<larmid>17</larmid>"));
    // Nothing goes to the station's link.
    EXPECT_TRUE(Received(0).isEmpty());
    // The simulator's XML socket is closed again after the send.
    EXPECT_EQ(simulator.Xml().Winsock_XML().State(), Winsock::sckClosed);
}

TEST_F(SimulatorTest, XmlModeWarnsWhenTheServerRefuses)
{
    const HeldTcpPort refusing;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(refusing.Number());
    simulator.SetXmlServer(address);
    simulator.SetMode(ModeXml);
    simulator.Send(TelegramFields());
    // The warning quotes the server address exactly as it was set.
    EXPECT_EQ(view.warnings, QStringList{"XML socket could not be opened (" + address + ")!"});
    // The window is disabled and enabled again even when the connection fails, and no traffic line
    // is logged.
    EXPECT_EQ(view.enabledStates, (QList<bool>{false, true}));
    EXPECT_TRUE(simulator.Traffic().Lines().isEmpty());
}

TEST(SimulatorStartTest, NoFreePortGivesTheListenMessage)
{
    QTcpServer busy;
    // Holding the port makes the simulator's own listen on it fail.
    busy.listen(QHostAddress::Any, 0);
    Simulator simulator;
    CommsSettings comms;
    comms.PortType = QStringLiteral("1");
    comms.LocalPort = QString::number(busy.serverPort());
    const Simulator::StartResult start = simulator.Start(comms);
    EXPECT_FALSE(start.Started);
    EXPECT_EQ(start.Failure, "No more ports available for listen!");
}

TEST(SimulatorStartTest, SerialModeWithoutTheDeviceGivesTheComMessage)
{
    Simulator simulator;
    CommsSettings comms;
    // Without a PortType the simulator opens a serial port, named COM followed by Port; the
    // failure text also quotes the line settings.
    comms.Port = QStringLiteral("250");
    const Simulator::StartResult start = simulator.Start(comms);
    EXPECT_FALSE(start.Started);
    EXPECT_EQ(start.Failure, "Can't open COM250 (9600,o,8,1)");
    // In serial mode Command1 has no TCP connection to go to.
    simulator.SendCommand1();
    EXPECT_TRUE(simulator.Traffic().Lines().isEmpty());
}

}  // namespace
