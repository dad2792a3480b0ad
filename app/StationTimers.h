#pragma once

#include <QObject>

class MainBox;
class QTimer;
class SoundDevice;

// The five timers that drive the station's periodic work and the device the alarm sound plays
// on. They are children of the main window, which only shows what they do: each Timer_Timer
// tick also advances its debug console.
class StationTimers : public QObject {
public:
    static constexpr int KeepAliveIntervalMs = 60000;
    static constexpr int TimerIntervalMs = 100;
    static constexpr int HttpIntervalMs = 50;

    // Timer_Timer and Timer_HTTP run from here on: they tick through every wait of the start-up.
    explicit StationTimers(MainBox& window);

    // The port timer only where portTimer; the system timer when SystemTimerInterval is not 0.
    void Start(bool portTimer);
    // The port, keep-alive and system timers stop; the shutdown's last pumps run without them.
    void Stop();
    // Every timer stops: the program ends.
    void StopAll();
    // The alarm sound's device with AlarmSoundFile; a device that cannot play is logged.
    void OpenSoundDevice();
    void CloseSoundDevice();

    // The timers' and the sound device's events.
    void Timer_Open_Timer();
    void Timer_System_Timer();
    void Timer_Timer_Timer();
    void Timer_HTTP_Timer();
    void Timer_KeepAlive_Timer();
    void MMControl_Done();

private:
    QTimer* NewTimer(const char* name, int intervalMs, void (StationTimers::*tick)());

    MainBox& m_window;
    QTimer* Timer_Open;
    QTimer* Timer_System;
    QTimer* Timer_Timer;
    QTimer* Timer_HTTP;
    QTimer* Timer_KeepAlive;
    SoundDevice* MMControl;
};
