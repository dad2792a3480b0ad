#pragma once

#include <QString>

// Passwords of "Users.INI" as salted PBKDF2-SHA256 hashes:
// "pbkdf2-sha256$" iterations "$" salt (base64) "$" hash (base64).
namespace PasswordHash {

QString Make(const QString& password);
bool IsHash(const QString& stored);
// Exact comparison; a stored text that is no hash never matches here.
bool Verify(const QString& password, const QString& stored);

}  // namespace PasswordHash
