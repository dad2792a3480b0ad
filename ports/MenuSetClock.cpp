/*
 * Walks a copy of the port list and asks each port whose channel format is GoogolT1 to set its
 * clock.
 */
#include "ports/MenuSetClock.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortRegistry.h"

void Menu_SetClock()
{
    const auto ports = PortData().Ports;
    for (const auto& port : ports) {
        if (port->Settings().Channel.m_MessageFormat == MessageFormat::GoogolT1)
            port->SetClockInGoogolT1();
    }
}
