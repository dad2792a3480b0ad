#include "ports/HttpHousekeeping.h"

#include "ports/PortRegistry.h"

namespace HttpHousekeeping {

namespace {
// Wiring made once when the program is put together, not station state: a reset of the
// station leaves it in place.
PortCleanup& Cleanup()
{
    static PortCleanup cleanup;
    return cleanup;
}
}  // namespace

void SetPortCleanup(PortCleanup cleanup)
{
    Cleanup() = std::move(cleanup);
}

void CyclicHTTPCleanup(qint32 intervalMs)
{
    if (!Cleanup())
        return;
    // A copy: the walk must not trip over a port list that changes under it.
    const auto ports = PortData().Ports;
    for (const std::shared_ptr<cPort>& port : ports)
        Cleanup()(*port, intervalMs);
}

}  // namespace HttpHousekeeping
