#pragma once

// The platform layer's own state back to its start: the clock, waiting connection requests,
// the serial devices' settings file, and the settings files and folder listings read so far.
// It sits below the station's reset registry, which calls this first.
void ResetPlatformState();
