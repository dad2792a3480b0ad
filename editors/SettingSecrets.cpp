/*
 * Decides which settings are secret, masks them for display and hashes user passwords before
 * writing. In the user list, where the template and section are both "Users", the password is the
 * third comma field of each entry. Every other secret value is masked whole.
 */
#include "editors/SettingSecrets.h"

#include "core/settings/PasswordHash.h"

#include <QStringList>

namespace SettingSecrets {

namespace {

const QString Mask = QStringLiteral("***");
// Name, signature, password, level.
constexpr int UserPasswordField = 2;

bool IsUserList(const QString& iniFileTemplate, const QString& section)
{
    return iniFileTemplate.compare(u"Users", Qt::CaseInsensitive) == 0 &&
           section.compare(u"Users", Qt::CaseInsensitive) == 0;
}

QString WithPasswordField(const QString& value, const QString& password)
{
    QStringList fields = value.split(u',');
    // An entry with fewer than three fields is returned unchanged.
    if (fields.size() <= UserPasswordField)
        return value;
    fields[UserPasswordField] = password;
    return fields.join(u',');
}

}  // namespace

bool IsSecret(const QString& iniFileTemplate, const QString& section, const QString& key)
{
    const QString upper = key.toUpper();
    // Case is ignored, so "AdminPassword" and "pin" are secret, and in the user list every key is.
    return upper.contains(u"PASSWORD") || upper == u"PIN" || IsUserList(iniFileTemplate, section);
}

QString Shown(const QString& iniFileTemplate, const QString& section, const QString& key, const QString& value)
{
    // An empty secret stays empty, so an unset one shows as unset.
    if (!IsSecret(iniFileTemplate, section, key) || value.isEmpty())
        return value;
    if (IsUserList(iniFileTemplate, section))
        return WithPasswordField(value, Mask);
    return Mask;
}

QString Stored(const QString& iniFileTemplate, const QString& section, const QString& value)
{
    if (!IsUserList(iniFileTemplate, section))
        return value;
    const QString password = value.section(u',', UserPasswordField, UserPasswordField);
    // An empty password or one that is already a hash is written as it is, so saving again does
    // not hash a hash.
    if (password.isEmpty() || PasswordHash::IsHash(password))
        return value;
    return WithPasswordField(value, PasswordHash::Make(password));
}

QString Proposed(const QString& iniFileTemplate, const QString& section, const QString& value)
{
    return IsUserList(iniFileTemplate, section) ? WithPasswordField(value, QString()) : value;
}

}  // namespace SettingSecrets
