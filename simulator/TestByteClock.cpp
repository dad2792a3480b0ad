/*
 * Counts timer time toward the 2000 ms test byte. The count stops growing rather than overflow
 * qint32, and it restarts at 0 at each period, even in modes that send nothing.
 */
#include "TestByteClock.h"

#include "SimulatorMode.h"

#include <limits>

bool TestByteClock::Tick(int intervalMs, bool testMessageTicked, int mode)
{
    if (m_elapsedMs <= std::numeric_limits<qint32>::max() - intervalMs)
        m_elapsedMs += intervalMs;
    if (!testMessageTicked || m_elapsedMs < PeriodMs)
        return false;
    m_elapsedMs = 0;
    return mode == ModeKdm600 || mode == ModeGoogolT1 || mode == ModeRsm02;
}
