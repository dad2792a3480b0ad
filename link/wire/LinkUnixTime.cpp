#include "link/wire/LinkUnixTime.h"

#include <cmath>

namespace {
// 1970-01-01 as a date value.
constexpr double UnixEpoch = 25569.0;
}  // namespace

qint64 DateToUnixTime(const DateValue& value)
{
    if (value.IsZero())
        return 0;
    // On the serial itself: wall time, daylight saving ignored.
    return std::llround((value.Serial() - UnixEpoch) * 86400.0) - 3600;
}

DateValue UnixTimeToDate(qint32 seconds)
{
    if (seconds == 0 || seconds == -1)
        return DateValue();
    const qint32 days = seconds / 86400;
    const qint32 rest = seconds % 86400;
    return DateValue(UnixEpoch + days).AddSeconds(rest);
}
