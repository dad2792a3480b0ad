#pragma once

#include <QtGlobal>

// The port and supervision timer of a server or stand-alone station: every tick opens and
// services the receiver ports and keeps the links alive; once a minute (once a second while
// alive tests are sped up) it supervises the ID codes, ends due service periods, acknowledges
// due reset events and writes the cyclic lines.
namespace PortTimer {

// The first tick comes this long after start-up enables the timer, every later one a second
// after the previous tick.
constexpr int FirstIntervalMs = 100;
constexpr int IntervalMs = 1000;

// The timer's own counters; all 0 at the program's start.
struct Counters {
    qint32 SupervisionElapsed = 0;    // ms
    qint32 AlarmLogCyclicCount = 0;   // supervision passes, minutes
    qint32 ClientSilenceElapsed = 0;  // ms
};

Counters& Counts();
// Back to the start, for tests.
void Reset();

// The cyclic alarm-log line, once per supervision pass.
void AlarmLogCyclicPass();
// Silent client stations of a server, every tick.
void ClientSilenceTick(qint32 intervalMs);

}  // namespace PortTimer

// One tick of the timer that ran with intervalMs (FirstIntervalMs, then IntervalMs). Returns
// the interval to run the timer with next, or 0 when it is to stay stopped: the station shuts
// down, or the program was ended because a quit was requested.
int Timer_Open_Tick(int intervalMs);
