#include "platform/Clock.h"

namespace {
std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source;
    return source;
}

// The local time of one second of UTC. Converting to local time looks at the system's time
// zone file every time; an offset only changes on a whole second, so the second's conversion
// is kept until the next second.
QDateTime LocalSecond(qint64 secondsSinceEpoch)
{
    thread_local qint64 cachedSecond = -1;
    thread_local QDateTime cached;
    if (secondsSinceEpoch != cachedSecond) {
        cached = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
        cachedSecond = secondsSinceEpoch;
    }
    return cached;
}
}  // namespace

namespace Clock {

QDateTime NowDateTime()
{
    if (!Source())
        return LocalSecond(QDateTime::currentSecsSinceEpoch());
    QDateTime now = Source()();
    const QTime time = now.time();
    now.setTime(QTime(time.hour(), time.minute(), time.second()));
    return now;
}

DateValue Now()
{
    return DateValue::FromDateTime(NowDateTime());
}

void SetSource(std::function<QDateTime()> source)
{
    Source() = std::move(source);
}

}  // namespace Clock
