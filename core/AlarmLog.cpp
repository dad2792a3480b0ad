/*
 * Appends a line to the alarm log file when CreateLogFile is set, then zeroes the station's copy
 * countdown.
 */
#include "AlarmLog.h"

#include "AlarmLogTarget.h"
#include "AnsiTextFile.h"
#include "ConfigValues.h"
#include "StationState.h"

void AppendAlarmLog(const QString& line)
{
    if (!Config().CreateLogFile)
        return;
    AnsiTextFile::AppendLine(AlarmLogTarget::Path(Config().AlarmLogFileName), AnsiTextFile::OneLine(line));
    State().AlarmLogCopyCountdown = 0;
}
