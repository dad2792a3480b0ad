/*
 * Carries the main window's small timers. Timer_Timer_Tick always counts down the waits. Then,
 * while the window is loaded and the station is not shutting down, it keeps a client's link alive
 * or reconnects it. It also does the list redraws and renumbering that StationState flags
 * deferred. Timer_HTTP_Tick hands its interval to the virtual receivers, and Timer_KeepAlive_Tick
 * checks for a new day against the LastCheckedDay held in Counters.
 */
#include "app/HousekeepingTimers.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/Clock.h"
#include "ports/virtual/HttpPortService.h"

namespace Housekeeping {

namespace {

constexpr qint32 ClientEndsLinkLost = 1065;

const StateResetRegistration resetRegistration(&Reset);

// A client's keep-alive, or its lost link. False when the program ends.
bool ClientLinkTick(int intervalMs, const TimerSwitch& setEnabled)
{
    StationLinkCalls& link = StationLink();
    if (!link.ConnectionLost()) {
        const qint32 keepAlive = Config().NetworkKeepAliveInterval;
        // A keep-alive interval of 0 or less sends none.
        if (keepAlive <= 0)
            return true;
        qint32& elapsed = Counts().ClientKeepAliveElapsed;
        QElapsedTimer& sinceSent = Counts().SinceKeepAlive;
        if (!sinceSent.isValid())
            sinceSent.start();
        elapsed += intervalMs;
        // Ticks that a busy client missed still count: the clock says when the keep-alive is due.
        if (elapsed >= keepAlive || sinceSent.hasExpired(keepAlive)) {
            link.SendKeepAlive();
            elapsed = 0;
            sinceSent.start();
        }
        return true;
    }
    // The reconnect window is modal; no tick may start inside it.
    setEnabled(false);
    MainWindow().UpdateWindowTitle();
    // When reconnecting fails the station closes, and the timer stays switched off, so no later
    // tick runs.
    if (!link.NetworkReconnect()) {
        WriteSysLog(GetText(ClientEndsLinkLost), 1);
        MainWindow().CloseStation();
        return false;
    }
    // Only a successful reconnect switches the timer back on.
    setEnabled(true);
    return true;
}

void DeferredListWork()
{
    StationState& station = State();
    // Each flag is cleared after its redraw, so several changes between two ticks cost one redraw.
    if (station.UnackedListChanged) {
        MainWindow().RedrawEventList(AlarmList::Unacked);
        station.UnackedListChanged = false;
    }
    if (station.AckedListChanged) {
        MainWindow().RedrawEventList(AlarmList::Acked);
        station.AckedListChanged = false;
    }
    if (station.RenumberPending) {
        MainWindow().RenumberEventLists();
        station.RenumberPending = false;
    }
}

}  // namespace

Counters& Counts()
{
    // A single function-local instance, created on first use and shared by all callers.
    static Counters counters;
    return counters;
}

void Reset()
{
    Counts() = Counters();
}

void DayChange()
{
    const DateValue today = Clock::Now().DatePart();
    DateValue& lastChecked = Counts().LastCheckedDay;
    // On the same day nothing happens, so the purge runs at most once per day.
    if (lastChecked == today)
        return;
    PurgeDailyLogFiles();
    // The first check after start-up only records the day.
    if (!lastChecked.IsZero()) {
        const DateValue yesterday = today.AddDays(-1);
        // Yesterday runs from its midnight to one second before today's midnight.
        const DateValue lastSecond = today.AddSeconds(-1);
        if (Config().PrintLastDayUnackedAutomatically)
            MainWindow().PrintEventList(AlarmList::Unacked, yesterday, lastSecond);
        if (Config().PrintLastDayAckedAutomatically)
            MainWindow().PrintEventList(AlarmList::Acked, yesterday, lastSecond);
    }
    lastChecked = today;
}

}  // namespace Housekeeping

void Timer_Timer_Tick(int intervalMs, const TimerSwitch& setEnabled)
{
    using namespace Housekeeping;
    // Waits rely on this from the window's creation to the program's end.
    LowerWaitSeconds(intervalMs);
    const StationState& station = State();
    if (!station.MainWindowLoaded || station.ShuttingDown)
        return;
    if (station.IsNetworkClient && !ClientLinkTick(intervalMs, setEnabled))
        return;
    DeferredListWork();
}

void Timer_HTTP_Tick(int intervalMs)
{
    ServiceVirtualReceivers(intervalMs);
}

void Timer_KeepAlive_Tick()
{
    Housekeeping::DayChange();
}
