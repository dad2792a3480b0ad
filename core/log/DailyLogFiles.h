#pragma once

#include "platform/DateValue.h"

#include <QString>

// Where the daily system-log and alarm files lie, and how they are written: a client
// station keeps its own "_Client" folders; between writes a daily file has no write bits,
// so other programs reading or copying it cannot change it.
namespace DailyLogFiles {

QString SysLogFolder();
QString AlarmFileFolder();
// A day's file as named, and as found on disk without regard to case.
QString SysLogPath(const DateValue& day);
QString AlarmFilePath(const DateValue& day);
QString SysLogFile(const DateValue& day);
QString AlarmFile(const DateValue& day);

// The line and CR LF appended (the file is created when missing); the file is held open for
// the next line and has no write bits on disk. The path is resolved when the file is opened.
bool AppendReadOnly(const QString& path, const QString& line);

// Write bits on, so the file can be written or deleted.
void MakeWritable(const QString& path);

}  // namespace DailyLogFiles
