/*
 * Integration tests of ProcessNewAlarm wired to fakes and to real outputs: a temporary data
 * folder, a fake main window that records its calls, a fake station link, local TCP sockets
 * standing in for the Corvane and Tarvik peers, message queue files, log files and a line printer
 * file. The fixture resets the global dispatch, store and link state before and after each test
 * and pins Clock to the member now, which Deliver sets to the event's arrival just before
 * dispatching. The first test builds a timeline of which outputs exist at each observable point to
 * fix the dispatch order. The others cover repeats, acknowledgement on arrival, Corvane send
 * rules, storage modes and failures, sound and relay ranges, pictures and printers.
 */
#include "core/dispatch/NewAlarmDispatch.h"

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "SocketReading.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "StoreFill.h"
#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/forwarding/MessageQueueLink.h"
#include "core/log/DailyLogFiles.h"
#include "core/log/DebugViewModel.h"
#include "core/dispatch/DispatchState.h"
#include "core/dispatch/DispatchTexts.h"
#include "core/dispatch/LinePrinterOutput.h"
#include "core/events/EventFiles.h"
#include "core/events/EventStore.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "core/templates/PagePrinter.h"
#include "core/settings/StationState.h"
#include "core/forwarding/TarvikLink.h"
#include "platform/Clock.h"
#include "platform/MessageQueue.h"
#include "platform/PathResolver.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Upper bound in milliseconds for waits on sockets, connections and the queue worker.
constexpr int WaitMs = 5000;
// The expected output lines carry this date and 08:30:00 plus each event's offset in seconds.
const QDateTime Start(QDate(2024, 5, 17), QTime(8, 30, 0));
// Format name of the message queue; QueueFiles lists this queue's message files under the data
// folder.
const QString Queue = QStringLiteral("PRIVATE=alarms");

// The window fake, telling the test's timeline what the dispatch had put out when the lists
// and the link heard of the new event and when the alarm tab showed it.
class TimelineWindow : public FakeMainWindow {
public:
    // Set by a test to be told "told" when a row is added and "tab" when the unacknowledged list
    // item is clicked; left empty, the fake only records calls.
    std::function<void(const QString&)> note;

    void EventsChanged(const EventChange& change) override
    {
        FakeMainWindow::EventsChanged(change);
        // Only additions are noted, so the Changed rows a repeat causes leave the timeline alone.
        if (note && change.kind == EventChange::Kind::Added)
            note(QStringLiteral("told"));
    }
    void ListView_Unacked_ItemClick(const QString& key) override
    {
        FakeMainWindow::ListView_Unacked_ItemClick(key);
        if (note)
            note(QStringLiteral("tab"));
    }
};

// Reads one record at the given position of an event file; if the file cannot be opened it returns
// a default cAlarm, so the checks on it fail rather than crash.
cAlarm ReadRecord(const QString& path, qint64 position)
{
    QFile file(path);
    cAlarm read;
    if (file.open(QIODevice::ReadOnly))
        read.ReadFromDisk(file, position);
    return read;
}

class NewAlarmDispatch : public ::testing::Test {
protected:
    void SetUp() override { Configure(); }

    // The station as every test here starts it; again after a fresh data folder.
    void Configure()
    {
        // The stores, dispatch state and links are process-wide and outlive a test, so each is
        // reset here; the table test below calls Configure again for every row after a fresh data
        // folder.
        ResetEventStore();
        ResetDispatchState();
        ResetLinePrinter();
        Corvane().Close();
        Tarvik().Close();
        State().DebugSourceNameWidth = 7;
        DebugView().Clear();
        // The first test finds a send by searching the debug lines for these source names, so both
        // sources are checked; lines are only collected once a test makes the view active.
        DebugView().SetSources({"CORVANE", "Tarvik"});
        DebugView().SetSourceChecked(0, true);
        DebugView().SetSourceChecked(1, true);
        DebugView().SetActive(false);
        // From here on Clock::Now returns the fixture's now, so daily file names and
        // acknowledgement times follow the delivered event.
        Clock::SetSource([this] { return now; });
        Config().AlarmDateFormat = "YYYY-MM-DD";
        Config().AlarmTimeFormat = "HH:NN:SS";
        Config().AlarmPopup = false;
    }
    // Closes both links and empties the stores so no socket or event carries over into the next
    // test.
    void TearDown() override
    {
        Corvane().Close();
        Tarvik().Close();
        DebugView().SetActive(false);
        ResetEventStore();
        ResetDispatchState();
    }

