#pragma once

#include "app/TimerSwitch.h"

#include "platform/DateValue.h"

#include <QElapsedTimer>
#include <QtGlobal>

// The main window's small timers: Timer_Timer (100 ms: the wait countdown, the client's
// keep-alive and lost link, deferred list redraws), Timer_HTTP
// (50 ms: the ports' HTTP housekeeping) and Timer_KeepAlive (60 s: the day change).
namespace Housekeeping {

struct Counters {
    qint32 ClientKeepAliveElapsed = 0;  // ms
    // Since the last keep-alive, by the clock: a busy client's ticks come late.
    QElapsedTimer SinceKeepAlive;
    // The day of the last day-change check; zero before the first.
    DateValue LastCheckedDay;
};

Counters& Counts();
// Back to the start, for tests.
void Reset();


// Timer_KeepAlive's work: on a new day the old log and alarm files are purged and, after a
// real change of day, yesterday's lists are printed when so configured.
void DayChange();

}  // namespace Housekeeping

// One tick of Timer_Timer that ran with intervalMs; setEnabled switches that timer.
void Timer_Timer_Tick(int intervalMs, const TimerSwitch& setEnabled);
void Timer_HTTP_Tick(int intervalMs);
void Timer_KeepAlive_Tick();
