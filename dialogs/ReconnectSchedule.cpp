/*
 * Toggles the blink each tick and reports when a full interval has elapsed.
 */
#include "dialogs/ReconnectSchedule.h"

bool ReconnectSchedule::Tick()
{
    m_blink = !m_blink;
    m_elapsed += TickMs;
    if (m_elapsed < m_interval)
        return false;
    m_elapsed = 0;
    return true;
}