    // Each call gets the next AlarmId, starting at 1. All other identifying fields are the same
    // every time, so a second event is a repeat of the first unless a test changes its object.
    std::shared_ptr<cAlarm> Event(int secondsAfterStart = 0)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_AlarmId = ++lastId;
        alarm->m_TimeStamp = DateValue::FromDateTime(Start.addSecs(secondsAfterStart));
        alarm->m_ArrivedTime = alarm->m_TimeStamp;
        alarm->m_IdCode = "1234";
        alarm->m_TranslationFile = "Main";
        alarm->m_ProtocolType = "SIA";
        alarm->m_TypeCode = "BA";
        alarm->m_AlarmCode = "BA007";
        alarm->m_AlarmCodeToStore = "1234 BA 007";
        alarm->m_TranslatedPrio = "2";
        alarm->m_TranslatedIDCode = "Bank";
        alarm->m_TranslatedTypeCode = "Burglary";
        alarm->m_TranslatedMapName = "Hall";
        alarm->m_TranslationIsOk = true;
        return alarm;
    }

    // Dispatches at the event's own arrival.
    void Deliver(const std::shared_ptr<cAlarm>& alarm)
    {
        // Moving the clock first makes every time the dispatch reads equal the event's arrival.
        now = alarm->m_ArrivedTime.ToDateTime();
        ProcessNewAlarm(alarm);
    }

    QStringList AlarmFileLines() const
    {
        QStringList lines;
        // The alarm file is chosen by the day of Clock::Now, which is the last delivered event's
        // arrival.
        AnsiTextFile::ReadLines(DailyLogFiles::AlarmFile(Clock::Now()), lines);
        return lines;
    }
    QStringList QueueFiles() const { return MessageQueue::MessageFiles(folder.File("MessageQueues"), Queue); }

    // The calls of the window besides the rows.
    QStringList WindowCallsBesidesRows() const
    {
        // Leaves out the Added and Changed row updates and keeps only the calls an operator would
        // notice.
        QStringList found;
        for (const QString& call : window.calls) {
            if (!call.startsWith("Added") && !call.startsWith("Changed"))
                found << call;
        }
        return found;
    }

    // Everything that an event makes visible, as a test of what was and was not done.
    void ExpectNoOperatorAlert()
    {
        // An event that alerts nobody leaves no such window call, sound state 0, no relay request
        // and no current detail event.
        EXPECT_TRUE(WindowCallsBesidesRows().isEmpty()) << WindowCallsBesidesRows().join(" | ").toStdString();
        EXPECT_EQ(State().SoundState, 0);
        EXPECT_FALSE(State().RelayRequested);
        EXPECT_TRUE(Dispatch().CurrentAlarm.expired());
    }

    TempDataFolder folder;
    TimelineWindow window;
    FakeStationLink link;
    QDateTime now = Start;
    qint32 lastId = 0;
};

