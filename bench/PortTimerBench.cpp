// One tick of the port timer on a station with 8 receiver ports and a translation of 100,000
// ID codes that all have a running alive test. With the supervision pass (every tick while
// alive tests are sped up) the tick walks every ID code; without it, it serves the ports only.
// Goal: the whole tick stays far below its 1000 ms interval (a few milliseconds).
#include "bench/BenchDataFolder.h"
#include "app/PortTimer.h"
#include "core/events/EventStore.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortRegistry.h"
#include "ports/PortService.h"
#include "ports/port/cPort.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int IDCodes = 100000;
constexpr int Ports = 8;

class Station {
public:
    Station()
    {
        ResetTranslationData();
        ResetPortData();
        ResetChannels();
        ResetEventStore();
        ResetEntryState();
        PortHooks::Reset();
        PortService::Register();
        PortTimer::Reset();
        const QDateTime now(QDate(2024, 3, 5), QTime(12, 0, 0));
        Clock::SetSource([now] { return now; });

        auto translation = std::make_shared<cTranslate>();
        translation->m_FileName = QStringLiteral("Big");
        const DateValue expiry = DateValue::FromDateTime(now.addDays(1));
        for (int index = 0; index < IDCodes; ++index) {
            auto idCode = std::make_shared<cIDCode>();
            idCode->m_IdCode = QString::number(100000 + index);
            idCode->m_AliveTestInterval = 1440;
            idCode->m_NextAliveTestExpirationTime = expiry;
            translation->m_IdCodes.Append(idCode);
        }
        TranslationData().Translations.append(translation);

        // Confirmation-file ports look for their file on every tick; UDP ports stay open and
        // have a silence watchdog.
        for (int index = 1; index <= Ports; ++index) {
            const QByteArray general =
                index % 2 == 0 ? "PortType=FILE\r\nMessageFormat=8\r\nPortSetting=" +
                                     m_folder.Path().toLocal8Bit() + "Drop" + QByteArray::number(index) + ".txt\r\n"
                               : "PortType=UDP\r\nMessageFormat=0\r\nPortSetting=127.0.0.1\r\nPortNumber=0\r\n"
                                 "TestTelegramInterval=3600\r\n";
            const QString name = QStringLiteral("Port%1").arg(index);
            m_folder.Write("Settings/" + name + ".ini", "[General]\r\n" + general);
            auto port = std::make_shared<cPort>();
            port->InitializePort(name, PortData().Ports);
            PortData().Ports.append(port);
        }
        Timer_Open_Tick(PortTimer::FirstIntervalMs);
    }
    ~Station()
    {
        ResetPortData();
        ResetChannels();
        ResetTranslationData();
        PortHooks::Reset();
        Clock::SetSource({});
    }

private:
    BenchDataFolder m_folder;
};

void TimerOpenTickWithSupervision(benchmark::State& state)
{
    Station station;
    State().SpeedUpAliveTest = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(Timer_Open_Tick(PortTimer::IntervalMs));
    if (!EventStore().Alarms.empty())
        state.SkipWithError("an alive test expired");
}
BENCHMARK(TimerOpenTickWithSupervision)->Unit(benchmark::kMillisecond);

void TimerOpenTickPortsOnly(benchmark::State& state)
{
    Station station;
    for (auto _ : state) {
        PortTimer::Counts().SupervisionElapsed = 0;
        benchmark::DoNotOptimize(Timer_Open_Tick(PortTimer::IntervalMs));
    }
}
BENCHMARK(TimerOpenTickPortsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
