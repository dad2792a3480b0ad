#include "platform/Clock.h"

namespace {
std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source;
    return source;
}
}  // namespace

namespace Clock {

QDateTime NowDateTime()
{
    QDateTime now = Source() ? Source()() : QDateTime::currentDateTime();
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