TEST_F(NewAlarmDispatch, AnOpenEventGoesThroughEveryOutputInTheOrderOfTheDispatch)
{
    // Port 0 for the Corvane listener; the real port is read back below. LPT1 writes to a plain
    // file in the folder.
    folder.Write("Settings/Quelvar.INI", "[Corvane]\r\nPort=0\r\n[LinePrinters]\r\nLPT1=" +
                                             folder.File("lpt1").toUtf8() + "\r\n");
    ConfigValues& config = Config();
    config.AlarmFileFormat = "[Date];[Time];[TrIDCode];[SIAStatus]";
    config.MSMQFormatName = Queue;
    config.MSMQLabel = "[AlarmCodeToStore]";
    config.MSMQBody = "[TrIDCode];[SIAStatus];[Date]";
    config.CreateLogFile = true;
    config.AlarmLogFileName = folder.File("Alarm.LOG");
    config.AlarmLogFileFileFormat = "[TrIDCode] [SIAStatus]";
    config.AlarmLogFileDateFormat = "YYYY-MM-DD";
    config.CreateTypeLogFiles = true;
    config.CreateObjectLogFiles = true;
    config.ObjectLogFileDateFormat = "YYYY-MM-DD";
    config.ObjectLogFileTimeFormat = "HH:NN:SS";
    config.AlarmPopup = true;
    config.AutoViewComment = true;
    config.AutoViewMap = true;
    config.AlarmPictureTime = 10;
    config.AlarmSound = 3;
    config.RelayPort = 1;
    config.PrinterPort = 1;
    config.ContinousPrinterFormat = "[TrIDCode] [AlarmCodeToStore]";
    config.TarvikReconnectInterval = 30000;
    State().IsNetworkServer = true;
    // The window starts on tab 2 in state 1, so the expected SetCurrentTab 0 and SetWindowState 0
    // show that the dispatch moves it.
    window.tabAutomatic = true;
    window.currentTab = 2;
    window.windowState = 1;

    // Corvane connected to the station, the station connected to Tarvik.
    Corvane().OpenListener();
    QTcpSocket corvane;
    // Connects to the port the listener actually bound.
    corvane.connectToHost(QHostAddress::LocalHost, quint16(Corvane().Winsock_Corvane_Connect.LocalPort()));
    QTcpServer tarvikServer;
    ASSERT_TRUE(tarvikServer.listen(QHostAddress::LocalHost, 0));
    config.TarvikServerAddress = QStringLiteral("127.0.0.1:%1").arg(tarvikServer.serverPort());
    // A tick of the Tarvik timer lets the link try the address set just above.
    Tarvik().TimerTick(1000);
    ASSERT_TRUE(Wait::Until([&] { return Corvane().IsConnected() && Tarvik().IsConnected(); }, WaitMs));
    ASSERT_TRUE(Wait::Until([&] { return tarvikServer.hasPendingConnections(); }, WaitMs));
    QTcpSocket* tarvik = tarvikServer.nextPendingConnection();

    QStringList timeline;
    // Snapshot of which outputs exist at the moment of the call; the order of the snapshots gives
    // the order in which the dispatch produced them.
    auto note = [&](const QString& point) {
        QStringList present;
        if (!AlarmFileLines().isEmpty())
            present << "alarm file";
        const QString debug = DebugView().Lines().join(u'\n');
        if (debug.contains("CORVANE"))
            present << "Corvane";
        if (debug.contains("Tarvik"))
            present << "Tarvik";
        if (QFileInfo(folder.File("Data/Events.DAT")).size() > 0)
            present << "store";
        if (QFile::exists(folder.File("Alarm.LOG")))
            present << "alarm log";
        if (!PathResolver::ListFiles(folder.File("LogFiles/Main/BA"), "*.LOG").isEmpty())
            present << "type log";
        if (QFile::exists(folder.File("LogFiles/Objects/Bank.LOG")))
            present << "object log";
        timeline << point + ": " + present.join(", ");
    };
    window.note = note;
    // A new debug row means a link has just sent, so each send adds a "sent" point; the connection
    // is dropped after delivery so later lines add none.
    const QMetaObject::Connection sent =
        QObject::connect(&DebugView(), &QAbstractItemModel::rowsInserted, [&] { note("sent"); });
    DebugView().SetActive(true);

    auto alarm = Event();
    alarm->m_ExtraText = "door\r\nopen";
    alarm->m_SIAStatus = "Zone 7";
    alarm->m_MessageIsFollowedBySpeech = true;
    Deliver(alarm);
    QObject::disconnect(sent);

    // The order fixed here: alarm file, then Corvane, then Tarvik, then the store before the lists
    // hear of the event, and all three log files before the alarm tab shows it.
    EXPECT_EQ(timeline, QStringList({
                            "sent: alarm file, Corvane",
                            "sent: alarm file, Corvane, Tarvik",
                            // The queue's message is written by its worker, at its own pace: not on this timeline.
                            "told: alarm file, Corvane, Tarvik, store",
                            "tab: alarm file, Corvane, Tarvik, store, alarm log, type log, object log",
                        }));
    EXPECT_EQ(window.calls, QStringList({
                                "Added K1 new",
                                "SetCurrentTab 0",
                                "ListView_Unacked_ItemClick K1",
                                "SetWindowState 0",
                                "ShowAndFocus",
                                "SetTopMost MainBox -1",
                                "SetTopMost MainBox 0",
                                "ShowCommentBox -1",
                                "ShowMapBox",
                                "ShowAlarmPicture",
                                "SetAlarmPictureCaption Bank Burglary",
                                "SetTopMost AlarmPicture -1",
                                "CalcToolBar",
                            }));
    EXPECT_TRUE(link.calls.isEmpty()) << "the link hears of the event as the lists do";

    // What went out before the speech notice was added does not carry it.
    const QString notice = GetText(DispatchTexts::SpeechFollows);
    ASSERT_EQ(AlarmFileLines().size(), 1);
    EXPECT_TRUE(AlarmFileLines()[0].endsWith("2024-05-17;08:30:00;Bank;Zone 7")) << AlarmFileLines()[0].toStdString();
    // Reads at least the length of the expected line, 54 bytes.
    EXPECT_EQ(ReceiveAtLeast(corvane, 54), "1|2024-05-17|08:30:00|1234 BA 007|SIA|2|Burglary|Bank\n");
    // The CR LF in the extra text arrives as two spaces.
    EXPECT_EQ(ReceiveAtLeast(*tarvik, 46), "1|2024-05-17|08:30:00|1234||||Bank|door  open\n")
        << "a value never breaks the line";
    // Written by the queue's worker.
    ASSERT_TRUE(MessageQueueOutput::WaitUntilWritten(WaitMs));
    ASSERT_EQ(QueueFiles().size(), 1);
    QFile queued(QueueFiles()[0]);
    ASSERT_TRUE(queued.open(QIODevice::ReadOnly));
    const auto message = MessageQueue::Decode(queued.readAll());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Label, "1234 BA 007");
    EXPECT_EQ(message->Body, "Bank;Zone 7;2024-05-17");

    // What comes after it does.
    EXPECT_TRUE(alarm->m_SentToCorvane);
    // The first record in the single event file sits at position 1.
    EXPECT_EQ(alarm->m_FilePointer, 1);
    EXPECT_TRUE(alarm->m_IsStored);
    const cAlarm stored = ReadRecord(folder.File("Data/Events.DAT"), 1);
    EXPECT_EQ(stored.m_AlarmId, 1);
    EXPECT_EQ(stored.m_SIAStatus, "Zone 7 " + notice);
    EXPECT_TRUE(stored.m_SentToCorvane);
    EXPECT_EQ(EventStore().Alarms, EventOwner::Events({alarm}));
    EXPECT_EQ(folder.Read("Alarm.LOG"), ("Bank Zone 7 " + notice + "\r\n").toLatin1());
    EXPECT_EQ(folder.Read("LogFiles/Main/BA/20240517_083000.LOG"),
              "24-05-17;08:30:00;SIA;2;Bank;Burglary;1234 BA 007\r\n");
    EXPECT_EQ(folder.Read("LogFiles/Objects/Bank.LOG"), "2024-05-17|08:30:00|1234 BA 007|SIA|2|Burglary|Bank\r\n");
    // Waits for the printer's worker so the file is complete before it is read.
    LinePrinterOutput::Stop(5000);
    EXPECT_EQ(folder.Read("lpt1"), "Bank 1234 BA 007\r\n");

    // The current event of the detail windows, the timers' flags.
    EXPECT_EQ(Dispatch().CurrentAlarm.lock(), alarm);
    EXPECT_EQ(Dispatch().CurrentTranslationFile, "Main");
    EXPECT_EQ(Dispatch().CurrentIDCode, "1234");
    EXPECT_EQ(Dispatch().CurrentTypeCode, "") << "only with ViewTypeCodeInfo";
    EXPECT_EQ(Dispatch().CurrentCommentKey, "Main/1234");
    EXPECT_EQ(Dispatch().CurrentMapCaption, "Bank/Burglary/BA007");
    EXPECT_EQ(Dispatch().CurrentMapName, "Hall");
    // AlarmPictureTime is 10 here and SpeechPictureTime is left negative.
    EXPECT_FALSE(Dispatch().ShowSpeechPictures) << "SpeechPictureTime is negative";
    EXPECT_EQ(State().SoundState, 3);
    EXPECT_TRUE(State().RelayRequested);
    EXPECT_TRUE(State().RenumberPending);
    EXPECT_EQ(alarm->m_Status, 0);
    EXPECT_TRUE(alarm->m_AckedTime.IsZero());
}

