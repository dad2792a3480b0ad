#include "core/settings/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256$");
constexpr int Iterations = 100000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              HashBytes);
}

}  // namespace

QString Make(const QString& password)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    return Prefix + QString::number(Iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(Derive(password, salt, Iterations).toBase64());
}

bool IsHash(const QString& stored)
{
    return stored.startsWith(Prefix) && stored.mid(Prefix.size()).split(u'$').size() == 3;
}

bool Verify(const QString& password, const QString& stored)
{
    if (!IsHash(stored))
        return false;
    const QStringList parts = stored.mid(Prefix.size()).split(u'$');
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray actual = Derive(password, salt, iterations);
    // Every byte is compared, so the time says nothing about where they differ.
    if (actual.size() != expected.size() || expected.isEmpty())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= char(actual[i] ^ expected[i]);
    return difference == 0;
}

}  // namespace PasswordHash
