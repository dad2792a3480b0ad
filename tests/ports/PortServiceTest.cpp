/*
 * Tests the per-port service step, in which each test moves a fake clock and checks the event
 * store, the system log and the files or sockets involved. The Service fixture points Clock at its
 * own `now`, which At moves, and registers the telegram decoders and the port service before any
 * port is added through the ChannelStation. Tests then drive a port by calling PortService::Run or
 * OpenPort directly. Export adds a local TCP receiver for format-5 ports and Mail adds a POP3
 * port. The confirmation-file tests hold the event store's sync to check that a file is deleted
 * only after its events have been written to disk.
 */
#include "ports/PortService.h"

#include "ChannelStation.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "platform/Clock.h"
#include "ports/mail/MailFetcher.h"
#include "ports/MenuSetClock.h"
#include "ports/PortTelegramDecoders.h"
#include "ports/port/PortTexts.h"
#include "ports/decoders/GoogolT1ClockTelegram.h"
#include "ports/decoders/Kdm600ExportTelegram.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using namespace PortTexts;

// The fixed instant the fake clock starts from; At sets the clock to this plus a number of
// seconds.
const QDateTime Start(QDate(2024, 3, 5), QTime(12, 0, 0));

class Service : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so every Clock read during a test sees `now`. TearDown clears
        // the source so it does not outlive the fixture it points into.
        Clock::SetSource([this] { return now; });
        PortTelegramDecoders::Register();
        PortService::Register();
    }
    void TearDown() override
    {
        // The hold is released first, so a test that failed while holding the sync does not pass
        // the hold on to the next test.
        HoldEventStoreSyncForTests(false);
        Clock::SetSource({});
    }

    void At(int secondsAfterStart) { now = Start.addSecs(secondsAfterStart); }

    // Scans the whole system log on every call and returns the lines containing the text, in log
    // order. The list is empty if no line matches.
    QStringList LogLinesWith(const QString& text) const
    {
        QStringList found;
        for (const QString& line : SysLogEntries()) {
            if (line.contains(text))
                found << line;
        }
        return found;
    }

    // A FILE port that has read the confirmation file at path, with one line, while the event
    // store's sync is held.
    std::shared_ptr<cPort> ConfirmationReadWhileSyncHeld(const QString& path)
    {
        auto port = ConfirmationPort(station.folder.Write(path, "a|b|c|0123|x|y\r\n"));
        if (!port)
            return nullptr;
        // The sync is held before the read, so the event is stored but not yet on disk. Any alarm
        // count other than one gives nullptr, which makes the caller's ASSERT fail.
        HoldEventStoreSyncForTests(true);
        port->OpenPort(1000);
        return EventStore().Alarms.size() == 1 ? port : nullptr;
    }

    // A FILE port of message format 8 that reads the confirmation file at path.
    std::shared_ptr<cPort> ConfirmationPort(const QString& path)
    {
        // Message format 8 makes this a confirmation port, and PortSetting carries the full path
        // of the file it watches.
        return station.AddPort("PortF", "PortType=FILE\r\nPortDescription=Drop\r\nMessageFormat=8\r\n"
                                        "PortSetting=" + path.toLocal8Bit() + "\r\n");
    }

    static QByteArray ReadWhole(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file, so callers
        // must check existence separately.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QDateTime now = Start;
    ChannelStation station;
};

