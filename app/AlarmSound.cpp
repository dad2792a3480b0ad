/*
 * Runs the alarm sound from the shared SoundState and the system timer's SoundBusy flag. Tick
 * stops a busy device once the state went silent, starts a play for the asked states (1 becomes 2,
 * 3 becomes 4) and clears SoundBusy when a play ended without notice. Done, at a reported end,
 * turns 2 silent and a repeat that no longer plays back into 3, so the next Tick replays it.
 */
#include "app/AlarmSound.h"

#include "app/SystemTimer.h"

#include "core/settings/StationState.h"
#include "platform/SoundDevice.h"

namespace AlarmSound {

using namespace SoundStates;

void Tick(SoundDevice& device, const TimerSwitch& setEnabled)
{
    qint16& state = State().SoundState;
    bool& busy = SystemTimer::Counts().SoundBusy;
    if (state == Silent && busy) {
        // The timer is switched off around each group of device commands, so no tick starts while
        // they run.
        setEnabled(false);
        device.Command(QStringLiteral("Stop"));
        busy = false;
        setEnabled(true);
    }
    if (state != PlayOnceAsked && state != RepeatAsked && state != Repeating)
        return;
    if (busy) {
        // Ended without a notification: the next tick plays again.
        if (device.Mode() != SoundDevice::mciModePlay)
            busy = false;
        return;
    }
    busy = true;
    setEnabled(false);
    device.Command(QStringLiteral("Prev"));
    // Notification on and no wait: Play returns at once, and the end of play reaches Done.
    device.SetNotify(true);
    device.SetWait(false);
    device.Command(QStringLiteral("Play"));
    setEnabled(true);
    if (state == PlayOnceAsked)
        state = PlayingOnce;
    else if (state == RepeatAsked)
        state = Repeating;
}

void Done(SoundDevice& device)
{
    qint16& state = State().SoundState;
    if (state == PlayingOnce)
        state = Silent;
    if (state == Repeating && device.Mode() != SoundDevice::mciModePlay)
        state = RepeatAsked;
    SystemTimer::Counts().SoundBusy = false;
}

}  // namespace AlarmSound
