// Memory of the settings cache under names that telegrams choose: ever-new SIA accounts (a zone
// file each, none of them there) and ever-new keys of one file. The figure is the growth of
// the resident memory over the whole run, which stays flat when the cache is bounded.
#include "BenchDataFolder.h"

#include "intake/datacodes/SiaZoneFile.h"
#include "platform/Profile.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Names = 1000000;

double ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

void BM_DistinctSiaAccounts(benchmark::State& state)
{
    BenchDataFolder folder({"Settings", "Information/SIA/1234"});
    folder.Write("Information/SIA/1234/Zones.SIA", "[General]\r\n1=Front door\r\n");
    Profile::ForgetCachedFiles();
    const double before = ResidentMiB();
    for (auto _ : state) {
        for (int n = 0; n < Names; ++n) {
            Profile::ReadPass pass;
            benchmark::DoNotOptimize(SiaZoneFile::ZoneText(QString::number(100000000 + n), "BA", "1"));
        }
    }
    state.counters["RssGrowthMiB"] = ResidentMiB() - before;
    state.counters["Names"] = Names;
}
BENCHMARK(BM_DistinctSiaAccounts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistinctKeysOfOneFile(benchmark::State& state)
{
    BenchDataFolder folder({"Settings", "Information/SIA/1234"});
    folder.Write("Information/SIA/1234/Zones.SIA", "[General]\r\n1=Front door\r\n");
    Profile::ForgetCachedFiles();
    const double before = ResidentMiB();
    for (auto _ : state) {
        for (int n = 0; n < Names; ++n) {
            Profile::ReadPass pass;
            benchmark::DoNotOptimize(SiaZoneFile::ZoneText("1234", "BA", QString::number(n)));
        }
    }
    state.counters["RssGrowthMiB"] = ResidentMiB() - before;
    state.counters["Names"] = Names;
}
BENCHMARK(BM_DistinctKeysOfOneFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
