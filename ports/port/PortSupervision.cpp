#include "ports/port/PortSupervision.h"

#include "ports/port/PortRegistry.h"

#include "core/events/EventStoreSync.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/StationState.h"

void SupervisePorts(qint32 timerInterval)
{
    if (State().ShuttingDown)
        return;
    // A copy: the list never changes after start, but a port's step lets events run.
    const auto ports = PortData().Ports;
    for (const auto& port : ports) {
        if (port->Settings().Channel.m_ClosePortIfCorvaneIsLost && !Corvane().IsConnected())
            port->ClosePort();
        else
            port->OpenPort(timerInterval);
    }
}

void ClosePorts()
{
    // What the store holds is answered before the channels go: a receiver whose telegram was
    // stored must not send it again after the stop.
    SyncEventStore();
    const auto ports = PortData().Ports;
    for (const auto& port : ports)
        port->ClosePort();
}
