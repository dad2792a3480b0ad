#include "ports/GsmModem.h"

#include "ChannelStation.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/log/DebugFile.h"
#include "core/log/DebugViewModel.h"
#include "core/settings/ConfigValues.h"
#include "platform/Clock.h"
#include "ports/PortService.h"
#include "ports/PortTexts.h"

#include <QFile>
#include <QMap>
#include <QSocketNotifier>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using namespace PortTexts;

const QDateTime Start(QDate(2024, 3, 5), QTime(12, 0, 0));
const QByteArray Sender = "+46701234567";

// The far end of the modem's serial line: it echoes every command and answers it as a modem
// in text mode does, from a SIM card whose locations hold message texts.
class FakeModem {
public:
    explicit FakeModem(const PtyLine& line) : m_line(line), m_notifier(line.Master(), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
    }

    QMap<int, QByteArray> sim;
    bool answering = true;
    QList<QByteArray> commands;
    // Told of each command as it comes.
    std::function<void(const QByteArray&)> onCommand;

    void Unsolicited(const QByteArray& line) { m_line.Write("\r\n" + line + "\r\n"); }

    // The commands received since the last call.
    QList<QByteArray> TakeCommands()
    {
        QList<QByteArray> taken = commands;
        commands.clear();
        return taken;
    }

private:
    void Read()
    {
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(m_line.Master(), buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, qsizetype(n));
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\r')) >= 0) {
            const QByteArray command = m_pending.left(end);
            m_pending.remove(0, end + 1);
            commands << command;
            if (onCommand)
                onCommand(command);
            if (answering)
                m_line.Write(command + "\r" + Answer(command));
        }
    }

    QByteArray Answer(const QByteArray& command)
    {
        if (command.startsWith("AT+CMGR=")) {
            const int location = command.mid(8).toInt();
            if (!sim.contains(location))
                return "\r\nOK\r\n";
            return "\r\n+CMGR: \"REC UNREAD\",\"" + Sender + "\",,\"24/03/05,11:59:00+04\"\r\n" + sim.value(location) +
                   "\r\n\r\nOK\r\n";
        }
        if (command.startsWith("AT+CMGD="))
            sim.remove(command.mid(8).toInt());
        return "\r\nOK\r\n";
    }

    const PtyLine& m_line;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

class Modem : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::SetSource([this] { return now; });
        PortService::Register();
        GsmModem::Register();
        // The station's 100 ms timer runs the shared countdown of waits and pauses down.
        QObject::connect(&tenths, &QTimer::timeout, &tenths, [] { LowerWaitSeconds(100); });
        tenths.start(100);
        DebugView().Clear();
        DebugView().SetSources({"Modem"});
        DebugView().SetSourceChecked(0, true);
        DebugView().SetActive(true);
        station.WriteMainSettings("[SerialDevices]\r\nCOM3=" + line.SlavePath().toLocal8Bit() + "\r\n");
    }
    void TearDown() override
    {
        Clock::SetSource({});
        DebugView().Clear();
        DebugView().SetActive(false);
        DebugView().SetSources({});
    }

    std::shared_ptr<cPort> AddModemPort(const QByteArray& settings)
    {
        return station.AddPort("PortM", "PortType=RS232\r\nPortDescription=Modem\r\nPortNumber=3\r\n"
                                        "PortSetting=9600,n,8,1\r\nMessageFormat=3\r\nCommandTimeout=1\r\n"
                                        "PauseBetweenEachPoll=0\r\n" + settings);
    }

    void At(int secondsAfterStart) { now = Start.addSecs(secondsAfterStart); }

    static QStringList AlarmCodes()
    {
        QStringList codes;
        for (const auto& alarm : EventStore().Alarms)
            codes << alarm->m_AlarmCode;
        return codes;
    }

    QDateTime now = Start;
    QTimer tenths;
    ChannelStation station;
    PtyLine line;
    FakeModem modem{line};
};

using Commands = QList<QByteArray>;

