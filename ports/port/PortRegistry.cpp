/*
 * Holds the one PortState in a function-local static, reached through PortData. At static
 * initialization it registers the state's reset and installs the control-event handler. Lookups
 * walk the ports in creation order.
 */
#include "ports/port/PortRegistry.h"
#include "core/settings/StationReset.h"

#include "ports/port/PortChannels.h"
#include "ports/port/PortEventHandler.h"

namespace {
PortState& PortStateInstance()
{
    static PortState state;
    return state;
}
}  // namespace

PortState& PortData()
{
    return PortStateInstance();
}

void ResetPortData()
{
    PortStateInstance() = PortState();
}

std::shared_ptr<cPort> FindPortByCommIndex(qint16 index, qint16 portType)
{
    for (const std::shared_ptr<cPort>& port : PortStateInstance().Ports) {
        // A port matches only on both its type and its control index, because the indices restart
        // at 0 for each type.
        if (port->Settings().Channel.m_PortType == portType && port->m_CommObjectIndex == index)
            return port;
    }
    return nullptr;
}

namespace {

const StateResetRegistration resetPortDataRegistration(&ResetPortData);

// The controls' events reach the ports from the start, whoever makes the ports.
const bool eventsInstalled = [] {
    // Static, so the installed pointer outlives this initializer.
    static PortEventHandler handler(&FindPortByCommIndex);
    InstallPortChannelEvents(&handler);
    return true;
}();

}  // namespace
