#pragma once

#include <QtGlobal>

// The reconnect window's once-a-second tick: the label blinks, and an automatic attempt
// falls due every interval, counted from the window's opening or the last automatic attempt.
class ReconnectSchedule {
public:
    static constexpr qint32 TickMs = 1000;

    explicit ReconnectSchedule(qint32 intervalMs) : m_interval(intervalMs) {}

    // True when an automatic attempt is due; the count then starts again.
    bool Tick();
    // True: white on red; false: the button colours.
    bool Alarmed() const { return m_blink; }

private:
    qint32 m_interval;
    qint64 m_elapsed = 0;
    bool m_blink = false;
};
