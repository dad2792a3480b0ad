#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QtGlobal>
#include <array>

// MD5 (RFC 1321) as upper-case hexadecimal text. Text goes by its ANSI bytes.
// The state words are those of the last MD5Init or MD5Final: the hash underneath does not
// show its state between blocks.
class cMD5 {
public:
    cMD5();

    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    QString DigestStrToHexStr(const QString& SourceString);
    QString GetValues() const;

    void MD5Init();
    void MD5Final();
    // Feeds the first InputLen bytes of the buffer (no more than it holds).
    void MD5Update(qint32 InputLen, const QByteArray& InputBuffer);

    static qint32 LongLeftRotate(qint32 value, qint32 bits);

private:
    QString Register(int word) const;

    QCryptographicHash m_hash{QCryptographicHash::Md5};
    std::array<quint32, 4> m_state{};
    quint32 m_byteCount = 0;
};
