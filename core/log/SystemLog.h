#pragma once

#include <QString>
#include <QtGlobal>

// Entry types: 0 separator, 1 fault that ends the program or cuts the station off,
// 2 report of state, 3 single failed action, 5 alarm-file line of a new event.
// Types other than 5 go to the day's system-log file and the system-log list; type 5 only
// to the day's alarm file. A line that cannot be written is lost without notice.
void WriteSysLog(const QString& text, qint16 type);

// Refills the system-log list from today's system-log file, unwrapped; nothing happens when
// the file does not exist.
void LoadSysLogFile();

// Deletes the files folder + "YYYY-MM-DD" + extension older than LogFileSavePeriod days and
// logs each; a negative period keeps every file. The folder ends in "/".
void PurgeOldDatedFiles(const QString& folder, const QString& extension);
// The day-change housekeeping: both daily folders of this station.
void PurgeDailyLogFiles();