TEST_F(NewAlarmDispatch, ARepeatIsMarkedTheStoredEventRewrittenAndAcknowledgedInsideTheWindow)
{
    Config().AutoAckRepeatedEvents = 60;
    State().IsNetworkServer = true;
    auto first = Event(0);
    Deliver(first);
    // A change not yet stored shows that the repeat rewrites the stored record.
    first->m_Status = 2;
    // Clears the current event left by the first delivery so ExpectNoOperatorAlert judges the
    // repeat alone.
    ResetDispatchState();

    auto repeat = Event(30);
    window.calls.clear();
    link.calls.clear();
    Deliver(repeat);

    EXPECT_TRUE(repeat->m_Repeated);
    EXPECT_FALSE(first->m_Repeated);
    EXPECT_EQ(repeat->m_Status, 5);
    EXPECT_EQ(repeat->m_AckedTime, DateValue::FromDateTime(Start.addSecs(30)));
    EXPECT_EQ(ReadRecord(folder.File("Data/Events.DAT"), 1).m_Status, 2);
    const qint32 second = repeat->m_FilePointer;
    EXPECT_GT(second, 1);
    EXPECT_TRUE(ReadRecord(folder.File("Data/Events.DAT"), second).m_Repeated);
    // The first row is reported changed, with its status unchanged at 2, and then the repeat is
    // added.
    EXPECT_EQ(window.calls, QStringList({"Changed K1 2>2", QStringLiteral("Added K%1 new").arg(second)}));
    ExpectNoOperatorAlert();
}

TEST_F(NewAlarmDispatch, OnlyTheFirstMatchingStoredEventIsRewrittenAndTheWindowMovesWithALateRepeat)
{
    Config().AutoAckRepeatedEvents = 60;
    auto first = Event(0);
    auto second = Event(1);
    Deliver(first);
    Deliver(second);
    EXPECT_TRUE(second->m_Repeated);
    EXPECT_EQ(second->m_Status, 5) << "a repeat of the first";
    // Reopened so that two stored events now match every later repeat.
    second->m_Status = 0;  // as if the operator had not acknowledged it
    second->m_Repeated = false;

    // Statuses by arrival after the first: 30 and 59 inside its window; 61 outside, which
    // starts a new window there, so 61 + 59 is inside again.
    const std::pair<int, qint16> repeats[] = {{30, 5}, {59, 5}, {61, 0}, {61 + 59, 5}, {61 + 60, 0}};
    for (const auto& [seconds, status] : repeats) {
        window.calls.clear();
        auto repeat = Event(seconds);
        Deliver(repeat);
        EXPECT_EQ(repeat->m_Status, status) << seconds;
        EXPECT_TRUE(repeat->m_Repeated);
        // Every repeat rewrites K1, the first match, and no other row.
        EXPECT_EQ(window.calls.count("Changed K1 0>0"), 1) << seconds;
        EXPECT_EQ(window.CallsStartingWith("Changed").size(), 1) << "the first stored event only";
    }
    // Because only the first match is used, the second event's window never starts.
    EXPECT_TRUE(second->m_RepeatedCompareTime.IsZero()) << "the second matching event is left alone";
}

