#include "platform/DateValue.h"

#include <cmath>

namespace {

constexpr qint64 SecondsPerDay = 86400;
// Far beyond any real date, yet small enough that day and second counts stay exact.
constexpr double MaxSerialDays = 1e9;
constexpr qint64 MaxMonths = 12 * 1000000LL;
// Days of one Gregorian 400-year cycle; shifting by whole cycles keeps weekdays and leap years.
constexpr qint64 DaysPer400Years = 146097;

const QDate& BaseDate()
{
    static const QDate base(1899, 12, 30);
    return base;
}

qint64 FloorDiv(qint64 value, qint64 divisor)
{
    qint64 quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

// The value as seconds on a straight time line from the base date, rounded to the
// nearest second. False for values that are no date at all (NaN, infinite, absurdly far).
bool ToLinearSeconds(double serial, qint64& seconds)
{
    if (!DateValue(serial).IsValid())
        return false;
    const double whole = std::trunc(serial);
    // Before the base date the whole part counts back but the fraction still forward.
    const qint64 timeOfDay = std::llround(std::fabs(serial - whole) * SecondsPerDay);
    seconds = static_cast<qint64>(whole) * SecondsPerDay + timeOfDay;
    return true;
}

// Beyond the range of dates the value saturates, so absurd arguments still give a date.
DateValue FromLinearSeconds(qint64 seconds)
{
    constexpr qint64 limit = qint64(MaxSerialDays) * SecondsPerDay;
    seconds = qBound(-limit, seconds, limit);
    const qint64 days = FloorDiv(seconds, SecondsPerDay);
    const double fraction = double(seconds - days * SecondsPerDay) / SecondsPerDay;
    return DateValue(days >= 0 ? double(days) + fraction : double(days) - fraction);
}

struct DayAndTime {
    QDate date;
    int secondOfDay = 0;
};

DayAndTime Split(double serial)
{
    qint64 seconds = 0;
    if (!ToLinearSeconds(serial, seconds))
        return {};
    const qint64 days = FloorDiv(seconds, SecondsPerDay);
    return {BaseDate().addDays(days), int(seconds - days * SecondsPerDay)};
}

int WindowedYear(int year)
{
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    return year;
}

}  // namespace

bool DateValue::IsValid() const
{
    return std::isfinite(m_serial) && std::fabs(m_serial) <= MaxSerialDays;
}

DateValue DateValue::FromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return DateValue();
    // The wall-clock fields as they stand: no conversion through UTC, so daylight saving
    // never shifts a value.
    const qint64 days = BaseDate().daysTo(dateTime.date());
    const qint64 secondOfDay = dateTime.time().msecsSinceStartOfDay() / 1000;
    return FromLinearSeconds(days * SecondsPerDay + secondOfDay);
}

QDateTime DateValue::ToDateTime() const
{
    const DayAndTime parts = Split(m_serial);
    if (!parts.date.isValid())
        return QDateTime();
    return QDateTime(parts.date, QTime::fromMSecsSinceStartOfDay(parts.secondOfDay * 1000));
}

DateValue DateValue::DateSerial(int year, int month, int day)
{
    qint64 months = qint64(WindowedYear(year)) * 12 + (qint64(month) - 1);
    months = qBound(-MaxMonths, months, MaxMonths);
    qint64 normalizedYear = FloorDiv(months, 12);
    const int normalizedMonth = int(months - normalizedYear * 12) + 1;
    // QDate has no year 0; whole 400-year cycles move such years into its range.
    qint64 cycleDays = 0;
    if (normalizedYear < 1) {
        const qint64 cycles = (1 - normalizedYear + 399) / 400;
        normalizedYear += cycles * 400;
        cycleDays = cycles * DaysPer400Years;
    }
    const QDate first(int(normalizedYear), normalizedMonth, 1);
    const qint64 days = BaseDate().daysTo(first) - cycleDays + (qint64(day) - 1);
    return FromLinearSeconds(days * SecondsPerDay);
}

DateValue DateValue::TimeSerial(int hour, int minute, int second)
{
    return FromLinearSeconds(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

int DateValue::Year() const
{
    return Split(m_serial).date.year();
}

int DateValue::Month() const
{
    return Split(m_serial).date.month();
}

int DateValue::Day() const
{
    return Split(m_serial).date.day();
}

int DateValue::Hour() const
{
    return Split(m_serial).secondOfDay / 3600;
}

int DateValue::Minute() const
{
    return Split(m_serial).secondOfDay / 60 % 60;
}

int DateValue::Second() const
{
    return Split(m_serial).secondOfDay % 60;
}

std::pair<QDate, QTime> DateValue::CalendarParts() const
{
    const DayAndTime parts = Split(m_serial);
    return {parts.date, QTime::fromMSecsSinceStartOfDay(parts.secondOfDay * 1000)};
}

int DateValue::Weekday() const
{
    const QDate date = Split(m_serial).date;
    if (!date.isValid())
        return 0;
    // QDate counts Monday = 1 ... Sunday = 7.
    return date.dayOfWeek() % 7 + 1;
}

DateValue DateValue::DatePart() const
{
    qint64 seconds = 0;
    if (!ToLinearSeconds(m_serial, seconds))
        return DateValue();
    return FromLinearSeconds(FloorDiv(seconds, SecondsPerDay) * SecondsPerDay);
}

DateValue DateValue::TimePart() const
{
    qint64 seconds = 0;
    if (!ToLinearSeconds(m_serial, seconds))
        return DateValue();
    return FromLinearSeconds(seconds - FloorDiv(seconds, SecondsPerDay) * SecondsPerDay);
}

DateValue DateValue::AddDays(double days) const
{
    return AddSeconds(days * SecondsPerDay);
}

DateValue DateValue::AddSeconds(double seconds) const
{
    qint64 start = 0;
    const double limit = MaxSerialDays * SecondsPerDay;
    if (!ToLinearSeconds(m_serial, start) || !std::isfinite(seconds) || std::fabs(seconds) > limit)
        return DateValue(m_serial + seconds / SecondsPerDay);
    return FromLinearSeconds(start + std::llround(seconds));
}
