/*
 * Decides which file an alarm-log line goes to. Path asks UsesSpool whether the configured name
 * must go to the local spool; otherwise it resolves the name with its backslashes turned into
 * slashes. UsesSpool takes the network check as a parameter. Path passes IsOnNetworkFileSystem,
 * which walks up to the nearest existing folder and compares that folder's statfs file-system type
 * with a fixed list.
 */
#include "core/log/AlarmLogTarget.h"

#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>

#include <sys/vfs.h>

#include <array>

namespace {
// f_type values of statfs for file systems that live on another machine.
constexpr std::array<unsigned long, 9> NetworkMagics = {
    0x6969UL,      // NFS
    0x517BUL,      // SMB
    0xFF534D42UL,  // CIFS
    0xFE534D42UL,  // SMB2
    0x5346414FUL,  // AFS
    0x6B414653UL,  // kAFS
    0x73757245UL,  // Coda
    0x564CUL,      // NCP
    0x00C36400UL,  // Ceph
};

QString LocalForm(const QString& name)
{
    // E.g. " logs\a.log " becomes "logs/a.log".
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
}  // namespace

namespace AlarmLogTarget {

bool UsesSpool(const QString& alarmLogFileName, const std::function<bool(const QString&)>& onNetwork)
{
    const QString name = alarmLogFileName.trimmed();
    if (name.startsWith(QStringLiteral("\\\\")) || name.startsWith(QStringLiteral("//")))
        return true;
    const QString path = LocalForm(name);
    // A relative name such as "logs/a.log" goes to the spool.
    if (!QDir::isAbsolutePath(path))
        return true;
    return onNetwork(path);
}

bool IsOnNetworkFileSystem(const QString& path)
{
    QFileInfo folder(QFileInfo(path).absolutePath());
    // Climbs while the folder is missing; reaching the root, whose parent is itself, with nothing
    // found counts as local.
    while (!folder.exists()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return false;
        folder = QFileInfo(parent);
    }
    struct statfs info {};
    // A failing statfs also counts as local.
    if (statfs(QFile::encodeName(folder.absoluteFilePath()).constData(), &info) != 0)
        return false;
    // Only the low 32 bits are compared, so an f_type sign-extended into a wider type still
    // matches the list.
    const unsigned long type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
    for (unsigned long magic : NetworkMagics) {
        if (type == magic)
            return true;
    }
    return false;
}

QString SpoolFile()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("AlarmLogFile.spl"));
}

QString Path(const QString& alarmLogFileName)
{
    if (UsesSpool(alarmLogFileName, IsOnNetworkFileSystem))
        return SpoolFile();
    return PathResolver::Resolve(LocalForm(alarmLogFileName));
}

}  // namespace AlarmLogTarget
