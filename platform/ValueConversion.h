#pragma once

#include <QString>
#include <QtGlobal>

// The number conversions the station's settings and texts rely on.

// The number at the start of a text: leading blanks, tabs and line feeds skipped, blanks
// inside the number skipped, "&H" and "&O" prefixes, a sign, a decimal point (always "."),
// an exponent "E" or "D". No number gives 0.
double Val(const QString& text);

// True when the whole text (blanks around it allowed) is a number: decimal with sign,
// point and exponent, or "&H"/"&O" form.
bool IsNumeric(const QString& text);

// Half-to-even rounding; a value beyond the type's range saturates at its limit
// (where an overflow would otherwise end the station).
qint16 CInt(double value);
qint32 CLng(double value);

// The same on a text: a numeric text is converted as a number, anything else gives 0.
qint16 CInt(const QString& text);
qint32 CLng(const QString& text);