TEST_F(NewAlarmDispatch, EventsThatAreNoRepeat)
{
    Config().AutoAckRepeatedEvents = 60;
    auto stored = Event(0);
    // Stored already acknowledged, so it cannot be a repeat candidate.
    stored->m_Status = 5;
    Deliver(stored);

    auto afterAcknowledged = Event(10);
    Deliver(afterAcknowledged);
    EXPECT_FALSE(afterAcknowledged->m_Repeated) << "an acknowledged event is no candidate";

    auto confirmation = Event(20);
    // The open event from 10 seconds would be a candidate, yet the confirmation SMS is not marked
    // a repeat and stays open.
    confirmation->m_IsAConfirmationSMS = true;
    Deliver(confirmation);
    EXPECT_FALSE(confirmation->m_Repeated) << "a confirmation SMS skips the detection";
    EXPECT_EQ(confirmation->m_Status, 0);
}

struct FinalStatusCase {
    const char* name;
    std::function<void(cAlarm&)> prepare;
};

TEST_F(NewAlarmDispatch, AcknowledgedOnArrivalTheEventStillGoesEverywhereButToTheOperator)
{
    const FinalStatusCase cases[] = {
        {"priority -1", [](cAlarm& a) { a.m_TranslatedPrio = "-1"; }},
        {"priority -1.0", [](cAlarm& a) { a.m_TranslatedPrio = "-1.0"; }},
        {"priority -1 with letters", [](cAlarm& a) { a.m_TranslatedPrio = "-1 low"; }},
        {"untranslated", [](cAlarm& a) { a.m_TranslationIsOk = false; }},
        {"arrived acknowledged", [](cAlarm& a) { a.m_Status = 5; }},
    };
    int second = 0;
    for (const FinalStatusCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh folder and configuration for each row, so every event is K1 and all files start
        // empty.
        TempDataFolder fresh;
        Configure();
        FakeMainWindow rows;
        ConfigValues& config = Config();
        config.SendNotTranslatedToOldAlarms = true;
        config.MSMQFormatName = Queue;
        config.TarvikReconnectInterval = 30000;
        config.CreateLogFile = true;
        config.AlarmLogFileName = fresh.File("Alarm.LOG");
        config.AlarmLogFileFileFormat = "[TrIDCode]";
        config.CreateTypeLogFiles = true;
        config.CreateObjectLogFiles = true;
        config.AlarmPopup = true;
        config.AlarmPictureTime = 0;
        config.AlarmSound = 3;
        config.RelayPort = 1;
        config.PrinterPort = 1;
        rows.tabAutomatic = true;
        rows.currentTab = 2;

        auto alarm = Event(++second);
        row.prepare(*alarm);
        Deliver(alarm);

        EXPECT_EQ(alarm->m_Status, 5);
        EXPECT_EQ(alarm->m_AckedTime, Clock::Now());
        // Nothing reaches Corvane, yet the flag is set so no resend is attempted.
        EXPECT_TRUE(alarm->m_SentToCorvane) << "not forwarded, so marked as sent";
        QStringList alarmLines;
        AnsiTextFile::ReadLines(DailyLogFiles::AlarmFile(Clock::Now()), alarmLines);
        EXPECT_EQ(alarmLines.size(), 1);
        EXPECT_TRUE(MessageQueueOutput::WaitUntilWritten(WaitMs));
        EXPECT_EQ(MessageQueue::MessageFiles(fresh.File("MessageQueues"), Queue).size(), 1);
        EXPECT_TRUE(ReadRecord(fresh.File("Data/Events.DAT"), 1).m_Status == 5);
        EXPECT_EQ(rows.calls, QStringList({"Added K1 new"}))
            << "no tab switch, no window, no sound";
        EXPECT_EQ(fresh.Read("Alarm.LOG"), "Bank\r\n");
        EXPECT_FALSE(PathResolver::ListFiles(fresh.File("LogFiles/Main/BA"), "*.LOG").isEmpty());
        EXPECT_TRUE(QFile::exists(fresh.File("LogFiles/Objects/Bank.LOG")));
        EXPECT_EQ(State().SoundState, 0);
        EXPECT_FALSE(State().RelayRequested);
        LinePrinterOutput::Stop(5000);
        // No LPT1 is configured in the fresh folder, so an attempt would leave a log entry, as the
        // printer test shows.
        EXPECT_TRUE(SysLogEntries().isEmpty()) << "no line printer attempt";
        EXPECT_TRUE(Dispatch().CurrentAlarm.expired());
    }
}

