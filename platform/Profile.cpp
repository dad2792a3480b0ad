#include "platform/Profile.h"

#include "platform/Ansi.h"
#include "platform/PathResolver.h"
#include "platform/ProfileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Nothing when the file cannot be read.
std::optional<QString> ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Ansi::Decode(bytes);
}

}  // namespace

namespace Profile {

QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path)
{
    const std::optional<QString> text = ReadText(PathResolver::Resolve(path));
    if (!text)
        return defaultValue;
    return ProfileText::Lookup(*text, section, key).value_or(defaultValue);
}

bool WriteString(const QString& section, const QString& key, const QString& value,
                 const QString& path)
{
    const QString resolved = PathResolver::Resolve(path);
    const QFileInfo existing(resolved);
    const bool existed = existing.exists();
    QString before;
    if (existed) {
        // A read-only file stays as it is, even for root: the bits are the read-only attribute.
        if (!existing.isFile() || !existing.isWritable() || !(existing.permissions() & QFileDevice::WriteOwner))
            return false;
        const std::optional<QString> text = ReadText(resolved);
        if (!text)
            return false;
        before = *text;
    }

    const QString after = ProfileText::Edit(before, section, key, value);
    if (after == before && (existed || after.isEmpty()))
        return true;

    const QFileDevice::Permissions permissions = existed ? existing.permissions() : QFileDevice::Permissions();
    QSaveFile file(resolved);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Ansi::Encode(after));
    if (!file.commit())
        return false;
    if (existed)
        QFile::setPermissions(resolved, permissions);
    return true;
}

}  // namespace Profile