// Formats that have no receiver to hear from (2, 5, 8, 11) never raise it.
TEST_F(Service, SilentReceiverIsReportedOnceAfterItsInterval)
{
    Config().TestTelegramAlarmCode = "SILENT";
    // Each format runs against a freshly reset store, port data and channel set, so alarms and log
    // lines from one format cannot count toward the next.
    for (const int format : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        ResetEventStore();
        ResetPortData();
        ResetChannels();
        At(0);
        const QString name = "Port" + QString::number(format);
        const auto port = station.AddPort(name, "PortType=TCPC\r\nPortDescription=Line " + QByteArray::number(format) +
                                                    "\r\nMessageFormat=" + QByteArray::number(format) +
                                                    "\r\nTestTelegramInterval=60\r\n");
        ASSERT_TRUE(port) << format;
        // These four formats expect no watchdog alarm and no log line at all.
        const bool watched = format != 2 && format != 5 && format != 8 && format != 11;
        // At exactly 60 seconds, equal to TestTelegramInterval, no alarm is expected yet. The runs
        // at 61, 62 and 200 must add exactly one alarm, so the report fires once the interval is
        // exceeded and is not repeated.
        At(60);
        PortService::Run(*port, false, 1000);
        EXPECT_TRUE(EventStore().Alarms.empty()) << format;
        for (const int second : {61, 62, 200}) {
            At(second);
            PortService::Run(*port, false, 1000);
        }
        ASSERT_EQ(EventStore().Alarms.size(), watched ? 1u : 0u) << format;
        EXPECT_EQ(port->ServiceState().m_HaventReceivedTestTelegram, watched) << format;
        const QStringList lines = LogLinesWith("'Line " + QString::number(format) + "' " + T(NoTelegramFor));
        EXPECT_EQ(lines.size(), watched ? 1 : 0) << format;
        if (!watched)
            continue;
        EXPECT_EQ(EventStore().Alarms.front()->m_AlarmCode, "SILENT");
        // The log line names the port by its description and gives the interval in seconds.
        EXPECT_EQ(lines.first(), "3;" + T(PortTexts::ReceiverPort) + " 'Line " + QString::number(format) + "' " +
                                     T(NoTelegramFor) + " 60 " + T(Seconds));
        // Heard again: the watchdog is armed for the next silence.
        port->MarkTelegramReceived();
        // MarkTelegramReceived is called while the clock reads 200, so at 262 the silence is 62
        // seconds. That exceeds 60, and a second line is logged.
        At(262);
        PortService::Run(*port, false, 1000);
        EXPECT_EQ(LogLinesWith("'Line " + QString::number(format) + "' " + T(NoTelegramFor)).size(), 2) << format;
    }
}

TEST_F(Service, StaleTextIsPurgedAfterThePurgeTime)
{
    const auto port = station.AddPort("PortP", "PortType=TCPC\r\nPortDescription=Half\r\nMessageFormat=0\r\n"
                                               "AutoPurgeBufferTime=5\r\n");
    ASSERT_TRUE(port);
    // The receive time is kept as seconds since midnight, as a float. For the start time of
    // 12:00:00 this gives 43200.
    const float received = float(Start.time().msecsSinceStartOfDay()) / 1000.0f;
    port->Input().m_AlarmBuffer = "\x02 half";
    port->Input().m_LastReceiveTimer = received;

    // With AutoPurgeBufferTime=5, a run 4 seconds after the receive keeps the partial text and a
    // run 6 seconds after purges it, logging one line.
    At(4);
    PortService::Run(*port, false, 1000);
    EXPECT_EQ(port->Input().m_AlarmBuffer, "\x02 half");
    At(6);
    PortService::Run(*port, false, 1000);
    EXPECT_TRUE(port->Input().m_AlarmBuffer.isEmpty());
    EXPECT_EQ(LogLinesWith(T(StaleTextPurged)), QStringList({"3;" + T(StaleTextPurged) + " 'Half'"}));

    // Received just before midnight: the clock now reads less, so nothing is dropped.
    port->Input().m_AlarmBuffer = "late";
    // A receive time of 86390 seconds after midnight, compared with a clock reading of 10 seconds
    // after the next midnight, makes the elapsed time negative, so the buffer must survive.
    port->Input().m_LastReceiveTimer = 86390.0f;
    now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 10));
    PortService::Run(*port, false, 1000);
    EXPECT_EQ(port->Input().m_AlarmBuffer, "late");
}

