/*
 * Tests Timer_Open_Tick, the recurring port timer. A normal tick serves every port, and at set
 * elapsed times it also runs ID-code supervision, writes the cyclic alarm-log and forwarding
 * lines, and has a server drop silent clients. The tick returns the interval for the next tick, or
 * zero to stop. Ticks() drives it with one second of clock per tick, and PortTimer::Reset clears
 * the elapsed-time counters so each test counts from noon. ChannelStation builds ports from
 * settings text, and RecordServiceRuns replaces the port service with a recorder where a test only
 * needs to see which ports were served.
 */
#include "app/PortTimer.h"

#include "ChannelStation.h"
#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/log/AlarmLogTarget.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/PortService.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

const QDateTime Start(QDate(2024, 3, 5), QTime(12, 0, 0));

class PortTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counters and the forwarding link are shared with other tests, so both are reset on
        // each side of a test.
        PortTimer::Reset();
        Corvane().Close();
        Clock::SetSource([this] { return now; });
    }
    void TearDown() override
    {
        Corvane().Close();
        PortTimer::Reset();
        Clock::SetSource({});
    }

    // Ticks of the running timer, a second apart on the clock.
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            now = now.addSecs(1);
            // A return value equal to the interval keeps the timer running at the same rate.
            EXPECT_EQ(Timer_Open_Tick(PortTimer::IntervalMs), PortTimer::IntervalMs);
        }
    }

    void RecordServiceRuns()
    {
        PortHooks::SetPortService([this](cPort& port, bool, qint32 interval) {
            // Records the port and the interval the tick passed, in place of the real service.
            serviceRuns << port.m_PortName + " " + QString::number(interval);
        });
    }

    QDateTime now = Start;
    ChannelStation station;
    FakeMainWindow window;
    FakeStationLink link;
    QStringList serviceRuns;
};

TEST_F(PortTimerTest, FirstTickServicesThePortsWithItsShortIntervalAndAsksForASecond)
{
    RecordServiceRuns();
    station.AddPort("PortA", "PortType=FILE\r\nMessageFormat=8\r\n");
    station.AddPort("PortB", "PortType=FILE\r\nMessageFormat=8\r\n");
    // The first tick serves the ports with its own short interval, 100 ms in the recorded runs,
    // and returns 1000, so later ticks come once a second.
    EXPECT_EQ(Timer_Open_Tick(PortTimer::FirstIntervalMs), 1000);
    EXPECT_EQ(Timer_Open_Tick(1000), 1000);
    EXPECT_EQ(serviceRuns, QStringList({"PortA 100", "PortB 100", "PortA 1000", "PortB 1000"}));
}

TEST_F(PortTimerTest, ShutdownStopsTheTimerBeforeAnyWork)
{
    RecordServiceRuns();
    station.AddPort("PortA", "PortType=FILE\r\nMessageFormat=8\r\n");
    State().IsNetworkServer = true;
    State().ShuttingDown = true;
    // Zero stops the timer; on shutdown no port, link or window is touched, even on a server.
    EXPECT_EQ(Timer_Open_Tick(1000), 0);
    EXPECT_TRUE(serviceRuns.isEmpty());
    EXPECT_TRUE(link.calls.isEmpty());
    EXPECT_TRUE(window.calls.isEmpty());
}

// The ports are still served; nothing after the end of the program runs.
TEST_F(PortTimerTest, QuitRequestEndsTheProgramAfterThePorts)
{
    RecordServiceRuns();
    station.AddPort("PortA", "PortType=FILE\r\nMessageFormat=8\r\n");
    State().IsNetworkServer = true;
    State().QuitRequested = true;
    // A quit request still serves the ports, then ends the program and returns zero. The server's
    // client check, which would call the link, is skipped.
    EXPECT_EQ(Timer_Open_Tick(1000), 0);
    EXPECT_EQ(serviceRuns, QStringList({"PortA 1000"}));
    EXPECT_EQ(window.calls, QStringList({"EndProgram"}));
    EXPECT_TRUE(link.calls.isEmpty());
}

