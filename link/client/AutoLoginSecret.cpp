/*
 * Gives out the automatic login's password only while the main settings file is a regular file
 * that neither group nor others may read or write. Otherwise it writes a level-1 system log entry
 * naming the file and returns an empty string. An empty configured password returns empty before
 * the file is checked.
 */
#include "link/client/AutoLoginSecret.h"

#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/text/LanguageTexts.h"
#include "link/LinkSettings.h"

#include <QFileInfo>

namespace AutoLoginSecret {

namespace {
constexpr qint32 SecretFileNotPrivate = 5702;
constexpr auto OthersMayRead = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                               | QFileDevice::WriteOther;
}  // namespace

bool FileIsPrivate(const QString& file)
{
    const QFileInfo info(file);
    // A missing file or a directory also counts as not private.
    return info.isFile() && !(info.permissions() & OthersMayRead);
}

QString Password()
{
    const QString& password = LinkConfig().AutoLoginPassword;
    if (password.isEmpty())
        return QString();
    const QString file = MainSettingsFile();
    if (FileIsPrivate(file))
        return password;
    WriteSysLog(GetText(SecretFileNotPrivate) + u' ' + file, 1);
    return QString();
}

}  // namespace AutoLoginSecret
