#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Windows-1252 ("ANSI") through our own table: every one of the 256 bytes maps to one
// character and back, the five unassigned bytes included, so received bytes survive as text.
namespace Ansi {

QChar ToChar(unsigned char byte);
// A character outside the code page becomes '?'.
unsigned char ToByte(QChar character);

QString Decode(const QByteArray& bytes);
QByteArray Encode(const QString& text);

}  // namespace Ansi