// Supervision runs once a minute: the object silent since 12:00:30 is reported at 12:01:00,
// re-armed to 12:02:00 and, still silent, reported again at 12:03:00.
TEST_F(PortTimerTest, AliveTestExpiresOncePerIntervalOnTheMinutePasses)
{
    auto translation = std::make_shared<cTranslate>();
    translation->m_FileName = "Objects";
    auto idCode = std::make_shared<cIDCode>();
    idCode->m_IdCode = "1001";
    idCode->m_AliveTestInterval = 1;
    idCode->m_NextAliveTestExpirationTime = DateValue::FromDateTime(Start.addSecs(30));
    translation->m_IdCodes.Append(idCode);
    TranslationData().Translations.append(translation);

    // Supervision runs on the sixtieth second, so at 12:00:59 no pass has run yet.
    Ticks(59);
    EXPECT_TRUE(EventStore().Alarms.empty());
    Ticks(1);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(idCode->m_NextAliveTestExpirationTime, DateValue::FromDateTime(Start.addSecs(120)));
    // The pass at 12:02:00 finds the expiration equal to now, which does not count, so the second
    // report waits until 12:03:00.
    Ticks(119);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    Ticks(1);
    EXPECT_EQ(EventStore().Alarms.size(), 2u);

    // Sped up, the pass runs every tick and the interval counts seconds.
    State().SpeedUpAliveTest = true;
    // Every tick now runs a pass. The expiration at 12:04:00 equals that tick's time and is
    // overdue one tick later, at 12:04:01, when it is re-armed one second on.
    Ticks(61);
    EXPECT_EQ(EventStore().Alarms.size(), 3u);
    EXPECT_EQ(idCode->m_NextAliveTestExpirationTime, DateValue::FromDateTime(now.addSecs(1)));
    // Again the first tick finds the expiration equal to now and the second tick reports it.
    Ticks(2);
    EXPECT_EQ(EventStore().Alarms.size(), 4u);
}

TEST_F(PortTimerTest, CyclicAlarmLogLineComesEveryPeriodOfMinutes)
{
    Config().CreateLogFile = true;
    Config().AlarmLogFileName = station.folder.File("Alarm.LOG");
    Config().AlarmLogFileCyclicWritePeriod = 2;
    Config().AlarmLogFileCyclicWriteString = "alive [Time]";
    // HH:NN:SS fills [Time] with the tick's time.
    Config().AlarmLogFileTimeFormat = "HH:NN:SS";
    const QString log = AlarmLogTarget::Path(Config().AlarmLogFileName);

    // With a two-minute period the first line is due at 12:02:00, so after 119 seconds no file
    // exists yet.
    Ticks(119);
    EXPECT_FALSE(QFile::exists(log));
    Ticks(121);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The ticks now stand at 12:04:00, which gives lines at 12:02:00 and 12:04:00, each ended by a
    // CRLF.
    EXPECT_EQ(file.readAll(), "alive 12:02:00\r\nalive 12:04:00\r\n");

    // Never while alive tests are sped up.
    State().SpeedUpAliveTest = true;
    Ticks(300);
    file.seek(0);
    // There are still two lines after five more minutes.
    EXPECT_EQ(file.readAll().count('\n'), 2);
}

TEST_F(PortTimerTest, CyclicCorvaneLineComesEveryPeriodOfMinutes)
{
    // The settings give port 0, so the test reads the port actually bound from LocalPort.
    station.folder.Write("Settings/Quelvar.INI", "[Corvane]\r\nPort=0\r\n");
    Corvane().OpenListener();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, quint16(Corvane().Winsock_Corvane_Connect.LocalPort()));
    // WaitFor lets the event loop run until the link has accepted the peer.
    ASSERT_TRUE(WaitFor([] { return Corvane().IsConnected(); }));
    Config().CorvaneCyclicWritePeriod = 1;
    Config().CorvaneCyclicWriteString = "C|[Time]";

    Ticks(59);
    Ticks(61);
    QByteArray received;
    EXPECT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10);
        received += peer.readAll();
        // Two lines of 11 bytes each make 22.
        return received.size() >= 22;
    }));
    // A one-minute period over 120 ticks gives lines at 12:01:00 and 12:02:00, each ended by a
    // bare newline.
    EXPECT_EQ(received, "C|12:01:00\nC|12:02:00\n");
}

