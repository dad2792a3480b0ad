/*
 * Builds the paths and lines of the per-event type and object logs under the data folder's
 * "LogFiles/" and appends to them. The type-log path uses the translation and the type code only
 * after OutsideName::Accept has passed both. The object-log path passes the translated object
 * through MakeSafeFileName. AppendTo resolves the path, creates its folders, and writes one line
 * only when that succeeds.
 */
#include "core/log/TypeAndObjectLogs.h"

#include "core/templates/EventTexts.h"
#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/dispatch/DispatchTexts.h"
#include "core/text/OutsideName.h"
#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace TypeAndObjectLogs {

namespace {

QString LogFolder()
{
    return State().DataFolder + QStringLiteral("LogFiles/");
}

// Codes from the wire may not leave the log folder.
bool AcceptName(const QString& name)
{
    return OutsideName::Accept(name, DispatchTexts::LogFileNameRefused);
}

void AppendTo(const QString& file, const QString& line)
{
    const QString path = PathResolver::Resolve(file);
    // mkpath also succeeds when the folders already exist. If they cannot be made, the line is
    // dropped without any message.
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
        AnsiTextFile::AppendLine(path, AnsiTextFile::OneLine(line));
}

}  // namespace

QString TypeLogLine(const cAlarm& alarm)
{
    const QStringList fields = {
        FormatDate(alarm.m_TimeStamp, QStringLiteral("YY-MM-DD")),
        FormatDate(alarm.m_TimeStamp, QStringLiteral("HH:NN:SS")),
        alarm.m_ProtocolType,
        alarm.m_TranslatedPrio,
        alarm.m_TranslatedIDCode,
        alarm.m_TranslatedTypeCode,
        alarm.m_AlarmCodeToStore,
    };
    return fields.join(u';');
}

std::optional<QString> TypeLogFile(const cAlarm& alarm, const DateValue& now)
{
    // Either refused name yields no file; LogFileNameRefused is the text handed to Accept for the
    // refusal.
    if (!AcceptName(alarm.m_TranslationFile) || !AcceptName(alarm.m_TypeCode))
        return std::nullopt;
    // The file name comes from the current time, not from the event's time stamp. Events of the
    // same translation and type within one second share one file.
    return LogFolder() + alarm.m_TranslationFile + u'/' + alarm.m_TypeCode + u'/' +
           FormatDate(now, QStringLiteral("YYYYMMDD_HHNNSS")) + QStringLiteral(".LOG");
}

QString ObjectLogFile(const cAlarm& alarm)
{
    return LogFolder() + QStringLiteral("Objects/") + MakeSafeFileName(alarm.m_TranslatedIDCode) +
           QStringLiteral(".LOG");
}

void WriteTypeLog(const cAlarm& alarm)
{
    if (const auto file = TypeLogFile(alarm, Clock::Now()))
        AppendTo(*file, TypeLogLine(alarm));
}

void WriteObjectLog(const cAlarm& alarm)
{
    // Builds the event's texts for this one call; the overload below lets a caller reuse texts it
    // already has.
    EventTexts texts(alarm);
    WriteObjectLog(alarm, texts);
}

void WriteObjectLog(const cAlarm& alarm, EventTexts& texts)
{
    const ConfigValues& config = Config();
    // The configured template and the date and time formats choose what the line contains.
    AppendTo(ObjectLogFile(alarm),
             texts.Of(config.ObjectLogFileFormat, config.ObjectLogFileDateFormat, config.ObjectLogFileTimeFormat));
}

}  // namespace TypeAndObjectLogs
