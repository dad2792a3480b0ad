#pragma once

#include <QByteArray>
#include <QString>

// The byte helpers of the telegram builder (`Tobrel_Procs`).
namespace TelegramBytes {

// The typed text as bytes (one byte per character, Windows-1252).
QByteArray Typed(const QString& text);

// `ExpandByteEscapes`: every "[" later followed by "]" with a number between them becomes the
// byte of that number (rounded half to even, below 0 gives 0, above 255 gives 255). After
// each "[" the search goes on behind it in the text as it now stands, so a replacement is
// never scanned again. "AB[2]C[x]" gives 41 42 02 43 5B 78 5D.
QByteArray ExpandByteEscapes(const QString& typed);

// `XorCheckChar`: the XOR of all bytes; 0 for no bytes.
unsigned char XorCheckChar(const QByteArray& bytes);

// The code of a type entry ("30/Robofon"): the part before the first "/".
QString TypeCodeText(const QString& typeEntry);

// The type code read as hexadecimal, digits of either case, the last character the lowest
// digit; a character that is no hexadecimal digit adds nothing but takes its place ("M" is 0,
// "1G" is 16). Saturates far above a byte, so a long code is still refused as too large.
int HexCode(const QString& typeEntry);

}  // namespace TelegramBytes
