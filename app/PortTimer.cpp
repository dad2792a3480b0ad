/*
 * Drives the port timer. Each tick services the receiver ports and adds IntervalMs to a
 * supervision counter. Once a minute, or once a second while alive tests are sped up, the counter
 * triggers the ID code supervision, the automatic acknowledgement, the cyclic alarm-log line and
 * the cyclic forwarding write. A requested quit then ends the program and stops the timer.
 * Otherwise the client-silence check, the link ticks and the log copier run, and the tick returns
 * the next interval.
 */
#include "app/PortTimer.h"

#include "app/AutoAckResetEvents.h"
#include "app/IDCodeSupervision.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/events/cAlarm.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/forwarding/TarvikLink.h"
#include "core/log/AlarmLog.h"
#include "core/log/AlarmLogCopier.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/templates/AlarmTemplate.h"
#include "platform/Clock.h"
#include "ports/port/PortSupervision.h"

#include <cmath>

namespace PortTimer {

namespace {

constexpr qint32 NormalSupervisionUnitMs = 60000;
constexpr qint32 SpedUpSupervisionUnitMs = 1000;
constexpr qint32 ClientCheckMs = 1000;
constexpr double SilentKeepAlives = 5.0;

}  // namespace

Counters& Counts()
{
    static Counters counters;
    return counters;
}

void Reset()
{
    Counts() = Counters();
}

namespace {
const StateResetRegistration resetRegistration(&Reset);
}  // namespace

void AlarmLogCyclicPass()
{
    const ConfigValues& config = Config();
    // The cyclic line is off with a period of 0 or less and while alive tests are sped up.
    if (config.AlarmLogFileCyclicWritePeriod <= 0 || State().SpeedUpAliveTest)
        return;
    // Counts supervision passes: with a period of 60 the line is written on every 60th pass, an
    // hour apart at one pass a minute.
    if (++Counts().AlarmLogCyclicCount < config.AlarmLogFileCyclicWritePeriod)
        return;
    // A fresh alarm carries only the current time stamp for the template.
    cAlarm fresh;
    fresh.m_TimeStamp = Clock::Now();
    AppendAlarmLog(FormatAlarmTemplate(config.AlarmLogFileCyclicWriteString, config.AlarmLogFileDateFormat,
                                       config.AlarmLogFileTimeFormat, &fresh, false));
    Counts().AlarmLogCyclicCount = 0;
}

void ClientSilenceTick(qint32 intervalMs)
{
    const qint32 keepAlive = Config().NetworkKeepAliveInterval;
    if (!State().IsNetworkServer || keepAlive <= 0)
        return;
    Counts().ClientSilenceElapsed += intervalMs;
    // The silence check runs about once a second, whatever the tick length.
    if (Counts().ClientSilenceElapsed < ClientCheckMs)
        return;
    // Whole seconds, ties to even.
    const auto limitSeconds = qint32(std::nearbyint(SilentKeepAlives * double(keepAlive) / 1000.0));
    StationLink().DropSilentClients(limitSeconds);
    Counts().ClientSilenceElapsed = 0;
}

}  // namespace PortTimer

int Timer_Open_Tick(int intervalMs)
{
    using namespace PortTimer;
    StationState& station = State();
    if (station.ShuttingDown)
        return 0;

    SupervisePorts(intervalMs);

    // The counter grows by IntervalMs rather than intervalMs, so the first 100 ms tick counts as a
    // full second.
    const int interval = IntervalMs;
    Counts().SupervisionElapsed += interval;
    const qint32 unit = station.SpeedUpAliveTest ? SpedUpSupervisionUnitMs : NormalSupervisionUnitMs;
    if (Counts().SupervisionElapsed >= unit) {
        IDCodeSupervision::Pass();
        AutoAckResetEvents();
        AlarmLogCyclicPass();
        Corvane().CyclicWritePass();
        Counts().SupervisionElapsed = 0;
    }

    // A quit is acted on only after any supervision pass due on this tick, and it skips the
    // remaining tick work.
    if (station.QuitRequested) {
        MainWindow().EndProgram();
        return 0;
    }

    ClientSilenceTick(interval);
    Tarvik().TimerTick(interval);
    Corvane().LineFeedTick();
    AlarmLogCopier::Tick(interval);
    return interval;
}
