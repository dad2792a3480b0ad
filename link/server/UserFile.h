#pragma once

#include "link/server/SlotLogin.h"

#include <QString>
#include <optional>

// The server's user file "Settings/Users.INI", section [Users]: one key per login name, the
// value "name,signature,password,level". Passwords are kept as hashes (PasswordHash); a
// clear-text one still logs in once and is then replaced by its hash.
namespace UserFile {

QString Path();

// The user's login when the password matches exactly; nothing for an unknown user, an
// empty password field or a wrong password.
std::optional<SlotLogin> Login(const QString& loginName, const QString& password);

// Stores the hash of the password for the login name, keeping the other fields; a new user
// gets the login name as its name, no signature and level 0. False when the password is
// empty or the file could not be written.
bool SetPassword(const QString& loginName, const QString& password);

}  // namespace UserFile
