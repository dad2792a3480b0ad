/*
 * Builds the header placed above the operator's new log entry. It is one CR LF-terminated line of
 * time and signature, plus a second line with the event's type code when there is an event.
 */
#include "dialogs/CommentEntryHeader.h"

#include "core/events/cAlarm.h"
#include "core/text/LanguageTexts.h"
#include "platform/DateFormat.h"

namespace {

constexpr qint32 LaterAdditionText = 1054;

}  // namespace

// With an event from the unacknowledged list the header is "<date> <time> <signature> (<event
// date> <event time>)\r\n<type code>\r\n". From another list, " (" + the later-addition text + ")
// " stands between the time and the signature.
QString CommentEntryHeader(const DateValue& now, const QString& signature, const cAlarm* alarm, bool fromUnacked)
{
    const QString shortDate = QStringLiteral("Short Date");
    const QString longTime = QStringLiteral("Long Time");
    QString eventPart;
    if (alarm) {
        eventPart = QStringLiteral(" (") + FormatDate(alarm->m_TimeStamp, shortDate) + u' ' +
                    FormatDate(alarm->m_TimeStamp, longTime) + QStringLiteral(")\r\n<") + alarm->m_TranslatedTypeCode +
                    u'>';
    }
    const QString when = FormatDate(now, shortDate) + u' ' + FormatDate(now, longTime);
    if (fromUnacked)
        return when + u' ' + signature + eventPart + QStringLiteral("\r\n");
    return when + QStringLiteral(" (") + GetText(LaterAdditionText) + QStringLiteral(") ") + signature + eventPart +
           QStringLiteral("\r\n");
}
