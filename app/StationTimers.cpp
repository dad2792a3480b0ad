/*
 * Creates the station's five QTimers and the alarm sound device as children of this object, and
 * connects each timeout to a member that hands the work to a free tick function. Timer_Timer and
 * Timer_HTTP start in the constructor. Start and Stop switch the port, keep-alive and system
 * timers, and StopAll stops all five. Several handlers stop their own timer around the tick and
 * restart it afterwards, so a stopped timer cannot fire again while its tick is still pumping
 * window messages.
 */
#include "app/StationTimers.h"

#include "app/HousekeepingTimers.h"
#include "app/PortTimer.h"
#include "app/RelayOutput.h"
#include "app/SystemTimer.h"
#include "core/forwarding/RelayLine.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "mainwindow/MainBox.h"
#include "platform/SoundDevice.h"

#include <QTimer>

// Parenting to the window means the window deletes this object, and with it every timer and the
// sound device.
StationTimers::StationTimers(MainBox& window) : QObject(&window), m_window(window)
{
    Timer_Open = NewTimer("Timer_Open", PortTimer::FirstIntervalMs, &StationTimers::Timer_Open_Timer);
    // Created with interval 0 and left stopped; Start gives it the configured interval.
    Timer_System = NewTimer("Timer_System", 0, &StationTimers::Timer_System_Timer);
    Timer_KeepAlive = NewTimer("Timer_KeepAlive", KeepAliveIntervalMs, &StationTimers::Timer_KeepAlive_Timer);
    Timer_Timer = NewTimer("Timer_Timer", TimerIntervalMs, &StationTimers::Timer_Timer_Timer);
    Timer_Timer->start();
    Timer_HTTP = NewTimer("Timer_HTTP", HttpIntervalMs, &StationTimers::Timer_HTTP_Timer);
    Timer_HTTP->start();
    MMControl = new SoundDevice(this);
    MMControl->setObjectName("MMControl");
    connect(MMControl, &SoundDevice::Done, this, &StationTimers::MMControl_Done);
}

// Each timer is created stopped and owned by this object; only the constructor and Start start any
// of them.
QTimer* StationTimers::NewTimer(const char* name, int intervalMs, void (StationTimers::*tick)())
{
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, tick);
    return timer;
}

void StationTimers::Start(bool portTimer)
{
    if (portTimer)
        Timer_Open->start();
    else
        Timer_Open->stop();
    Timer_KeepAlive->start();
    // An interval of 0 leaves the timer off.
    Timer_System->setInterval(Config().SystemTimerInterval);
    // A running QTimer with interval 0 fires on every pass of the event loop, so 0 is treated as
    // off.
    if (Config().SystemTimerInterval > 0)
        Timer_System->start();
    else
        Timer_System->stop();
}

void StationTimers::Stop()
{
    Timer_Open->stop();
    Timer_KeepAlive->stop();
    Timer_System->stop();
}

void StationTimers::StopAll()
{
    for (QTimer* timer : {Timer_Open, Timer_System, Timer_Timer, Timer_HTTP, Timer_KeepAlive})
        timer->stop();
}

void StationTimers::OpenSoundDevice()
{
    MMControl->SetDeviceType(QStringLiteral("WaveAudio"));
    MMControl->SetFileName(Config().AlarmSoundFile);
    MMControl->Command(QStringLiteral("Open"));
    // A non-zero device error is logged at level 3 with the device's message and the sound file's
    // path, and the device stays as it is.
    if (MMControl->Error() != 0)
        WriteSysLog(GetText(5152) + QStringLiteral(" ") + MMControl->ErrorMessage() + QStringLiteral(" (") +
                        Config().AlarmSoundFile + u')',
                    3);
}


void StationTimers::CloseSoundDevice()
{
    MMControl->Command(QStringLiteral("Close"));
}

void StationTimers::Timer_Open_Timer()
{
    // The first tick ran with the start interval; the tick names the next one.
    const int ranWith = Timer_Open->interval();
    Timer_Open->stop();
    // The tick gets the interval this run used and returns the next one: if it returns 5000, the
    // timer restarts at 5000 ms, and 0 or less leaves it stopped.
    const int next = Timer_Open_Tick(ranWith);
    if (next > 0)
        Timer_Open->start(next);
}

void StationTimers::Timer_System_Timer()
{
    // The relay wrapper is built anew on each tick around the current relay port.
    CommPortRelaySwitch relay(Relay().MSComm_Relay);
    const int interval = Timer_System->interval();
    // The switch uses the interval captured before the tick, so a timer with interval 0 is stopped
    // even when the tick asks for it to run.
    Timer_System_Tick(interval, *MMControl, relay, [this, interval](bool enabled) {
        // Interval 0 means stopped.
        if (enabled && interval > 0)
            Timer_System->start();
        else
            Timer_System->stop();
    });
}

void StationTimers::MMControl_Done()
{
    ::MMControl_Done(*MMControl);
}

void StationTimers::Timer_Timer_Timer()
{
    // The fixed 100 ms constant is passed as the elapsed time, not the timer's current interval.
    Timer_Timer_Tick(TimerIntervalMs, [this](bool enabled) {
        if (enabled)
            Timer_Timer->start();
        else
            Timer_Timer->stop();
    });
    // The console advances after the tick, even when the tick has just stopped the timer.
    m_window.DebugConsoleTick(TimerIntervalMs);
}

void StationTimers::Timer_HTTP_Timer()
{
    Timer_HTTP_Tick(HttpIntervalMs);
}

void StationTimers::Timer_KeepAlive_Timer()
{
    // Restarting after the tick counts the next 60 s from when the tick ends, so a long tick does
    // not shorten the following gap.
    Timer_KeepAlive->stop();
    Timer_KeepAlive_Tick();
    Timer_KeepAlive->start();
}