TEST_F(PortTimerTest, ServerChecksItsClientsEverySecond)
{
    const struct {
        const char* name;
        bool server;
        qint32 keepAlive;
        QStringList calls;
    } rows[] = {
        {"default keep-alive", true, 5000, {"DropSilentClients 25", "DropSilentClients 25"}},
        {"half seconds round to even", true, 2500, {"DropSilentClients 12", "DropSilentClients 12"}},
        {"three and a half round up", true, 700, {"DropSilentClients 4", "DropSilentClients 4"}},
        {"no keep-alive", true, 0, {}},
        {"stand-alone", false, 5000, {}},
    };
    // The count passed is five keep-alive intervals in seconds, rounded half to even: 5000 ms
    // gives 25, 2500 gives 12.5 and so 12, and 700 gives 3.5 and so 4. A keep-alive of zero or a
    // stand-alone station makes no call, and two ticks give two calls.
    for (const auto& row : rows) {
        link.calls.clear();
        State().IsNetworkServer = row.server;
        Config().NetworkKeepAliveInterval = row.keepAlive;
        Ticks(2);
        EXPECT_EQ(link.calls, row.calls) << row.name;
    }
}

// A receiver that drops the line is called again at the next tick, and its silence is
// reported once when it has sent nothing for longer than its test interval.
TEST_F(PortTimerTest, SilentPortIsReopenedAndReportedAfterItsWatchdog)
{
    // Registers the real port service, so the TCP client port actually connects.
    PortService::Register();
    Config().TestTelegramAlarmCode = "SILENT";
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    const auto port = station.AddPort("PortK", "PortType=TCPC\r\nPortDescription=Receiver\r\nPortSetting=127.0.0.1\r\n"
                                               "PortNumber=" + QByteArray::number(receiver.serverPort()) +
                                                   "\r\nMessageFormat=0\r\nTestTelegramInterval=60\r\n");
    ASSERT_TRUE(port);
    Ticks(1);
    ASSERT_TRUE(WaitFor([&] { return receiver.hasPendingConnections(); }));
    QTcpSocket* first = receiver.nextPendingConnection();
    first->disconnectFromHost();
    // Waits until the client socket has seen the drop before the next tick.
    ASSERT_TRUE(WaitFor([&] { return Channels().Winsock_Client.Existing(0)->State() != Winsock::sckConnected; }));

    Ticks(1);
    // The next tick opens the line again.
    EXPECT_TRUE(WaitFor([&] { return receiver.hasPendingConnections(); }));
    EXPECT_TRUE(EventStore().Alarms.empty());
    Ticks(58);
    // 60 seconds of silence with a 60-second test interval is not yet longer than the interval.
    EXPECT_TRUE(EventStore().Alarms.empty());
    Ticks(1);
    // The 61st second is longer, and one event with the configured test alarm code follows.
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms.front()->m_AlarmCode, "SILENT");
    Ticks(60);
    // Another minute of silence raises no second event.
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
}

TEST(PortTimerReset, StationResetClearsTheCounters)
{
    // Sets the three counters, in brace order, to nonzero values, so the reset shows on each of
    // them.
    PortTimer::Counts() = {1000, 3, 2000};
    ResetStationState();
    EXPECT_EQ(PortTimer::Counts().SupervisionElapsed, 0);
    EXPECT_EQ(PortTimer::Counts().AlarmLogCyclicCount, 0);
    EXPECT_EQ(PortTimer::Counts().ClientSilenceElapsed, 0);
}

}  // namespace
