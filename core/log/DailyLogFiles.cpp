#include "core/log/DailyLogFiles.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/DailyFileName.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QFile>

namespace DailyLogFiles {

QString SysLogFolder()
{
    return State().DataFolder + (State().IsNetworkClient ? QStringLiteral("LogFiles_Client/")
                                                         : QStringLiteral("LogFiles/"));
}

QString AlarmFileFolder()
{
    return State().DataFolder + (State().IsNetworkClient ? QStringLiteral("AlarmFiles_Client/")
                                                         : QStringLiteral("AlarmFiles/"));
}

QString SysLogFile(const DateValue& day)
{
    return PathResolver::Resolve(SysLogFolder() + DailyFileName::For(day, QStringLiteral(".LOG")));
}

QString AlarmFile(const DateValue& day)
{
    return PathResolver::Resolve(AlarmFileFolder() + DailyFileName::For(day, QStringLiteral(".ALM")));
}

void MakeWritable(const QString& path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}

bool AppendReadOnly(const QString& path, const QString& line)
{
    MakeWritable(path);
    const bool written = AnsiTextFile::AppendLine(path, line);
    if (QFile::exists(path)) {
        QFile::setPermissions(path, QFile::permissions(path)
                                        & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                            | QFile::WriteOther));
    }
    return written;
}

}  // namespace DailyLogFiles
