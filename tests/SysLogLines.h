#pragma once

#include "core/log/DailyLogFiles.h"
#include "core/text/AnsiTextFile.h"
#include "platform/Clock.h"

#include <QStringList>

// The entries of a system-log file as "type;text", without date and time.
inline QStringList SysLogEntriesOf(const QString& path)
{
    QStringList lines;
    AnsiTextFile::ReadLines(path, lines);
    QStringList entries;
    for (const QString& line : lines)
        entries.append(line.section(u';', 0, 0) + u';' + line.section(u';', 3));
    return entries;
}

// The entries of today's system-log file of the station in this process.
inline QStringList SysLogEntries()
{
    return SysLogEntriesOf(DailyLogFiles::SysLogFile(Clock::Now()));
}
