#pragma once

#include "app/TimerSwitch.h"

class SoundDevice;

// The alarm sound's state machine over SoundState (0 silent, 1 play once asked, 2 playing
// once, 3 repeat asked, 4 repeating) and SoundBusy. New alarms and the stop commands only set
// SoundState; these two carry out the rest.
namespace AlarmSound {

// The system timer's part: stops a device that should be silent, plays when asked, and
// notices a device that stopped without telling.
void Tick(SoundDevice& device, const TimerSwitch& setEnabled);
// The device reported the end of a play.
void Done(SoundDevice& device);

}  // namespace AlarmSound
