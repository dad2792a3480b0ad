/*
 * Builds and checks salted PBKDF2-SHA256 password hashes in the text form prefix, iterations, salt
 * and key, joined by "$". Make derives a 32-byte key from the UTF-8 password with a 16-byte salt
 * from the system generator. Matches splits a stored value back into its three fields and rejects
 * any malformed or out-of-range part. It then derives again with the stored salt and count and
 * compares the keys in constant time. StandIn gives a value of the same shape whose key is random
 * bytes.
 */
#include "core/settings/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

const QString Prefix = QStringLiteral("qvpbkdf2$");
constexpr int DefaultIterations = 100000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A stored count beyond this would make one login take minutes.
constexpr int MaxIterations = 10000000;
// Unpadded base64url uses only letters, digits, "-" and "_", so a field never holds a "$" and the
// split in Matches stays at three parts.
constexpr auto Base64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The work factor of new hashes; tests lower it, a station keeps the default.
int IterationsForNewHashes()
{
    bool numeric = false;
    const int configured = qEnvironmentVariableIntValue("QUELVAR_PASSWORD_HASH_ITERATIONS", &numeric);
    // An unset, non-numeric or out-of-range variable falls back to the default. For example, "0"
    // or "20000000" both give 100000.
    return numeric && configured >= 1 && configured <= MaxIterations ? configured : DefaultIterations;
}

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              HashBytes);
}

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    // Fills count / 4 whole 32-bit words, so a count must be a multiple of 4 for every byte to be
    // random. The counts used, 16 and 32, are.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

}  // namespace

QString Make(const QString& password, const QByteArray& salt, int iterations)
{
    return Prefix + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64(Base64)) + u'$'
           + QString::fromLatin1(Derive(password, salt, iterations).toBase64(Base64));
}

QString Make(const QString& password)
{
    return Make(password, RandomBytes(SaltBytes), IterationsForNewHashes());
}

QString StandIn()
{
    // A random value where the derived key stands: no password derives it.
    return Prefix + QString::number(IterationsForNewHashes()) + u'$'
           + QString::fromLatin1(RandomBytes(SaltBytes).toBase64(Base64)) + u'$'
           + QString::fromLatin1(RandomBytes(HashBytes).toBase64(Base64));
}

bool IsHash(const QString& stored)
{
    return stored.startsWith(Prefix);
}

bool Matches(const QString& stored, const QString& password)
{
    if (!IsHash(stored))
        return false;
    // For example, "qvpbkdf2$100000$abc$def" splits into "100000", "abc" and "def". A stray extra
    // "$" gives four parts and fails.
    const QStringList parts = stored.mid(Prefix.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool numeric = false;
    const int iterations = parts[0].toInt(&numeric);
    if (!numeric || iterations < 1 || iterations > MaxIterations)
        return false;
    // With AbortOnBase64DecodingErrors, any character outside base64url makes the result test
    // false, which the check below rejects.
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), Base64 | QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[2].toLatin1(), Base64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || hash.decoded.size() != HashBytes)
        return false;
    return EqualInConstantTime(Derive(password, salt.decoded, iterations), hash.decoded);
}

bool EqualInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // Unequal lengths return at once; only the length can show in the timing, never where the
    // bytes differ.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace PasswordHash
