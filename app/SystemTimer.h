#pragma once

#include "app/TimerSwitch.h"

#include <QtGlobal>

class RelaySwitch;
class SoundDevice;

// The system timer (every SystemTimerInterval ms): the alarm sound, the relay, the watch of
// the translation files with the service orders, the delayed Corvane sending and the release
// of held reset events.
namespace SystemTimer {

struct Counters {
    // The sound device was told to play and has not reported the end yet.
    bool SoundBusy = false;
    // Ticks until the relay returns to rest; 0: at rest.
    qint32 RelayTicksLeft = 0;
    qint32 ReloadElapsed = 0;         // ms
    qint32 CorvaneResendElapsed = 0;  // ms
};

Counters& Counts();
// Back to the start, for tests.
void Reset();

}  // namespace SystemTimer

// One tick of the timer that ran with intervalMs.
void Timer_System_Tick(int intervalMs, SoundDevice& sound, RelaySwitch& relay, const TimerSwitch& setEnabled);
// The sound device's Done event.
void MMControl_Done(SoundDevice& sound);
