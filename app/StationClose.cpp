/*
 * Forwards the window's three close calls to Shutdown, with the window and timers it holds.
 */
#include "app/StationClose.h"

#include "app/Shutdown.h"

bool StationClose::QueryUnload(int unloadMode)
{
    return Shutdown::Form_QueryUnload(m_window, unloadMode);
}

void StationClose::Unload()
{
    Shutdown::Form_Unload(m_window, m_timers);
}

void StationClose::End()
{
    Shutdown::End(m_timers);
}
