/*
 * Writes an alarm-log line to the file AlarmLogTarget picks, then zeroes the copier countdown so
 * AlarmLogCopier::Tick starts the copier at its next tick.
 */
#include "core/log/AlarmLog.h"

#include "core/log/AlarmLogTarget.h"
#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"

void AppendAlarmLog(const QString& line)
{
    if (!Config().CreateLogFile)
        return;
    AnsiTextFile::AppendLine(AlarmLogTarget::Path(Config().AlarmLogFileName), AnsiTextFile::OneLine(line));
    State().AlarmLogCopyCountdown = 0;
}
