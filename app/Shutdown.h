#pragma once

#include "mainwindow/WindowCloseCalls.h"

class MainBox;
class StationTimers;

// The station's stop. Every stop is a close of the main window: its close event runs the close
// query and, unless the query refuses, the unload handler, which ends the program.
namespace Shutdown {

using WindowClose::UnloadMode;
using enum WindowClose::UnloadMode;

// Asks where a person may still refuse, then closes every port, dispatches the reset events
// still held and logs the stop reason. True when the close is refused: nothing has changed.
bool Form_QueryUnload(MainBox& window, int unloadMode);
// The shutdown proper, the debug view's source choices, a service's stop notice, the end.
void Form_Unload(MainBox& window, StationTimers& timers);
// Saves, closes and tells the clients, in a fixed order; nothing on the program's own close.
void CloseAndShutdownEverything(MainBox& window, StationTimers& timers);
// The program's end: every timer stopped and the event loop left.
void End(StationTimers& timers);

}  // namespace Shutdown
