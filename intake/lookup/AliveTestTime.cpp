/*
 * An interval of 5 ends 300 seconds after from, or 5 seconds while alive tests are sped up.
 */
#include "intake/lookup/AliveTestTime.h"

#include "core/settings/StationState.h"

DateValue AliveTestExpiry(const DateValue& from, qint32 interval)
{
    const double unitSeconds = State().SpeedUpAliveTest ? 1.0 : 60.0;
    return from.AddSeconds(double(interval) * unitSeconds);
}
