/*
 * Runs each port's CyclicHTTPCleanup with the timer interval over a copy of the port list,
 * swallowing standard exceptions per port.
 */
#include "ports/HttpPortService.h"

#include "ports/PortRegistry.h"
#include "ports/cPort.h"

#include <exception>

void ServiceVirtualReceivers(qint32 intervalMs)
{
    const auto ports = PortData().Ports;
    for (const auto& port : ports) {
        try {
            port->CyclicHTTPCleanup(intervalMs);
        } catch (const std::exception&) {
        }
    }
}
