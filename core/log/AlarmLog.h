#pragma once

#include <QString>

// Appends one line (CR LF, ANSI) to the alarm log while CreateLogFile is set, and asks the
// port timer to start the copier at its next tick. Errors are ignored.
void AppendAlarmLog(const QString& line);
