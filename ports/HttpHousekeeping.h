#pragma once

#include <QtGlobal>
#include <functional>

class cPort;

// The HTTP housekeeping of the receiver ports, every tick of the 50 ms timer. The virtual
// receivers fill in what one port does with the interval; until they do, nothing happens.
namespace HttpHousekeeping {

using PortCleanup = std::function<void(cPort& port, qint32 intervalMs)>;

// An empty function goes back to doing nothing.
void SetPortCleanup(PortCleanup cleanup);
// Every port in order, with the timer's interval.
void CyclicHTTPCleanup(qint32 intervalMs);

}  // namespace HttpHousekeeping
