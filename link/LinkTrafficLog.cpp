#include "link/LinkTrafficLog.h"

#include "core/settings/StationState.h"
#include "core/text/AnsiTextFile.h"
#include "link/LinkSettings.h"
#include "link/wire/StationLinkCommand.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

namespace LinkTrafficLog {

QString Line(int code, qsizetype payloadLength, int direction)
{
    const DateValue now = Clock::Now();
    const QString length = (QStringLiteral("00000") + QString::number(payloadLength)).right(5);
    return FormatDate(now, QStringLiteral("YY-MM-DD")) + u' ' + FormatDate(now, QStringLiteral("HH:NN:SS "))
           + u' ' + (direction == Received ? QStringLiteral("<-") : QStringLiteral("->")) + u' ' + length + u' '
           + CommandWord(code);
}

QString File()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("LogFiles/Traffic_")
                                 + FormatDate(Clock::Now(), QStringLiteral("YYYY-MM-DD")) + QStringLiteral(".LOG"));
}

}  // namespace LinkTrafficLog

void LogLinkTraffic(int code, qsizetype payloadLength, int direction)
{
    if (!LinkConfig().LogTraffic)
        return;
    AnsiTextFile::AppendLine(LinkTrafficLog::File(), LinkTrafficLog::Line(code, payloadLength, direction));
}