TEST_F(NewAlarmDispatch, APriorityOfMinusTenAndStatusFourAreNotAcknowledgedAndStatusFourOnlySwitchesTheTab)
{
    window.tabAutomatic = true;
    Config().AlarmPopup = true;
    auto minusTen = Event(0);
    // "-10" does not read as -1, so the event stays open with no acknowledgement time.
    minusTen->m_TranslatedPrio = "-10";
    Deliver(minusTen);
    EXPECT_EQ(minusTen->m_Status, 0);
    EXPECT_TRUE(minusTen->m_AckedTime.IsZero());

    window.calls.clear();
    ResetDispatchState();
    auto reset = Event(1);
    // Another object, so this event is no repeat of the first.
    reset->m_IdCode = "other";
    reset->m_Status = 4;
    Deliver(reset);
    EXPECT_EQ(reset->m_Status, 4);
    // Status 4 is kept, and with the popup on it only clicks its own list item: no current event,
    // window or sound.
    EXPECT_EQ(WindowCallsBesidesRows(), QStringList({"ListView_Unacked_ItemClick " + reset->ListKey()}));
    EXPECT_TRUE(Dispatch().CurrentAlarm.expired());
}

TEST_F(NewAlarmDispatch, CorvaneSendingByDelayRetryAndConnection)
{
    struct Row {
        const char* name;
        qint32 delay;
        bool retry;
        bool confirmation;
        bool sent;
    };
    // Without a Corvane connection every send fails.
    const Row rows[] = {
        {"retries off: marked sent anyway", 0, false, false, true},
        {"retries on: left for the resend", 0, true, false, false},
        {"delayed: left for the resend timer", 5, false, false, false},
        {"confirmation SMS: never sent, marked sent", 0, true, true, true},
    };
    // Each event arrives 100 seconds after the last.
    int second = 0;
    for (const Row& row : rows) {
        Config().CorvaneDelayAndWaitForAck = row.delay;
        Config().CorvaneRetryFailedTransmissions = row.retry;
        auto alarm = Event(second += 100);
        alarm->m_IsAConfirmationSMS = row.confirmation;
        Deliver(alarm);
        EXPECT_EQ(alarm->m_SentToCorvane, row.sent) << row.name;
    }

    // Connected: sent at once, or with a delay not at all.
    folder.Write("Settings/Quelvar.INI", "[Corvane]\r\nPort=0\r\n");
    Corvane().OpenListener();
    QTcpSocket corvane;
    corvane.connectToHost(QHostAddress::LocalHost, quint16(Corvane().Winsock_Corvane_Connect.LocalPort()));
    ASSERT_TRUE(Wait::Until([] { return Corvane().IsConnected(); }, WaitMs));
    Config().CorvaneRetryFailedTransmissions = true;
    Config().CorvaneDelayAndWaitForAck = 5;
    auto delayed = Event(second += 100);
    Deliver(delayed);
    EXPECT_FALSE(delayed->m_SentToCorvane);
    Config().CorvaneDelayAndWaitForAck = 0;
    auto direct = Event(second += 100);
    direct->m_AlarmCodeToStore = "direct";
    Deliver(direct);
    EXPECT_TRUE(direct->m_SentToCorvane);
    // The direct event arrives 600 seconds after Start, which is 08:40:00; the delayed event was
    // not sent, so this is the first line the peer receives.
    EXPECT_EQ(ReceiveAtLeast(corvane, 49), "1|2024-05-17|08:40:00|direct|SIA|2|Burglary|Bank\n")
        << "only the direct event";
}

TEST_F(NewAlarmDispatch, OneFilePerEventStoresUnderAFreshNumberBeforeTheLinkHears)
{
    Config().StoreEventsAsSingleFiles = true;
    State().IsNetworkServer = true;
    ASSERT_TRUE(QDir().mkpath(folder.File("Data/Events")));
    // Checked at the moment the lists are told, which shows the file is written first.
    window.note = [&](const QString& point) {
        if (point == "told") {
            EXPECT_EQ(PathResolver::ListFiles(folder.File("Data/Events"), EventFiles::EventFilePattern).size(), 1)
                << "the event is stored before the clients can hear of it";
        }
    };
    auto alarm = Event();
    Deliver(alarm);
    const QStringList files = PathResolver::ListFiles(folder.File("Data/Events"), EventFiles::EventFilePattern);
    ASSERT_EQ(files.size(), 1);
    // The file's name and the list key both come from the number the store gave the event.
    EXPECT_EQ(files[0], EventFiles::EventFileName(alarm->m_FilePointer));
    EXPECT_EQ(window.calls.first(), QStringLiteral("Added K%1 new").arg(alarm->m_FilePointer));
}

