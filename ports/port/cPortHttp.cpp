/*
 * Hands each HTTP tick to a copy of the registered poller, if any.
 */
#include "ports/port/PortHooks.h"
#include "ports/port/cPort.h"

void cPort::CyclicHTTPCleanup(qint32 TimerInterval)
{
    const PortHooks::HttpPoller poller = PortHooks::GetHttpPoller();
    if (poller)
        poller(*this, TimerInterval);
}
