/*
 * Maps between a day and its daily file name: For formats the date, DayOf reads a date back from a
 * name, and AgeInDays subtracts the two date serials.
 */
#include "core/text/DailyFileName.h"

#include "platform/DateFormat.h"
#include "platform/ValueConversion.h"

namespace {
bool AllDigits(const QString& text)
{
    for (QChar character : text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}
}  // namespace

namespace DailyFileName {

QString For(const DateValue& day, const QString& extension)
{
    return FormatDate(day, QStringLiteral("YYYY-MM-DD")) + extension;
}

bool DayOf(const QString& fileName, const QString& extension, DateValue& day)
{
    const QString name = fileName.toUpper();
    // An empty extension takes the whole name; for "2024-01-05.log" with ".LOG", at is 10 and the
    // base is "2024-01-05".
    const qsizetype at = extension.isEmpty() ? name.size() : name.indexOf(extension.toUpper());
    if (at < 0)
        return false;
    const QString base = name.left(at);
    // Only the digit groups are checked; the characters at positions 5 and 8 may be anything, so
    // "2024x01y05" is accepted too.
    if (base.size() != 10)
        return false;
    const QString year = base.mid(0, 4);
    const QString month = base.mid(5, 2);
    const QString dayOfMonth = base.mid(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(dayOfMonth))
        return false;
    day = DateValue::DateSerial(year.toInt(), month.toInt(), dayOfMonth.toInt());
    return true;
}

qint32 AgeInDays(const DateValue& now, const DateValue& day)
{
    // The serial difference is in days, and CLng turns it into a whole number.
    return CLng(now.Serial() - day.Serial());
}

}  // namespace DailyFileName
