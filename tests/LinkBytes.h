#pragma once

#include <QByteArray>
#include <QString>

// "07 6B 00 0C" as bytes; the station link's byte tables are written this way.
inline QByteArray Hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

inline QString HexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}
