#pragma once

#include <QByteArray>
#include <QString>

// Passwords of the user file as salted PBKDF2-SHA256 hashes:
// "qvpbkdf2$" iterations "$" salt "$" hash, salt and hash in unpadded base64url, so the
// value holds no "," (the user file's field separator).
namespace PasswordHash {

// A hash of the password with a fresh random salt.
QString Make(const QString& password);
QString Make(const QString& password, const QByteArray& salt, int iterations);

// A hash of the form and work factor of new hashes that no password matches: checking a
// login against it costs what checking a real user's password costs.
QString StandIn();

// Whether the stored value is a hash of this form (else it is a clear-text password).
bool IsHash(const QString& stored);

// Exact match against a hash; every byte is compared, whatever differs first.
bool Matches(const QString& stored, const QString& password);

// Compares every byte of equal-length values, so the time does not tell where they differ.
bool EqualInConstantTime(const QByteArray& a, const QByteArray& b);

}  // namespace PasswordHash
