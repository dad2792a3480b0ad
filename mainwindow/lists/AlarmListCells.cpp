/*
 * Turns an alarm event into what an alarm-list cell shows: its status icon number, its text per
 * column kind, and a sort number for date and time columns. An unset date, meaning zero or
 * invalid, shows as empty text and sorts as the smallest qint64, before every real date. Sort
 * numbers split the date's serial value into whole days and seconds of the day, so they order as
 * the dates do without parsing formatted text.
 */
#include "mainwindow/lists/AlarmListCells.h"

#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/templates/AlarmFieldKeys.h"
#include "core/templates/AlarmTemplate.h"
#include "platform/DateFormat.h"

#include <cmath>
#include <limits>

namespace AlarmListCells {

namespace {
// A date no list can show (a hand-made record's NaN) is as good as none, and sorts as none.
bool IsUnset(const DateValue& date)
{
    return date.IsZero() || !date.IsValid();
}

// A list leaves an unset time empty where a template would show the zero date.
QString DateText(const DateValue& date, const QString& format)
{
    return IsUnset(date) ? QString() : FormatDate(date, format);
}

QString DateAndTime(const DateValue& date)
{
    if (IsUnset(date))
        return QString();
    return FormatDate(date, Config().AlarmDateFormat) + u' ' + FormatDate(date, Config().AlarmTimeFormat);
}
constexpr qint64 SecondsPerDay = 24 * 60 * 60;
constexpr qint64 UnsetDate = std::numeric_limits<qint64>::min();

struct DayAndSecond {
    qint64 day = 0;
    qint64 second = 0;
};

// Before the base date the whole part counts back while the fraction still counts forward.
DayAndSecond PartsOf(const DateValue& date)
{
    // The whole part is truncated toward zero, and the absolute fraction is rounded to seconds.
    // For example, 2.5 gives day 2 and second 43200, and -1.25 gives day -1 and second 21600.
    const double whole = std::trunc(date.Serial());
    DayAndSecond parts{qint64(whole), std::llround(std::abs(date.Serial() - whole) * double(SecondsPerDay))};
    // A fraction that rounds up to a full day carries into the next day; for example, 3.9999999
    // gives day 4 and second 0 rather than second 86400.
    if (parts.second >= SecondsPerDay) {
        parts.second -= SecondsPerDay;
        parts.day += 1;
    }
    return parts;
}

qint64 DayNumber(const DateValue& date)
{
    return IsUnset(date) ? UnsetDate : PartsOf(date).day;
}

qint64 SecondOfDay(const DateValue& date)
{
    return IsUnset(date) ? UnsetDate : PartsOf(date).second;
}

qint64 SecondNumber(const DateValue& date)
{
    if (IsUnset(date))
        return UnsetDate;
    const DayAndSecond parts = PartsOf(date);
    // For example, serial 2.5 gives 2 * 86400 + 43200 = 216000.
    return parts.day * SecondsPerDay + parts.second;
}
}  // namespace

int StatusIcon(int status, bool repeated)
{
    // The numbers match the images of AlarmListModel::IconImage: 4, 6, 9 and 10 are the repeated
    // forms, and any other status gets 0, which means no icon.
    switch (status) {
    case EventStatus::New: return repeated ? 4 : 1;
    case EventStatus::NewWithComment: return repeated ? 6 : 7;
    case EventStatus::WaitingForReset: return repeated ? 9 : 5;
    case EventStatus::WaitingForResetWithComment: return repeated ? 10 : 8;
    case EventStatus::ResetOrClosed: return 3;
    case EventStatus::Acknowledged: return 2;
    default: return 0;
    }
}

QString OwnText(const cAlarm& alarm)
{
    return Config().ViewStatusAsNumber ? QString::number(alarm.m_Status) : QString();
}

QString Padded(qint64 number)
{
    return QString::number(number).rightJustified(Config().WidthForNumber, u'0');
}

std::optional<qint64> SortNumber(const cAlarm& alarm, int field)
{
    using namespace AlarmFieldKeys;
    switch (field) {
    case Date: return DayNumber(alarm.m_TimeStamp);
    case Time: return SecondOfDay(alarm.m_TimeStamp);
    case AckDate: return DayNumber(alarm.m_AckedTime);
    case AckTime: return SecondOfDay(alarm.m_AckedTime);
    case ArrivedDate: return DayNumber(alarm.m_ArrivedTime);
    case ArrivedTime: return SecondOfDay(alarm.m_ArrivedTime);
    case DateTime: return SecondNumber(alarm.m_TimeStamp);
    case AckDateTime: return SecondNumber(alarm.m_AckedTime);
    default: return std::nullopt;
    }
}

bool IsDateOrTime(int field)
{
    using namespace AlarmFieldKeys;
    return field == Date || field == Time || field == AckDate || field == AckTime || field == ArrivedDate ||
           field == ArrivedTime || field == DateTime || field == AckDateTime;
}

QString CellText(const cAlarm& alarm, int field, qint64 position)
{
    using namespace AlarmFieldKeys;
    const QString& dateFormat = Config().AlarmDateFormat;
    const QString& timeFormat = Config().AlarmTimeFormat;
    switch (field) {
    case Date: return DateText(alarm.m_TimeStamp, dateFormat);
    case Time: return DateText(alarm.m_TimeStamp, timeFormat);
    case AckDate: return DateText(alarm.m_AckedTime, dateFormat);
    case AckTime: return DateText(alarm.m_AckedTime, timeFormat);
    case ArrivedDate: return DateText(alarm.m_ArrivedTime, dateFormat);
    case ArrivedTime: return DateText(alarm.m_ArrivedTime, timeFormat);
    case DateTime: return DateAndTime(alarm.m_TimeStamp);
    case AckDateTime: return DateAndTime(alarm.m_AckedTime);
    // The Number column counts rows from 1 by their current position, so it changes when rows
    // move.
    case Number: return Padded(position + 1);
    case AlarmId: return Padded(alarm.m_AlarmId);
    // The lists read no information files.
    case ObjectComments: case ObjectSpecificTypeCode: return QString();
    // Any other kind within the field range goes to the template's formatter with the list's own
    // date and time formats; a kind outside that range gives empty text.
    default: return field >= 0 && field < Count ? AlarmFieldValue(field, alarm, dateFormat, timeFormat) : QString();
    }
}

}  // namespace AlarmListCells
