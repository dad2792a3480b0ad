#pragma once

#include "platform/DateValue.h"

#include <QtGlobal>

// When an alive test of the given interval, started at from, runs out: the interval counts
// minutes, or seconds while alive tests are sped up.
DateValue AliveTestExpiry(const DateValue& from, qint32 interval);
