#pragma once

#include <QString>

// The outside copier "QYCopy.exe" in the data folder passes the alarm log (or its spool) on
// to AlarmLogFileName. It is started without waiting for an earlier run to end.
namespace AlarmLogCopier {

constexpr int RepeatMs = 30000;

QString ProgramPath();

// Started with AlarmLogFileName as its one argument, never through a shell. False when it is
// missing or cannot be started; the station ignores that.
bool Start();

// The port timer's step, every tick with the tick's interval: while CreateLogFile is set,
// AlarmLogCopyCountdown is lowered and, at 0 or below, the copier starts and the countdown
// begins again at 30 s.
void Tick(int intervalMs);

}  // namespace AlarmLogCopier
