#pragma once

#include <QString>

// Which settings hold secrets, how the editor shows them and how it writes them.
namespace SettingSecrets {

// Passwords and the SIM PIN, and the password field of each user in "Users.INI".
bool IsSecret(const QString& iniFileTemplate, const QString& section, const QString& key);
// The value as the tree shows it: a secret never in clear.
QString Shown(const QString& iniFileTemplate, const QString& section, const QString& key, const QString& value);
// The value as it is written: a user's password as its hash, other values unchanged.
QString Stored(const QString& iniFileTemplate, const QString& section, const QString& value);
// An entry copied to propose a new one, without its password.
QString Proposed(const QString& iniFileTemplate, const QString& section, const QString& value);

}  // namespace SettingSecrets
