#include "core/log/DailyLogFiles.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/DailyFileName.h"
#include "core/settings/StationState.h"
#include "core/settings/StationReset.h"
#include "platform/FileStamp.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace {

// A day's file stays open between its lines, read-only on disk: making it writable, opening
// it and making it read-only again for every line was most of what an event cost.
struct OpenDailyFile {
    // The path as asked for and as found: the resolver stats, so it is asked only on opening.
    QString wanted;
    QString path;
    FileStamp stamp;
    std::unique_ptr<QFile> file;
};

// Folder -> the file its lines go to now.
std::map<QString, OpenDailyFile>& OpenFiles()
{
    static std::map<QString, OpenDailyFile> files;
    return files;
}

const StateResetRegistration openDailyFilesReset([] { OpenFiles().clear(); });

bool SameFile(const FileStamp& a, const FileStamp& b)
{
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

bool Open(OpenDailyFile& open, const QString& path)
{
    constexpr QFile::Permissions Writable = QFile::WriteOwner | QFile::WriteUser;
    constexpr QFile::Permissions AnyWrite = Writable | QFile::WriteGroup | QFile::WriteOther;
    open = {};
    const QFileInfo before(path);
    QFile::Permissions permissions = before.permissions();
    if (before.exists())
        QFile::setPermissions(path, permissions | Writable);
    auto file = std::make_unique<QFile>(path);
    const bool opened = file->open(QIODevice::WriteOnly | QIODevice::Append);
    if (!before.exists()) {
        const QFileInfo created(path);
        if (!created.exists())
            return false;
        permissions = created.permissions();
    }
    // Writes through the open file go on; to everyone else the file is read-only.
    QFile::setPermissions(path, permissions & ~AnyWrite);
    if (!opened)
        return false;
    open.path = path;
    open.stamp = StampOf(path);
    open.file = std::move(file);
    return true;
}

}  // namespace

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

QString SysLogPath(const DateValue& day)
{
    return SysLogFolder() + DailyFileName::For(day, QStringLiteral(".LOG"));
}

QString AlarmFilePath(const DateValue& day)
{
    return AlarmFileFolder() + DailyFileName::For(day, QStringLiteral(".ALM"));
}

QString SysLogFile(const DateValue& day)
{
    return PathResolver::Resolve(SysLogPath(day));
}

QString AlarmFile(const DateValue& day)
{
    return PathResolver::Resolve(AlarmFilePath(day));
}

void MakeWritable(const QString& path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
}

bool AppendReadOnly(const QString& path, const QString& line)
{
    const QByteArray bytes = AnsiTextFile::LineBytes(line);
    OpenDailyFile& open = OpenFiles()[path.left(path.lastIndexOf(u'/') + 1)];
    // Only while the file at the path is still the one held open: another program may have
    // moved, replaced or deleted it.
    if (!open.file || open.wanted != path || !SameFile(StampOf(open.path), open.stamp)) {
        if (!Open(open, PathResolver::Resolve(path)))
            return false;
        open.wanted = path;
    }
    if (open.file->write(bytes) == bytes.size() && open.file->flush())
        return true;
    open = {};
    return false;
}

}  // namespace DailyLogFiles