// The clock telegram goes out on the serial line one interval plus 5 seconds after start.
TEST_F(Service, GoogolT1ClockTelegramReachesTheLine)
{
    PtyLine line;
    // COM3 is mapped to the pseudo-terminal's slave side, and PortNumber=3 selects it, so the test
    // can read what the port writes.
    station.WriteMainSettings("[SerialDevices]\r\nCOM3=" + line.SlavePath().toLocal8Bit() + "\r\n");
    const auto port = station.AddPort("PortG", "PortType=RS232\r\nPortDescription=Googol\r\nPortNumber=3\r\n"
                                               "PortSetting=9600,n,8,1\r\nMessageFormat=1\r\nSetTimeInterval=1\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->OpenPort(1000));

    // The first open ran at second 0. At 65 no clock line is logged yet, and at 66 the telegram
    // has been written.
    At(65);
    port->OpenPort(1000);
    EXPECT_TRUE(LogLinesWith(T(ClockSet)).isEmpty());
    At(66);  // a Tuesday
    port->OpenPort(1000);
    // The expected bytes are built from the same fake instant the service used, so the comparison
    // does not depend on real time.
    const QByteArray expected = GoogolT1ClockTelegram::Build(Clock::Now());
    EXPECT_EQ(line.Read(expected.size()), expected);
    EXPECT_TRUE(expected.endsWith(QByteArray("01") + '\x03'));
    EXPECT_EQ(LogLinesWith(T(ClockSet)), QStringList({"2;" + T(ClockSet) + " 'Googol'"}));

    // The next one comes a whole interval later.
    At(126);
    // At 126, exactly 60 seconds after the last send, nothing more is logged; at 127 the second
    // send is logged.
    port->OpenPort(1000);
    EXPECT_EQ(LogLinesWith(T(ClockSet)).size(), 1);
    At(127);
    port->OpenPort(1000);
    EXPECT_EQ(LogLinesWith(T(ClockSet)).size(), 2);
}

TEST_F(Service, MenuSetsTheClockOfGoogolT1PortsOnly)
{
    station.AddPort("PortA", "PortType=TCPC\r\nPortDescription=First\r\nMessageFormat=1\r\n");
    station.AddPort("PortB", "PortType=TCPC\r\nPortDescription=Kdm\r\nMessageFormat=0\r\n");
    station.AddPort("PortC", "PortType=TCPC\r\nPortDescription=Second\r\nMessageFormat=1\r\n");
    // Only the two format-1 ports log ClockSet, in the order they were added. The format-0 port is
    // skipped.
    Menu_SetClock();
    EXPECT_EQ(LogLinesWith(T(ClockSet)),
              QStringList({"2;" + T(ClockSet) + " 'First'", "2;" + T(ClockSet) + " 'Second'"}));
}

// An export port connected to a fake receiver on 127.0.0.1.
class Export : public Service {
protected:
    std::shared_ptr<cPort> Connect(const QByteArray& extra = QByteArray())
    {
        // Listening on port 0 lets the system pick a free port, which is then read back into
        // PortNumber.
        receiver.listen(QHostAddress::LocalHost, 0);
        auto port = station.AddPort("PortE", "PortType=TCPC\r\nPortDescription=Export\r\nPortSetting=127.0.0.1\r\n"
                                             "PortNumber=" + QByteArray::number(receiver.serverPort()) +
                                                 "\r\nMessageFormat=5\r\n" + extra);
        // The first open only starts the connection. The test waits for the server to accept it,
        // then repeats OpenPort until it reports the port as up.
        port->OpenPort(1000);
        EXPECT_TRUE(WaitFor([&] { return receiver.hasPendingConnections(); }));
        far = receiver.nextPendingConnection();
        EXPECT_TRUE(WaitFor([&] { return port->OpenPort(1000); }));
        return port;
    }

    // Accumulates bytes until at least `count` have arrived or WaitFor gives up. The result can
    // therefore be shorter than asked for, or longer if more bytes were already waiting.
    QByteArray Receive(int count)
    {
        QByteArray bytes;
        WaitFor([&] {
            far->waitForReadyRead(10);
            bytes += far->readAll();
            return bytes.size() >= count;
        });
        return bytes;
    }

    static c26ByteTelegram Queued(const QString& code)
    {
        c26ByteTelegram telegram;
        telegram.m_AlarmCode = code;
        telegram.m_ProtocolType = "4A";
        return telegram;
    }

    QTcpServer receiver;
    QTcpSocket* far = nullptr;
};

TEST_F(Export, TelegramAcknowledgedByTheReceiverLeavesTheQueue)
{
    const auto port = Connect();
    ASSERT_TRUE(port && far);
    // The telegram is queued directly in the port's service state, bypassing any alarm routing.
    port->ServiceState().m_26ByteTelegramsToSend << Queued("12345");
    At(1);
    ASSERT_TRUE(port->OpenPort(1000));
    EXPECT_EQ(Receive(26), Kdm600ExportTelegram::Build(Queued("12345"), Clock::Now()));

    // An ASCII ACK byte from the far end. The queue is emptied as the port reads it, hence the
    // wait.
    far->write(QByteArray(1, '\x06'));
    ASSERT_TRUE(WaitFor([&] { return port->ServiceState().m_26ByteTelegramsToSend.isEmpty(); }));
    At(2);
    port->OpenPort(1000);
    // Once acknowledged, the telegram is not sent again on the next run.
    EXPECT_TRUE(far->readAll().isEmpty());
    EXPECT_TRUE(LogLinesWith(T(ExportNotAcknowledged)).isEmpty());
}

// Retries 2 and a 1 s timeout: three transmissions, then the telegram is dropped and logged.
TEST_F(Export, UnansweredTelegramIsGivenUpAfterItsRetries)
{
    // KDM600ExportRetries=2 with a 1000 ms timeout: one send per second for seconds 1 to 3.
    const auto port = Connect("KDM600ExportRetries=2\r\nKDM600ExportTimeout=1000\r\n");
    ASSERT_TRUE(port && far);
    port->ServiceState().m_26ByteTelegramsToSend << Queued("ABCDEFGHIJ");
    QByteArray sent;
    for (int second = 1; second <= 3; ++second) {
        At(second);
        port->OpenPort(1000);
        sent += Receive(26);
    }
    EXPECT_EQ(sent.size(), 3 * 26);
    // Bytes 16 to 23 carry the alarm code cut to eight characters, while the log line further down
    // shows all ten.
    EXPECT_EQ(sent.mid(16, 8), "ABCDEFGH");
    EXPECT_EQ(port->ServiceState().m_26ByteTelegramsToSend.size(), 1);
    // By second 4 the third send has gone unanswered past its timeout, so the telegram is removed
    // from the queue and logged once.
    At(4);
    port->OpenPort(1000);
    EXPECT_TRUE(port->ServiceState().m_26ByteTelegramsToSend.isEmpty());
    EXPECT_EQ(LogLinesWith(T(ExportNotAcknowledged)),
              QStringList({"3;" + T(PortTexts::ReceiverPort) + " 'Export' " + T(ExportNotAcknowledged) +
                           " (ABCDEFGHIJ)"}));
}

// The supervision step of a FILE port asks for the file on every tick; the service takes it.
TEST_F(Service, ConfirmationFileOfAFilePortBecomesEvents)
{
    // Two lines give two events; the fourth field of each line becomes the originator.
    const QString path = station.folder.Write("drop/Confirm.txt", "a|b|c|0123|x|y\r\na|b|c|0456|z\r\n");
    const auto port = ConfirmationPort(path);
    ASSERT_TRUE(port);
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    EXPECT_EQ(EventStore().Alarms[0]->m_Originator, "0123");
    EXPECT_EQ(EventStore().Alarms[1]->m_Originator, "0456");
    // The confirmation file is removed and the port's file-check request is cleared in the same
    // tick.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(port->Supervision().m_PleaseCheckForFile);
}

// The file goes only once its events are on the disk, and is not read again meanwhile; a new
// file waits behind it.
TEST_F(Service, ConfirmationFileStaysUntilItsEventsAreOnTheDisk)
{
    const auto port = ConfirmationReadWhileSyncHeld("drop/Confirm.txt");
    ASSERT_TRUE(port);
    const QString path = station.folder.File("drop/Confirm.txt");
    // The working file beside the confirmation file exists for as long as its events are unsynced.
    const QString working = station.folder.File("drop/Quelvar.$$$");
    EXPECT_TRUE(QFile::exists(working));
    station.folder.Write("drop/Confirm.txt", "a|b|c|0456|z\r\n");
    // A new confirmation file is written while the first is still pending. Three ticks must not
    // read anything, so the alarm count stays at one.
    for (int tick = 0; tick < 3; ++tick)
        port->OpenPort(1000);
    EXPECT_EQ(EventStore().Alarms.size(), 1u) << "read twice";
    EXPECT_TRUE(QFile::exists(working));

    // Releasing the sync lets the working file go, and only then does the next tick pick up the
    // waiting file.
    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(WaitFor([&] { return !QFile::exists(working); }));
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    EXPECT_EQ(EventStore().Alarms[1]->m_Originator, "0456");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(working); }));
}

