// Loading the stored events at start-up: the single event file and a folder of event files,
// 10,000 and 100,000 events each. The time per event should not grow with the store.
#include "bench/BenchDataFolder.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

cAlarm TypicalEvent(qint32 id, QRandomGenerator& random)
{
    cAlarm alarm;
    alarm.m_AlarmId = id;
    alarm.m_Status = qint16(random.bounded(6));
    // Receivers' clocks differ, so the time stamps are not in file order.
    alarm.m_TimeStamp = DateValue(45000.0 + random.bounded(86400 * 30) / 86400.0);
    alarm.m_ArrivedTime = alarm.m_TimeStamp;
    alarm.m_AlarmCodeToStore = QStringLiteral("1234 E130 01 005");
    alarm.m_AlarmCode = QStringLiteral("18123418130101005");
    alarm.m_ProtocolType = QStringLiteral("Contact ID");
    alarm.m_TranslatedPrio = QStringLiteral("1");
    alarm.m_TranslatedTypeCode = QStringLiteral("Burglary");
    alarm.m_TranslatedIDCode = QStringLiteral("Warehouse north, Harbour Road 12");
    alarm.m_TranslationFile = QStringLiteral("Customers");
    alarm.m_TypeCode = QStringLiteral("130");
    alarm.m_IdCode = QString::number(1000 + id % 5000);
    alarm.m_SIAAddress = QStringLiteral("005");
    alarm.m_PortDescription = QStringLiteral("Receiver 1");
    return alarm;
}

// One data folder per store form and size, made once.
class StoreFolder : public BenchDataFolder {
public:
    StoreFolder(bool singleFile, int events) : BenchDataFolder({"Data/Events"})
    {
        QRandomGenerator random(events);
        if (singleFile) {
            QByteArray bytes;
            for (int id = 0; id < events; ++id)
                bytes += EventRecord::Encode(TypicalEvent(id, random), 0).bytes;
            Write(QStringLiteral("Data/Events.DAT"), bytes);
        } else {
            for (int id = 0; id < events; ++id) {
                Write(QStringLiteral("Data/Events/") + EventFiles::EventFileName(id * 97 % 9999991),
                      EventRecord::Encode(TypicalEvent(id, random), 0).bytes);
            }
        }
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
            LoadEventsDatFile();
        else
            LoadEventFiles();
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
BENCHMARK(LoadSingleEventFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadEventFileFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
