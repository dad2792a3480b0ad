// Events through the alarm entry, dispatch, store and alarm file included, translated by a
// translation of 100 and of 100,000 ID codes. The ID-code lookup must not make an event
// cost more with the larger translation (goal: within 1.5 times).
#include "bench/TextPortStation.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "intake/entry/AlarmEntry.h"
#include "intake/entry/AlarmEntryState.h"
#include "core/events/ProtocolSlots.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Events kept in memory while the benchmark runs, as a station with a day's events has.
constexpr size_t HeldEvents = 1000;
constexpr size_t HeldEventsSlack = 100;

QString IdCode(int index)
{
    return QStringLiteral("%1").arg(100000 + index, 6, 10, QLatin1Char('0'));
}

QByteArray IDCodeFile(int count)
{
    QByteArray idCodes = "FORMAT=1,6,7,2,9,2\r\n";
    for (int index = 0; index < count; ++index) {
        // Every tenth object has an alive test, as supervised transmitters do.
        idCodes += IdCode(index).toLatin1() + ";Object " + QByteArray::number(index) + ";" +
                   (index % 10 == 0 ? "1440" : "0") + ";;;;Customer;;;\r\n";
    }
    return idCodes;
}

// The translation "Big" of count ID codes on a text port, with a fresh event store and entry.
class Station : public TextPortStation {
public:
    explicit Station(int count)
        : TextPortStation("Big", IDCodeFile(count), "12;4;Burglary;13\r\n13;2;Burglary restored;\r\n20;1;Fire;\r\n")
    {
        ResetEventStore();
        ResetEntryState();
    }
    ~Station() { ResetEventStore(); }
};

// Object codes from all over the translation, so a scan in file order would show.
QStringList EventCodes(int count)
{
    QStringList codes;
    for (int event = 0; event < 997; ++event)
        codes.append(IdCode(int(qint64(event) * 7919 % count)) + (event % 2 ? "0312" : "0313"));
    return codes;
}

void RunEvents(benchmark::State& state)
{
    const int count = int(state.range(0));
    Station station(count);
    Config().UnAssociatedResetEventsTimeout = qint16(state.range(1));
    const QVariant now = QVariant::fromValue(Clock::Now());
    const QStringList codes = EventCodes(count);
    int next = 0;
    for (auto _ : state) {
        AppendAlarm(now, QStringLiteral("Text"), -1, -1, codes.at(next++ % codes.size()), QString(), QString(),
                    QString(), station.Port(), ProtocolSlots::Text, nullptr, QString(), false, false, QString(),
                    QString(), QString());
        // The oldest leave in a batch, so that the store is indexed again only now and then.
        if (EventStore().Alarms.size() > HeldEvents + HeldEventsSlack) {
            state.PauseTiming();
            const EventOwner::Events& held = EventStore().Alarms;
            StoredEvents().Reload({held.end() - qsizetype(HeldEvents), held.end()});
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The translation stage alone: no settings, store or files but the information file.
void BM_TranslateEvent(benchmark::State& state)
{
    const int count = int(state.range(0));
    Station station(count);
    Config().UnAssociatedResetEventsTimeout = qint16(state.range(1));
    const QStringList codes = EventCodes(count);
    int next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(station.Translate(codes.at(next++ % codes.size())).matched);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Second argument: UnAssociatedResetEventsTimeout; with holding on every ID code up to the
// match is looked at for reset ID codes.
BENCHMARK(RunEvents)
    ->Name("BM_AppendAlarm")
    ->Args({100, 0})
    ->Args({100000, 0})
    ->Args({100, 30})
    ->Args({100000, 30})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TranslateEvent)
    ->Args({100, 0})
    ->Args({100000, 0})
    ->Args({100, 30})
    ->Args({100000, 30})
    ->Unit(benchmark::kMicrosecond);