// Events that did not reach the disk keep their file, and the next run reads it again: a
// duplicate, never a loss.
TEST_F(Service, ConfirmationFileWhoseEventsFailedIsReadAgain)
{
    const auto port = ConfirmationReadWhileSyncHeld("drop/Confirm.txt");
    ASSERT_TRUE(port);
    const QString working = station.folder.File("drop/Quelvar.$$$");
    // Its file gone, the held group cannot be synced.
    ASSERT_TRUE(QFile::remove(station.folder.File("Data/Events.DAT")));
    // Removing Events.DAT makes the held group fail to sync. The wait ends when the synced ticket
    // catches up with the issued one, that is, when the attempt is over.
    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(WaitFor([] { return EventStoreSyncedTicket() == EventStoreTicket(); }));
    EXPECT_TRUE(QFile::exists(working));

    // The kept working file is read again, so 0123 appears a second time.
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    EXPECT_EQ(EventStore().Alarms[1]->m_Originator, "0123");
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(working); }));
}

// A disk that keeps failing: the file is read once more, not at every tick, and again once a
// sync has worked.
TEST_F(Service, ConfirmationFileIsReadAgainOnceWhileTheSyncsFail)
{
    const QString path = station.folder.Write("drop/Confirm.txt", "a|b|c|0123|x|y\r\n");
    const auto port = ConfirmationPort(path);
    ASSERT_TRUE(port);
    const QString working = station.folder.File("drop/Quelvar.$$$");
    // True once every issued sync ticket has been processed, whether or not the write succeeded.
    const auto settled = [] { return WaitFor([] { return EventStoreSyncedTicket() == EventStoreTicket(); }); };
    // A folder where the single event file should be: no record can be written.
    ASSERT_TRUE(QDir().mkpath(station.folder.File("Data/Events.DAT")));
    // With a directory blocking the event file, five ticks still give only two alarms in all: the
    // first read and one repeat.
    for (int tick = 0; tick < 5; ++tick) {
        port->OpenPort(1000);
        ASSERT_TRUE(settled()) << tick;
    }
    EXPECT_EQ(EventStore().Alarms.size(), 2u) << "read at every tick";
    EXPECT_TRUE(QFile::exists(working));

    // The disk takes records again, but nothing has shown it yet.
    ASSERT_TRUE(QDir(station.folder.File("Data/Events.DAT")).removeRecursively());
    // The disk can be written again, but no sync has succeeded since. This tick does not read the
    // file again.
    port->OpenPort(1000);
    EXPECT_EQ(EventStore().Alarms.size(), 2u);
    // An empty alarm triggers a sync that succeeds. The next tick then reads the file a third
    // time: the empty alarm is at index 2 and the repeat is at index 3.
    ProcessNewAlarm(std::make_shared<cAlarm>());
    ASSERT_TRUE(settled());
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 4u);
    EXPECT_EQ(EventStore().Alarms[3]->m_Originator, "0123");
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(working); }));
    // With the working file gone, a further tick raises nothing.
    port->OpenPort(1000);
    EXPECT_EQ(EventStore().Alarms.size(), 4u);
}

