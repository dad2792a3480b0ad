#pragma once

#include "link/server/SlotLogin.h"

#include <QString>
#include <QStringList>
#include <optional>

// The server's user file "Settings/Users.INI", section [Users]: one key per login name, the
// value "name,signature,password,level". Passwords are kept as hashes (PasswordHash); a
// clear-text one still logs in once and is then replaced by its hash.
namespace UserFile {

QString Path();

// A user's fields as the file holds them, read where the login arrived.
struct StoredUser {
    QString LoginName;
    QStringList Fields;
    QString Password() const;
};

// The outcome of one password check; with a clear-text match, the hash that replaces it.
struct PasswordCheck {
    bool Matches = false;
    QString Replacement;
};

// The user to check; nothing for an unusable name, an unknown user or an empty password field.
std::optional<StoredUser> Find(const QString& loginName);
// The slow part, safe on any thread: it touches no file and no station state.
PasswordCheck Check(const QString& storedPassword, const QString& password);
// The login of a user whose check matched; a replacement hash is stored unless the file's
// password changed meanwhile.
SlotLogin Accept(const StoredUser& user, const PasswordCheck& check);

// Find, Check and Accept in one: the user's login when the password matches exactly; nothing
// for an unknown user, an empty password field or a wrong password.
std::optional<SlotLogin> Login(const QString& loginName, const QString& password);

// Stores the hash of the password for the login name, keeping the other fields; a new user
// gets the login name as its name, no signature and level 0. False when the password is
// empty or the file could not be written.
bool SetPassword(const QString& loginName, const QString& password);

}  // namespace UserFile
