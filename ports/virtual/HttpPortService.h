#pragma once

#include <QtGlobal>

#include <functional>

class cPort;

// Makes the virtual receivers' polling the HTTP step of every port: each port gets its own
// poller at its first step, which does nothing for a port of another kind.
void RegisterVirtualReceiverPolling();

// The HTTP housekeeping of one HTTP-timer tick: every port in port order, with the timer's
// interval (ms). A failing port ends its own step only; its failure is logged once until a
// step of that port succeeds again.
void ServiceVirtualReceivers(qint32 intervalMs);

// The same with another duty per port in place of the housekeeping (for tests).
using HttpPortDuty = std::function<void(cPort& port, qint32 intervalMs)>;
void ServiceVirtualReceivers(qint32 intervalMs, const HttpPortDuty& duty);