TEST_F(NewAlarmDispatch, AClientStationStoresNothingButListsTheEvent)
{
    State().IsNetworkClient = true;
    auto alarm = Event();
    // A client keeps the key it was given: no file is written, the link hears nothing, and the
    // event is still listed under K77.
    alarm->m_FilePointer = 77;
    Deliver(alarm);
    EXPECT_EQ(alarm->m_FilePointer, 77);
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.DAT")));
    EXPECT_TRUE(link.calls.isEmpty());
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(window.calls.first(), "Added K77 new");
}

TEST_F(NewAlarmDispatch, AFailedStoreIsLoggedAndLeavesNoSharedKey)
{
    // The single event file cannot be opened: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(folder.File("Data/Events.DAT")));
    auto first = Event(0);
    auto second = Event(1);
    second->m_IdCode = "other";
    Deliver(first);
    Deliver(second);
    // Each unstored event gets a key below those in use, -2 and then -3, so the two never share a
    // row key; each failure is logged once with level 1.
    EXPECT_EQ(first->m_FilePointer, -2);
    EXPECT_EQ(second->m_FilePointer, -3);
    EXPECT_FALSE(first->m_IsStored || second->m_IsStored);
    EXPECT_EQ(window.CallsStartingWith("Added"), QStringList({"Added K-2 new", "Added K-3 new"}));
    const QStringList faults = SysLogEntries().filter("1;" + GetText(EventStoreLog::WriteFailed));
    EXPECT_EQ(faults.size(), 2);
    EXPECT_EQ(EventStore().Alarms.size(), 2u);

    // A later change of such an event is refused and logged, never written elsewhere.
    first->m_Status = 5;
    // The event has no place on disk, so an update is refused.
    EXPECT_FALSE(first->UpdateToDisk());
}

TEST_F(NewAlarmDispatch, AFailedEventFileKeepsANumberNoOtherEventHas)
{
    Config().StoreEventsAsSingleFiles = true;
    // A file where the event folder should be: no event file can be written.
    folder.Write("Data/Events", "");
    // Reseeding to 7 after taking a number makes the store hand out that same number again, unless
    // it sees the number already in use by the unstored event.
    SeedEventFileNumbers(7);
    const qint32 taken = NewEventFileNumber();
    SeedEventFileNumbers(7);
    auto unstored = Event(0);
    unstored->m_IdCode = "other";
    unstored->m_FilePointer = taken;
    JoinStore(unstored);

    auto alarm = Event(1);
    Deliver(alarm);
    EXPECT_NE(alarm->m_FilePointer, taken);
    EXPECT_FALSE(alarm->m_IsStored);
    // The new event fails to store as well and logs that once, but under a number of its own.
    EXPECT_EQ(SysLogEntries().filter("1;" + GetText(EventStoreLog::WriteFailed)).size(), 1);
}

TEST_F(NewAlarmDispatch, SoundAndRelayFollowTheirPriorityRanges)
{
    struct Row {
        qint16 alarmSound;
        qint16 soundBefore;
        qint16 soundMin, soundMax;
        qint16 relayPort;
        qint16 relayMin, relayMax;
        qint16 soundAfter;
        bool relay;
        const char* calls;
    };
    // Every event has priority "2", and -1 to -1 takes any priority. AlarmSound 1 beeps and leaves
    // the state alone. AlarmSound 2 gives state 1 from 0 or 2 but leaves 3 and 4, while 3 gives 3,
    // even over 4. A priority outside the sound range sets nothing. Sounds 0 and 7 do nothing. A
    // relay needs a non-zero port and the priority in its range.
    const Row rows[] = {
        {1, 0, -1, -1, 1, -1, -1, 0, true, "Beep"},
        {2, 0, 2, 2, 0, -1, -1, 1, false, "CalcToolBar"},
        {2, 3, 1, 3, 1, 3, 4, 3, false, "CalcToolBar"},
        {2, 4, 1, 3, 1, 1, 1, 4, false, "CalcToolBar"},
        {2, 2, 1, 3, 1, 1, 2, 1, true, "CalcToolBar"},
        {3, 4, 0, 5, 1, 0, 5, 3, true, "CalcToolBar"},
        {3, 0, 3, 5, 1, 3, 5, 0, false, ""},
        {0, 0, -1, -1, 1, -1, -1, 0, true, ""},
        {7, 0, -1, -1, 1, -1, -1, 0, true, ""},
    };
    int second = 0;
    for (const Row& row : rows) {
        ConfigValues& config = Config();
        config.AlarmSound = row.alarmSound;
        config.SoundPrioMin = row.soundMin;
        config.SoundPrioMax = row.soundMax;
        config.RelayPort = row.relayPort;
        config.RelayPrioMin = row.relayMin;
        config.RelayPrioMax = row.relayMax;
        State().SoundState = row.soundBefore;
        State().RelayRequested = false;
        window.calls.clear();
        auto alarm = Event(++second);
        // A distinct object for each row keeps these events from being repeats of one another.
        alarm->m_IdCode = QString::number(second);
        Deliver(alarm);
        const QString trace = QStringLiteral("AlarmSound %1 sound range %2-%3").arg(row.alarmSound).arg(row.soundMin).arg(row.soundMax);
        EXPECT_EQ(State().SoundState, row.soundAfter) << trace.toStdString();
        EXPECT_EQ(State().RelayRequested, row.relay) << trace.toStdString();
        EXPECT_EQ(WindowCallsBesidesRows().join(" "), row.calls) << trace.toStdString();
    }
}

