// Memory of the settings cache under names that telegrams choose: ever-new SIA accounts (a zone
// file each, none of them there) and ever-new keys of one file. The figure is the growth of
// the resident memory over the whole run, which stays flat when the cache is bounded. Run each
// benchmark in a process of its own (--benchmark_filter): one frees what the next would reuse.
#include "BenchDataFolder.h"
#include "StationLoad.h"

#include "intake/datacodes/SiaZoneFile.h"
#include "platform/Profile.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Names = 1000000;

// One telegram's zone lookup per name, each in a read pass as the station makes one.
template <typename Lookup>
void MeasureGrowth(benchmark::State& state, Lookup lookup)
{
    BenchDataFolder folder({"Settings", "Information/SIA/1234"});
    folder.Write("Information/SIA/1234/Zones.SIA", "[General]\r\n1=Front door\r\n");
    Profile::ForgetCachedFiles();
    const qint64 pid = QCoreApplication::applicationPid();
    const double before = StationLoad::ResidentMiB(pid);
    for (auto _ : state) {
        for (int n = 0; n < Names; ++n) {
            const Profile::ReadPass pass;
            benchmark::DoNotOptimize(lookup(n));
        }
    }
    state.counters["RssGrowthMiB"] = StationLoad::ResidentMiB(pid) - before;
    state.counters["Names"] = Names;
}

void BM_DistinctSiaAccounts(benchmark::State& state)
{
    MeasureGrowth(state, [](int n) { return SiaZoneFile::ZoneText(QString::number(100000000 + n), "BA", "1"); });
}
BENCHMARK(BM_DistinctSiaAccounts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistinctKeysOfOneFile(benchmark::State& state)
{
    MeasureGrowth(state, [](int n) { return SiaZoneFile::ZoneText("1234", "BA", QString::number(n)); });
}
BENCHMARK(BM_DistinctKeysOfOneFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
