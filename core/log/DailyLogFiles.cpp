#include "core/log/DailyLogFiles.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/DailyFileName.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>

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
    constexpr QFile::Permissions Writable = QFile::WriteOwner | QFile::WriteUser;
    constexpr QFile::Permissions AnyWrite = Writable | QFile::WriteGroup | QFile::WriteOther;
    // One look at the file per line: this runs for every event.
    const QFileInfo before(path);
    QFile::Permissions permissions = before.permissions();
    if (before.exists())
        QFile::setPermissions(path, permissions | Writable);
    const bool written = AnsiTextFile::AppendLine(path, line);
    if (!before.exists()) {
        const QFileInfo created(path);
        if (!created.exists())
            return written;
        permissions = created.permissions();
    }
    QFile::setPermissions(path, permissions & ~AnyWrite);
    return written;
}

}  // namespace DailyLogFiles