// A kill after the events reached the disk and before the file went leaves the working file
// and its note: the next start finds the events in the store and raises none again. A note
// written for other lines raises every line.
TEST_F(Service, ConfirmationFileWhoseEventsTheStoreHoldsIsNotRaisedAgainAtTheNextStart)
{
    const QString path = station.folder.Write("drop/Confirm.txt", "a|b|c|0123|x|y\r\na|b|c|0456|z\r\n");
    const QString working = station.folder.File("drop/Quelvar.$$$");
    const QString note = station.folder.File("drop/Quelvar.taken");
    QByteArray workingLeft;
    QByteArray noteLeft;
    {
        const auto port = ConfirmationPort(path);
        ASSERT_TRUE(port);
        HoldEventStoreSyncForTests(true);
        port->OpenPort(1000);
        ASSERT_EQ(EventStore().Alarms.size(), 2u);
        // The working file and its note are captured while the sync is held. They are then allowed
        // to be removed normally, and rewritten afterwards as a kill would have left them.
        workingLeft = ReadWhole(working);
        noteLeft = ReadWhole(note);
        ASSERT_FALSE(noteLeft.isEmpty());
        HoldEventStoreSyncForTests(false);
        ASSERT_TRUE(WaitFor([&] { return !QFile::exists(working); }));
        EXPECT_FALSE(QFile::exists(note));
    }
    station.folder.Write("drop/Quelvar.$$$", workingLeft);
    station.folder.Write("drop/Quelvar.taken", noteLeft);

    // A restart clears port data and the store, reloads events from Events.DAT, and adds the port
    // again.
    const auto restart = [&] {
        ResetPortData();
        ResetEventStore();
        StoredEvents().LoadEventsDat();
        return ConfirmationPort(path);
    };
    auto port = restart();
    ASSERT_TRUE(port);
    // The two alarms come back from disk, and reading the leftover working file must not add to
    // them.
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    port->OpenPort(1000);
    EXPECT_EQ(EventStore().Alarms.size(), 2u) << "raised again";
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(working) && !QFile::exists(note); }));

    // The same note beside a working file of other lines.
    station.folder.Write("drop/Quelvar.$$$", "a|b|c|0123|x|y\r\na|b|c|0789|w\r\n");
    // The same note beside a working file with different lines does not suppress anything: both
    // lines are raised as new alarms at indexes 2 and 3.
    station.folder.Write("drop/Quelvar.taken", noteLeft);
    port = restart();
    ASSERT_TRUE(port);
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 4u);
    EXPECT_EQ(EventStore().Alarms[2]->m_Originator, "0123");
    EXPECT_EQ(EventStore().Alarms[3]->m_Originator, "0789");
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(working) && !QFile::exists(note); }));
}

