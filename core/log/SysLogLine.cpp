#include "core/log/SysLogLine.h"

#include "platform/DateFormat.h"

namespace SysLogLine {

QString DateText(const DateValue& now)
{
    return FormatDate(now, QStringLiteral("YY-MM-DD"));
}

QString TimeText(const DateValue& now)
{
    return FormatDate(now, QStringLiteral("HH:NN:SS"));
}

QString Format(qint16 type, const QString& dateText, const QString& timeText, const QString& oneLineText)
{
    // The blank after the seconds is part of the file format that readers of the files expect.
    return QString::number(type) + QLatin1Char(';') + dateText + QLatin1Char(';') + timeText + QStringLiteral(" ;")
           + oneLineText;
}

}  // namespace SysLogLine