TEST_F(NewAlarmDispatch, PicturesForSpeechOrAlarmsByTheirTimes)
{
    struct Row {
        qint32 alarmTime;
        qint32 speechTime;
        bool speech;
        bool shown;
        bool speechPictures;
    };
    // A time of -1 turns that picture off. An alarm time of 0 or more shows the picture; a speech
    // time of 0 or more shows it too, but only for an event followed by speech, and then also sets
    // ShowSpeechPictures.
    const Row rows[] = {
        {-1, -1, true, false, false}, {0, -1, true, true, false}, {-1, 0, true, true, true},
        {-1, 0, false, false, false}, {5, 5, false, true, false},  {5, 5, true, true, true},
    };
    int second = 0;
    for (const Row& row : rows) {
        Config().AlarmPictureTime = row.alarmTime;
        Config().SpeechPictureTime = row.speechTime;
        window.calls.clear();
        auto alarm = Event(++second);
        alarm->m_IdCode = QString::number(second);
        alarm->m_MessageIsFollowedBySpeech = row.speech;
        Deliver(alarm);
        const QString trace = QStringLiteral("alarm %1 speech %2 follows %3").arg(row.alarmTime).arg(row.speechTime).arg(row.speech);
        EXPECT_EQ(WindowCallsBesidesRows().join(" | "),
                  row.shown ? "ShowAlarmPicture | SetAlarmPictureCaption Bank Burglary | SetTopMost AlarmPicture -1" : "")
            << trace.toStdString();
        EXPECT_EQ(Dispatch().ShowSpeechPictures, row.speechPictures) << trace.toStdString();
    }
}

TEST_F(NewAlarmDispatch, TheLinePrinterGetsPc8WhenAskedAndAFailureIsLogged)
{
    // LPT2 is a plain file; LPT1 points into a folder that does not exist, so writing to it fails.
    folder.Write("Settings/Quelvar.INI", "[LinePrinters]\r\nLPT2=" + folder.File("lpt2").toUtf8() +
                                             "\r\nLPT1=" + folder.File("missing/lpt1").toUtf8() + "\r\n");
    Config().ContinousPrinterFormat = "[TrTypeCode][10]";
    Config().PrinterISO2DOS = true;
    Config().PrinterPort = 2;
    auto alarm = Event(0);
    alarm->m_TranslatedTypeCode = QString::fromUtf8("Inbrott \xC3\x84");
    Deliver(alarm);
    // With PrinterISO2DOS the Ä is written as byte 0x8E, and "[10]" adds a line feed byte before
    // the line ends in CR LF.
    EXPECT_TRUE(Wait::Until([&] { return folder.Read("lpt2") == "Inbrott \x8E\n\r\n"; }, 5000))
        << folder.Read("lpt2").toStdString();

    Config().PrinterISO2DOS = false;
    Config().PrinterPort = 1;
    auto failing = Event(1);
    failing->m_IdCode = "other";
    Deliver(failing);
    // The failure is logged by the printer's worker, so the test waits for it; the entry has level
    // 3 and names the event by its AlarmCodeToStore.
    EXPECT_TRUE(Wait::Until([] { return !SysLogEntries().isEmpty(); }, 5000));
    EXPECT_EQ(SysLogEntries(), QStringList({"3;" + GetText(DispatchTexts::LinePrinterFailed) + " 1234 BA 007"}));
}

TEST_F(NewAlarmDispatch, CurrentTypeCodeFollowsViewTypeCodeInfo)
{
    Config().ViewTypeCodeInfo = true;
    Deliver(Event());
    // Without ViewTypeCodeInfo this stays empty, as the first test shows.
    EXPECT_EQ(Dispatch().CurrentTypeCode, "BA");
}

TEST_F(NewAlarmDispatch, ThePagePrinterGetsAcknowledgedEventsToo)
{
    // The page printer's shared state is reset before and after so no other test sees this
    // configuration.
    PagePrinter::ResetShared();
    folder.Write("Settings/Quelvar.INI",
                 "[AlarmPagePrinter]\r\nPrioToPrint=2\r\nStatusToPrint=5\r\nFormat=[TrIDCode]\r\nDeviceName=page.pdf\r\n");
    auto alarm = Event();
    alarm->m_Status = 5;
    Deliver(alarm);
    // Without an installed printer the page becomes a PDF file in "Printouts/".
    EXPECT_EQ(PathResolver::ListFiles(folder.File("Printouts"), "*.pdf").size(), 1);
    PagePrinter::ResetShared();
}

}  // namespace
