/*
 * Keeps the system timer's counters in one function-local static and runs each tick's work in a
 * fixed order: sound, relay, translation watch, Corvane resend, and held reset events.
 */
#include "app/SystemTimer.h"

#include "app/AlarmSound.h"
#include "app/CorvaneResend.h"
#include "app/RelayOutput.h"
#include "app/TranslationWatch.h"

#include "core/settings/StationReset.h"
#include "intake/reset/HeldResetEvents.h"

namespace SystemTimer {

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
// The registration at static initialisation lets the registered resets set these counters back to
// their defaults.
const StateResetRegistration resetRegistration(&Reset);
}  // namespace

}  // namespace SystemTimer

void Timer_System_Tick(int intervalMs, SoundDevice& sound, RelaySwitch& relay, const TimerSwitch& setEnabled)
{
    AlarmSound::Tick(sound, setEnabled);
    RelayOutput::Tick(relay, intervalMs);
    TranslationWatch::Tick(intervalMs);
    CorvaneResend::Tick(intervalMs);
    HeldResetEvents::ReleaseDue();
}

void MMControl_Done(SoundDevice& sound)
{
    AlarmSound::Done(sound);
}