// A "." in a folder name is no extension: the working file stays beside the confirmation file,
// and a working file in a folder further up (another port's) is not taken.
TEST_F(Service, ConfirmationFileInAFolderWithADotIsReadInItsOwnFolder)
{
    // A working file one folder up, beside the station root, must be left alone.
    const QString foreign = station.folder.Write("Quelvar.$$$", "a|b|c|9999|other\r\n");
    const QString path = station.folder.Write("first.last/drop/conf", "a|b|c|0123|x|y\r\n");
    const auto port = ConfirmationPort(path);
    ASSERT_TRUE(port);
    port->OpenPort(1000);
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms[0]->m_Originator, "0123");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(foreign));
    // No folder-unusable line is logged for the dotted folder.
    EXPECT_TRUE(LogLinesWith(GetText(ConfirmationFolderUnusable)).isEmpty());
}

// Looked at on every tick: one log line while the folder is missing, and one more when it
// goes missing again after it had been usable.
TEST_F(Service, MissingConfirmationFolderIsLoggedOncePerEpisode)
{
    // The folder does not exist. Three ticks must give one log line naming the port description
    // and the path.
    const QString path = station.folder.File("missing/conf");
    const auto port = ConfirmationPort(path);
    ASSERT_TRUE(port);
    for (int tick = 0; tick < 3; ++tick)
        port->OpenPort(1000);
    const QStringList lines = LogLinesWith(GetText(ConfirmationFolderUnusable));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("'Drop'")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(path)) << lines[0].toStdString();

    // Writing the file creates the folder and makes the port usable again. Removing the folder
    // once more starts a new episode and a second line.
    station.folder.Write("missing/conf", "a|b|c|0123|x|y\r\n");
    port->OpenPort(1000);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    ASSERT_TRUE(QDir(station.folder.File("missing")).removeRecursively());
    for (int tick = 0; tick < 3; ++tick)
        port->OpenPort(1000);
    EXPECT_EQ(LogLinesWith(GetText(ConfirmationFolderUnusable)).size(), 2);
}

