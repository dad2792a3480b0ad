#include "SysLogLine.h"

#include "AnsiTextFile.h"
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

QString Format(qint16 type, const DateValue& now, const QString& text)
{
    // The blank after the seconds is part of the file format that readers of the files expect.
    return QString::number(type) + QLatin1Char(';') + DateText(now) + QLatin1Char(';') + TimeText(now)
           + QStringLiteral(" ;") + AnsiTextFile::OneLine(text);
}

}  // namespace SysLogLine
