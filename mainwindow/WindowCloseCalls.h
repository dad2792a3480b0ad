#pragma once

namespace WindowClose {
// Why the main window closes, as the close query is told.
enum UnloadMode : int {
    FormControlMenu = 0,  // the window's close box
    FormCode = 1,         // a close from code: the Exit command, the service's stop request
    AppWindows = 2,       // the system shuts down or the user logs off
};
}  // namespace WindowClose

// What the station does when its main window closes; the start-up installs it. Without it the
// window closes as any window does.
class WindowCloseCalls {
public:
    virtual ~WindowCloseCalls() = default;
    // True when the close is refused: nothing has changed.
    virtual bool QueryUnload(int unloadMode) = 0;
    // The close was accepted: the station shuts down.
    virtual void Unload() = 0;
    // After the shutdown only the program's end is left.
    virtual void End() = 0;
};