class Mail : public Service {
protected:
    std::shared_ptr<cPort> MailPort()
    {
        // POP3 port with POP3Interval=2000.
        return station.AddPort("PortM", "PortType=POP3\r\nPortDescription=Mail\r\nMessageFormat=11\r\n"
                                        "PortSetting=mail.example\r\nPortNumber=110\r\nPOP3User=alarm\r\n"
                                        "POP3Password=s3cret\r\nPOP3Interval=2000\r\n");
    }
};

TEST_F(Mail, MessageFilesAreTakenWithinOneScanAndGiveNoEvent)
{
    station.folder.Write("POP3Messages/one.msg", "Subject: a\r\n");
    station.folder.Write("POP3Messages/two.msg", "Subject: b\r\n");
    station.folder.Write("POP3Messages/other.txt", "kept\r\n");
    const auto port = MailPort();
    ASSERT_TRUE(port);
    // After the first run the .msg files are still there. After the second all .msg files are
    // gone, other.txt is kept, and no event is raised.
    PortService::Run(*port, true, 500);
    EXPECT_TRUE(QFile::exists(station.folder.File("POP3Messages/one.msg")));
    PortService::Run(*port, true, 500);
    EXPECT_EQ(QDir(station.folder.File("POP3Messages")).entryList(QDir::Files), QStringList({"other.txt"}));
    EXPECT_TRUE(EventStore().Alarms.empty());
}

// The fetcher gets the password on its input, not on its command line, and is not started
// again while it runs.
TEST_F(Mail, FetcherStartsEveryIntervalButNotWhileItRuns)
{
    // A shell script under the fetcher's name appends its arguments and its first input line to
    // files, then waits up to 100 × 0.05 s for release.tmp.
    const QString program = station.folder.Write(
        "QYPOP3.exe", "#!/bin/sh\n"
                      "cd \"$(dirname \"$0\")\"\n"
                      "echo \"$*\" >> args.tmp\n"
                      "head -n 1 >> input.tmp\n"
                      "i=0; while [ ! -e release.tmp ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    const auto port = MailPort();
    ASSERT_TRUE(port);

    // The first run starts nothing; the second creates the fetcher.
    PortService::Run(*port, true, 1000);
    EXPECT_EQ(port->MailState().m_POP3Fetcher, nullptr);
    PortService::Run(*port, true, 1000);
    ASSERT_NE(port->MailState().m_POP3Fetcher, nullptr);
    // The password must arrive as the first line on standard input, and the recorded arguments
    // must not contain it.
    ASSERT_TRUE(WaitFor([&] { return station.folder.Read("input.tmp") == "s3cret\n"; }));
    EXPECT_EQ(station.folder.Read("args.tmp"), "/POP3User:alarm /POP3Server:mail.example /POP3PortNumber:110 "
                                               "/PreventUnload\n");

    // While the script still waits, a further run must not start a second fetcher, so args.tmp
    // keeps a single line.
    PortService::Run(*port, true, 2000);
    EXPECT_EQ(station.folder.Read("args.tmp").count('\n'), 1);

    // Once the script has ended, the next run starts it again, adding a second argument line.
    station.folder.Write("release.tmp", "");
    ASSERT_TRUE(WaitFor([&] { return !port->MailState().m_POP3Fetcher->IsRunning(); }));
    PortService::Run(*port, true, 2000);
    EXPECT_TRUE(WaitFor([&] { return station.folder.Read("args.tmp").count('\n') == 2; }));
    EXPECT_TRUE(WaitFor([&] { return !port->MailState().m_POP3Fetcher->IsRunning(); }));
}

}  // namespace
