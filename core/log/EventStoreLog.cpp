/*
 * Builds each line as the language text, a blank and the detail; Problem makes the detail "path
 * (reason)", e.g. "/a.evt (full)".
 */
#include "core/log/EventStoreLog.h"

#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"

namespace EventStoreLog {

void Write(Text text, const QString& detail, qint16 type)
{
    WriteSysLog(GetText(text) + u' ' + detail, type);
}

QString Problem(const QString& path, const QString& reason)
{
    return path + QStringLiteral(" (") + reason + u')';
}

}  // namespace EventStoreLog
