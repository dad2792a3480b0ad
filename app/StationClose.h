#pragma once

#include "mainwindow/WindowCloseCalls.h"

class MainBox;
class StationTimers;

// The main window's close as the station's stop: the close query, the shutdown, the end.
class StationClose : public WindowCloseCalls {
public:
    StationClose(MainBox& window, StationTimers& timers) : m_window(window), m_timers(timers) {}

    bool QueryUnload(int unloadMode) override;
    void Unload() override;
    void End() override;

private:
    MainBox& m_window;
    StationTimers& m_timers;
};
