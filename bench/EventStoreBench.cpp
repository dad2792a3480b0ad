// Loading the stored events at start-up: the single event file and a folder of event files,
// 10,000 and 100,000 events each; and converting a single event file to one file per event,
// 5,000 to 40,000 events. The time per event should not grow with the store.
#include "bench/BenchDataFolder.h"
#include "bench/StoredEventFiles.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One data folder per store form and size, made once.
class StoreFolder : public BenchDataFolder {
public:
    StoreFolder(bool singleFile, int events) : BenchDataFolder({"Data/Events"})
    {
        if (!StoredEventFiles::Write(Path(), singleFile, events))
            qFatal("cannot write the event store");
    }
};

StoreFolder& Folder(bool singleFile, int events)
{
    static std::map<std::pair<bool, int>, std::unique_ptr<StoreFolder>> folders;
    std::unique_ptr<StoreFolder>& folder = folders[{singleFile, events}];
    if (!folder)
        folder = std::make_unique<StoreFolder>(singleFile, events);
    folder->Point();
    return *folder;
}

void MeasureLoad(benchmark::State& state, bool singleFile)
{
    const int events = int(state.range(0));
    Folder(singleFile, events);
    Config().StoreEventsAsSingleFiles = !singleFile;
    for (auto _ : state) {
        if (singleFile)
            StoredEvents().LoadEventsDat();
        else
            StoredEvents().LoadEventFiles();
        benchmark::DoNotOptimize(EventStore().Alarms.size());
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["per_event"] =
        benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ResetEventStore();
}

void LoadSingleEventFile(benchmark::State& state)
{
    MeasureLoad(state, true);
}

void LoadEventFileFolder(benchmark::State& state)
{
    MeasureLoad(state, false);
}

// Several runs each, so a one-off growth of the heap does not decide the figure.
// Each run converts a fresh single event file; making it is not timed.
void ConvertSingleEventFile(benchmark::State& state)
{
    const int events = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ResetEventStore();
        auto folder = std::make_unique<BenchDataFolder>(std::initializer_list<const char*>{"Data/Events"});
        if (!StoredEventFiles::Write(folder->Path(), true, events))
            qFatal("cannot write the event store");
        Config().StoreEventsAsSingleFiles = true;
        state.ResumeTiming();
        StoredEvents().LoadEventFiles();
        benchmark::DoNotOptimize(EventStore().Alarms.size());
        state.PauseTiming();
        if (EventStore().Alarms.size() != size_t(events))
            qFatal("not every event was converted");
        ResetEventStore();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["per_event"] =
        benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(LoadSingleEventFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadEventFileFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(ConvertSingleEventFile)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
