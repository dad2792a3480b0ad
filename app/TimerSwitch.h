#pragma once

#include <functional>

// Stops (false) or starts (true) the timer whose tick is running; a tick that gives commands
// which may pump window messages switches its own timer off around them.
using TimerSwitch = std::function<void(bool enabled)>;
