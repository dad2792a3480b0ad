#pragma once

#include <QtGlobal>

// The HTTP housekeeping of one HTTP-timer tick: every port in port order, with the timer's
// interval (ms). A failing port ends its own step only.
void ServiceVirtualReceivers(qint32 intervalMs);