// The first service run initialises the modem and reads the whole SIM; the message becomes an
// event and its location is emptied. The PIN goes to the modem, never to the debug view.
TEST_F(Modem, MessageOnTheSimBecomesAnEventAndIsDeleted)
{
    modem.sim[2] = "1234 Fire";
    const auto port = AddModemPort("PIN=4711\r\nSMSCNumber=+46705008999\r\nInitString=ATE1\r\nMinSIMIndex=1\r\n"
                                   "MaxSIMIndex=3\r\nParseNumericIDCodeFieldUsingSpace=1\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->OpenPort(1000));

    EXPECT_EQ(modem.TakeCommands(),
              Commands({"AT+CPIN=\"4711\"", "ATE1", "AT+CSCA=\"+46705008999\"", "AT+CMGF=1", "AT+CSCS=\"8859-1\"",
                        "AT+CSMP=17,169,0,240", "AT+CMGR=1", "AT+CMGR=2", "AT+CMGD=2", "AT+CMGR=3"}));
    EXPECT_TRUE(modem.sim.isEmpty());
    ASSERT_EQ(EventStore().Alarms.size(), size_t(1));
    const cAlarm& alarm = *EventStore().Alarms.front();
    // The code and the extra text as the alarm entry keeps them.
    EXPECT_EQ(alarm.m_AlarmCode, "1234");
    EXPECT_EQ(alarm.m_AlarmCodeToStore, "1234 Fire");
    EXPECT_EQ(alarm.m_Originator, "0046701234567");
    EXPECT_EQ(alarm.m_ProtocolType, T(GsmProtocol));

    const QStringList shown = DebugView().Lines();
    ASSERT_FALSE(shown.filter("CPIN").isEmpty());
    EXPECT_TRUE(shown.filter("4711").isEmpty()) << shown.join('\n').toStdString();
    EXPECT_FALSE(shown.filter("***").isEmpty());
    ASSERT_TRUE(DebugFile::Append(DebugFile::Path(), shown, true, now));
    const QByteArray saved = station.folder.Read("Data/Debug.TXT");
    EXPECT_TRUE(saved.contains("AT+CPIN=\"***\""));
    EXPECT_FALSE(saved.contains("4711"));

    // The next pass waits for the poll interval; the modem is not initialised again meanwhile.
    At(5);
    port->OpenPort(1000);
    EXPECT_TRUE(modem.TakeCommands().isEmpty());
}

// A new-message line starts a pass at once, which stops after the empty locations it may
// read; without a poll interval nothing is read before that line comes.
TEST_F(Modem, NewMessageIndicationReadsUntilEmptyLocations)
{
    modem.sim[1] = "Door";
    const auto port = AddModemPort("InitInterval=0\r\nPollInterval=0\r\nMinSIMIndex=1\r\nMaxSIMIndex=30\r\n"
                                   "EmptyLocationsToPoll=3\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->OpenPort(1000));
    EXPECT_TRUE(modem.TakeCommands().isEmpty());

    modem.Unsolicited("+CMTI: \"SM\",1");
    ASSERT_TRUE(WaitFor([&] {
        port->OpenPort(1000);
        return !modem.commands.isEmpty();
    }));
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGR=1", "AT+CMGD=1", "AT+CMGR=2", "AT+CMGR=3", "AT+CMGR=4"}));
    EXPECT_EQ(AlarmCodes(), QStringList({"Door"}));

    port->OpenPort(1000);
    EXPECT_TRUE(modem.TakeCommands().isEmpty());
}

// A modem that stops answering is reported silent once; the alive check stops then. It is
// initialised again when its interval has run out, and the next read it answers ends the silence.
TEST_F(Modem, SilentModemIsReportedAndInitialisedAgain)
{
    Config().TestTelegramAlarmCode = "SILENT";
    Config().TestTelegramRestoreCode = "BACK";
    const auto port = AddModemPort("TestTelegramInterval=20\r\nInitInterval=30\r\nPollInterval=10\r\n"
                                   "MinSIMIndex=1\r\nMaxSIMIndex=1\r\nCharSet=\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->OpenPort(1000));
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGF=1", "AT+CSMP=17,169,0,240", "AT+CMGR=1"}));

    // Answered: the alive check keeps the watchdog quiet.
    At(11);
    port->OpenPort(1000);
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT"}));

    modem.answering = false;
    At(22);
    port->OpenPort(1000);
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT"}));
    EXPECT_TRUE(AlarmCodes().isEmpty());
    At(32);
    port->OpenPort(1000);
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT"}));
    EXPECT_EQ(AlarmCodes(), QStringList({"SILENT"}));
    At(33);
    port->OpenPort(1000);
    EXPECT_TRUE(modem.TakeCommands().isEmpty());

    modem.answering = true;
    port->OpenPort(30000);
    EXPECT_TRUE(modem.TakeCommands().isEmpty());
    port->OpenPort(1000);
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGF=1", "AT+CSMP=17,169,0,240", "AT+CMGR=1"}));
    EXPECT_EQ(AlarmCodes(), QStringList({"SILENT", "BACK"}));
}

// One ringing call repeats its caller line with every ring: one event while the rings stay
// within 15 seconds of each other.
TEST_F(Modem, CallerLineGivesOneEventPerCall)
{
    const auto port = AddModemPort("InitInterval=0\r\nPollInterval=0\r\nDefaultCountryCode=46\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->OpenPort(1000));
    const QByteArray ring = "RING\r\n\r\n+CLIP: \"0701234567\",129,,,,0";

    modem.Unsolicited(ring);
    ASSERT_TRUE(WaitFor([] { return EventStore().Alarms.size() == 1; }));
    const cAlarm& alarm = *EventStore().Alarms.front();
    EXPECT_EQ(alarm.m_AlarmCode, "0046701234567");
    EXPECT_EQ(alarm.m_Originator, "0046701234567");
    EXPECT_EQ(alarm.m_ProtocolType, T(GsmProtocol));

    At(5);
    modem.Unsolicited(ring);
    At(21);
    modem.Unsolicited(ring);
    ASSERT_TRUE(WaitFor([] { return EventStore().Alarms.size() == 2; }));
    modem.Unsolicited("+CLIP: \"+4631112233\",145");
    ASSERT_TRUE(WaitFor([] { return EventStore().Alarms.size() == 3; }));
    EXPECT_EQ(AlarmCodes(), QStringList({"0046701234567", "0046701234567", "004631112233"}));
}

// Holds the event store's sync until a message's event has been stored and the modem has had
// two rounds of the event loop to hear what came after it; then runs `atRelease` and lets the
// sync go.
class HeldSync {
public:
    explicit HeldSync(std::function<void()> atRelease = {}) : m_atRelease(std::move(atRelease))
    {
        HoldEventStoreSyncForTests(true);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (EventStoreTicket() == 0 || ++m_roundsStored < 2)
                return;
            m_watch.stop();
            if (m_atRelease)
                m_atRelease();
            HoldEventStoreSyncForTests(false);
        });
        m_watch.start(1);
    }
    ~HeldSync() { HoldEventStoreSyncForTests(false); }

private:
    std::function<void()> m_atRelease;
    QTimer m_watch;
    int m_roundsStored = 0;
};

// A deleted message is gone: it leaves the SIM only once its event is on the disk.
TEST_F(Modem, MessageIsDeletedOnlyOnceItsEventIsOnTheDisk)
{
    modem.sim[1] = "1234 Fire";
    const auto port = AddModemPort("InitInterval=0\r\nMinSIMIndex=1\r\nMaxSIMIndex=1\r\n");
    ASSERT_TRUE(port);
    quint64 syncedAtDelete = 0;
    modem.onCommand = [&](const QByteArray& command) {
        if (command.startsWith("AT+CMGD="))
            syncedAtDelete = EventStoreSyncedTicket();
    };
    const HeldSync held;
    ASSERT_TRUE(port->OpenPort(1000));
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGR=1", "AT+CMGD=1"}));
    EXPECT_EQ(syncedAtDelete, EventStoreTicket());
    EXPECT_TRUE(modem.sim.isEmpty());
}

// A message whose event did not reach the disk stays on the SIM and is read again.
TEST_F(Modem, MessageWhoseEventDidNotReachTheDiskIsReadAgain)
{
    modem.sim[1] = "1234 Fire";
    const auto port = AddModemPort("InitInterval=0\r\nPollInterval=10\r\nMinSIMIndex=1\r\nMaxSIMIndex=1\r\n");
    ASSERT_TRUE(port);
    {
        // Its file gone, the held group cannot be synced.
        const HeldSync held([&] { QFile::remove(station.folder.File("Data/Events.DAT")); });
        ASSERT_TRUE(port->OpenPort(1000));
    }
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGR=1"}));
    EXPECT_EQ(modem.sim.size(), 1);

    // The poll interval runs out.
    port->OpenPort(10000);
    port->OpenPort(1000);
    EXPECT_EQ(modem.TakeCommands(), Commands({"AT+CMGR=1", "AT+CMGD=1"}));
    EXPECT_TRUE(modem.sim.isEmpty());
    EXPECT_EQ(AlarmCodes(), QStringList({"1234", "1234"}));
}

TEST_F(Modem, LinesOfOtherFormatsAreIgnored)
{
    const auto port = station.AddPort("PortF", "PortType=FILE\r\nMessageFormat=8\r\n");
    ASSERT_TRUE(port);
    GsmModem::HandleModemLine(*port, "+CLIP: \"0701234567\",129");
    EXPECT_TRUE(EventStore().Alarms.empty());
}

}  // namespace
