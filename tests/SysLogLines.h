#pragma once

#include "core/log/DailyLogFiles.h"
#include "core/text/AnsiTextFile.h"
#include "platform/Clock.h"

#include <QStringList>

// The entries of today's system-log file as "type;text", without date and time.
inline QStringList SysLogEntries()
{
    QStringList lines;
    AnsiTextFile::ReadLines(DailyLogFiles::SysLogFile(Clock::Now()), lines);
    QStringList entries;
    for (const QString& line : lines)
        entries.append(line.section(u';', 0, 0) + u';' + line.section(u';', 3));
    return entries;
}
