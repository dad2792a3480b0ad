#pragma once

class MainBox;

// The station's stop. Every stop is a close of the main window: its close event runs the close
// query and, unless the query refuses, the unload handler, which ends the program.
namespace Shutdown {

// Why the main window closes, as the close query is told.
enum UnloadMode : int {
    FormControlMenu = 0,  // the window's close box
    FormCode = 1,         // a close from code: the Exit command, the service's stop request
    AppWindows = 2,       // the system shuts down or the user logs off
};

// Asks where a person may still refuse, then closes every port, dispatches the reset events
// still held and logs the stop reason. True when the close is refused: nothing has changed.
bool Form_QueryUnload(MainBox& window, int unloadMode);
// The shutdown proper, the debug view's source choices, a service's stop notice, the end.
void Form_Unload(MainBox& window);
// Saves, closes and tells the clients, in a fixed order; nothing on the program's own close.
void CloseAndShutdownEverything(MainBox& window);

}  // namespace Shutdown
