// "Acknowledge all" over a large store while a receiver calls: the real station in this process
// (its window offscreen) on a data folder of open events and one KDM600 receiver port. A
// caller on a thread of its own sends telegrams at a steady rate and times each ACK; after a
// second of calm the operator acknowledges all (the question answered Yes), and the calls go
// on for a second past the end. Printed: how long the work took and, for each tenth of it,
// the telegrams answered and the ACK latencies; then the alarms that arrived while it ran (each
// must be in the shown unacknowledged list at once and open at the end) and the sound, which
// they asked to repeat.
//
//   bench_AckAllLoad [--events 100000] [--rate 100]
#include "FeedThread.h"
#include "StationLoad.h"
#include "StoredEventFiles.h"

#include "app/StartUp.h"
#include "core/events/EventObserver.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/StationState.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/menus/WindowMenus.h"
#include "tests/MessageBoxAnswer.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QTreeView>

#include <cstdio>
#include <list>
#include <optional>

namespace {

using namespace StationLoad;

constexpr int CalmMs = 1000;
constexpr int WorkTimeoutMs = 600000;
constexpr int Tenths = 10;
constexpr int CallerWindow = 1000;

// Every event open: statuses 0 to 4.
bool WriteOpenEvents(const QString& folder, int count)
{
    QRandomGenerator random{quint32(count)};
    QByteArray bytes;
    for (qint32 id = 0; id < count; ++id) {
        cAlarm alarm = StoredEventFiles::TypicalEvent(id, random);
        alarm.m_Status = qint16(id % 5);
        bytes += EventRecord::Encode(alarm, 0).bytes;
    }
    QDir().mkpath(folder + "/Data");
    QFile file(folder + "/Data/Events.DAT");
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Notes when the last of the stored events has become acknowledged.
class AcknowledgedCount : public EventObserver {
public:
    AcknowledgedCount(int wanted, const QElapsedTimer& clock) : m_wanted(wanted), m_clock(clock)
    {
        StoredEvents().Subscribe(this);
    }
    ~AcknowledgedCount() override { StoredEvents().Unsubscribe(this); }
    void EventsChanged(const EventChange& change) override
    {
        if (change.kind == EventChange::Kind::Changed && change.statusBefore != EventStatus::Acknowledged
            && change.alarm->m_Status == EventStatus::Acknowledged && ++m_count == m_wanted)
            m_doneNs = m_clock.nsecsElapsed();
    }
    bool Started() const { return m_count > 0; }
    bool Done() const { return m_count >= m_wanted; }
    qint64 DoneNs() const { return m_doneNs; }

private:
    int m_wanted;
    const QElapsedTimer& m_clock;
    int m_count = 0;
    qint64 m_doneNs = 0;
};

// The new alarms that arrive while the work runs: whether the unacknowledged list, shown,
// holds each row as soon as the lists have been told.
class ArrivingAlarms : public EventObserver {
public:
    struct Arrival {
        std::shared_ptr<const cAlarm> alarm;
        bool shown = false;
    };

    ArrivingAlarms(QTreeView& unacked, const std::function<bool()>& running) : m_unacked(unacked), m_running(running)
    {
        StoredEvents().Subscribe(this);
    }
    ~ArrivingAlarms() override { StoredEvents().Unsubscribe(this); }
    void EventsChanged(const EventChange& change) override
    {
        if (change.kind != EventChange::Kind::Added || !change.newAlarm || !m_running())
            return;
        const auto* model = qobject_cast<const AlarmListModel*>(m_unacked.model());
        m_arrivals.push_back({change.alarm, m_unacked.isVisible() && model->RowOfKey(change.alarm->ListKey()) >= 0});
    }
    const std::vector<Arrival>& Arrivals() const { return m_arrivals; }

private:
    QTreeView& m_unacked;
    std::function<bool()> m_running;
    std::vector<Arrival> m_arrivals;
};

// The sound as the work leaves it: read when the window takes input again, before any alarm
// that arrives after the end asks for it anew.
class SoundAtTheEnd : public QObject {
public:
    explicit SoundAtTheEnd(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::EnabledChange && m_window.isEnabled() && !m_sound)
            m_sound = State().SoundState;
        return false;
    }
    std::optional<qint16> Sound() const { return m_sound; }

private:
    QWidget& m_window;
    std::optional<qint16> m_sound;
};

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"events", "Open events in the store.", "n", "100000"},
                       {"rate", "Telegrams a second.", "n", "100"}});
    parser.process(app);
    const int events = parser.value("events").toInt();
    const double rate = parser.value("rate").toDouble();

    QTemporaryDir folder;
    std::list<HeldTcpPort> held;
    const QList<quint16> ports = WriteStation(folder.path(), 1, held);
    if (!WriteOpenEvents(folder.path(), events))
        qFatal("cannot write the store");
    // The store keeps every event written: its bound is above them.
    {
        QFile ini(folder.path() + "/Settings/Quelvar.INI");
        if (!ini.open(QIODevice::ReadWrite))
            qFatal("cannot read the settings");
        QByteArray text = ini.readAll();
        // Every alarm asks for a repeating sound.
        text.replace("[General]\r\n", "[General]\r\nMaxAlarms=" + QByteArray::number(events + 1) +
                                           "\r\nAlarmSound=3\r\n");
        ini.resize(0);
        ini.write(text);
    }

    StartUp station({"/PATH:" + folder.path()});
    if (station.Load().has_value())
        qFatal("the station did not start");
    // The port opens from the station's timers, which run only while this thread's loop does.
    {
        QTcpSocket probe;
        if (!ConnectWhenListening(probe, ports.first(), 30000))
            qFatal("the receiver port did not open");
        probe.abort();
    }
    const std::vector<QByteArray> telegrams = Telegrams(true);
    // A window wide enough that the caller keeps its rate while the station is busy.
    FeedThread feed(ports.first(), CallerWindow, telegrams);
    QElapsedTimer clock;
    clock.start();
    // Sent at, latency: kept on the caller's thread, read once it has stopped.
    std::vector<std::pair<qint64, qint64>> answers;
    feed.Call([&](Stream& stream) {
        if (!stream.Connect(10000))
            qFatal("no connection to the receiver port");
        stream.onAcknowledged = [&answers, &stream](size_t, qint64 at) {
            const qint64 latency = stream.latenciesNs.back();
            answers.emplace_back(at - latency, latency);
        };
        stream.Start(clock, rate);
    });

    WaitUntil([&] { return clock.elapsed() >= CalmMs; }, CalmMs * 2);
    const auto& stored = EventStore().Alarms;
    const int open = int(std::count_if(stored.begin(), stored.end(),
                                       [](const auto& alarm) { return alarm->m_Status != EventStatus::Acknowledged; }));
    // The station's own events (its port opened) join the ones written.
    if (open < events)
        qFatal("the store holds %d open events, not %d", open, events);
    AcknowledgedCount acknowledged(open, clock);
    // From the first event acknowledged: an alarm that came while the question waited is the run's.
    ArrivingAlarms arriving(*station.Window()->findChild<QTreeView*>("ListView_Unacked"),
                            [&] { return acknowledged.Started() && !acknowledged.Done(); });
    SoundAtTheEnd soundAtTheEnd(*station.Window());
    QString question;
    AnswerNextMessageBox(&question);
    const qint64 startNs = clock.nsecsElapsed();
    QMetaObject::invokeMethod(&app, [&] { station.Window()->MenuItems().Menu_AckAll->trigger(); }, Qt::QueuedConnection);
    if (!WaitUntil([&] { return acknowledged.Done(); }, WorkTimeoutMs))
        qFatal("acknowledge all did not end");
    const qint64 endNs = acknowledged.DoneNs();
    WaitUntil([&, until = clock.elapsed() + CalmMs] { return clock.elapsed() >= until; }, CalmMs * 2);

    qint64 acknowledgedTelegrams = 0;
    qint64 notAcknowledged = 0;
    std::vector<std::pair<qint64, qint64>> taken;
    feed.Call([&](Stream& stream) {
        stream.Stop();
        acknowledgedTelegrams = stream.acknowledged;
        notAcknowledged = stream.refused + stream.lost;
        taken = answers;
    });
    std::printf("acknowledge all of %d open events, a caller at %.0f telegrams a second\n", open, rate);
    std::printf("work: %.0f ms; telegrams acknowledged %lld, refused or lost %lld\n", double(endNs - startNs) / 1e6,
                static_cast<long long>(acknowledgedTelegrams), static_cast<long long>(notAcknowledged));
    // Telegrams by the time they were sent: one sent while the work ran counts there, however
    // late its answer came.
    const qint64 span = std::max<qint64>(1, endNs - startNs);
    std::vector<qint64> during;
    for (int tenth = 0; tenth < Tenths; ++tenth) {
        const qint64 from = startNs + span * tenth / Tenths;
        const qint64 to = startNs + span * (tenth + 1) / Tenths;
        std::vector<qint64> inTenth;
        for (const auto& [sentNs, latency] : taken) {
            if (sentNs >= from && sentNs < to)
                inTenth.push_back(latency);
        }
        during.insert(during.end(), inTenth.begin(), inTenth.end());
        std::sort(inTenth.begin(), inTenth.end());
        std::printf("tenth %2d: %4zu ACKs, p50 %7.1f ms, p99 %7.1f ms, max %7.1f ms\n", tenth + 1, inTenth.size(),
                    Millis(inTenth, 0.5), Millis(inTenth, 0.99), inTenth.empty() ? 0.0 : double(inTenth.back()) / 1e6);
    }
    std::sort(during.begin(), during.end());
    std::printf("while it ran: %zu ACKs, p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", during.size(), Millis(during, 0.5),
                Millis(during, 0.99), during.empty() ? 0.0 : double(during.back()) / 1e6);

    const auto& arrivals = arriving.Arrivals();
    const auto count = [&arrivals](const auto& test) { return std::count_if(arrivals.begin(), arrivals.end(), test); };
    const long long shown = count([](const auto& arrival) { return arrival.shown; });
    const long long stillOpen = count([](const auto& arrival) {
        return arrival.alarm->m_Status != EventStatus::Acknowledged && arrival.alarm->m_Status != EventStatus::Deleted;
    });
    const qint16 sound = soundAtTheEnd.Sound().value_or(SoundStates::Silent);
    const bool soundKept = sound == SoundStates::RepeatAsked || sound == SoundStates::Repeating;
    std::printf("alarms that arrived while it ran: %zu, shown at once %lld, open at the end %lld; sound at the end %d "
                "(%s)\n",
                arrivals.size(), shown, stillOpen, int(sound), soundKept ? "kept" : "silenced");
    if (arrivals.empty() || shown != qint64(arrivals.size()) || stillOpen != qint64(arrivals.size()) || !soundKept) {
        std::printf("FAILED: an alarm that arrived while it ran was hidden, acknowledged or silenced\n");
        return 1;
    }
    return 0;
}
