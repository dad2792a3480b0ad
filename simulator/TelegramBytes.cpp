/*
 * Turns typed text into telegram bytes and reads small values out of it. Byte escapes are expanded
 * in place in the encoded bytes, and the XOR check folds in every byte. A type entry is cut at its
 * first slash and read as saturating hexadecimal.
 */
#include "TelegramBytes.h"

#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <cmath>

namespace TelegramBytes {

QByteArray Typed(const QString& text)
{
    return Ansi::Encode(text);
}

QByteArray ExpandByteEscapes(const QString& typed)
{
    QByteArray bytes = Typed(typed);
    // The scan works on the already encoded bytes, and each bracketed part is decoded back to text
    // only to test and read it as a number.
    qsizetype open = bytes.indexOf('[');
    while (open >= 0) {
        const qsizetype close = bytes.indexOf(']', open + 1);
        if (close < 0)
            break;
        const QString inside = Ansi::Decode(bytes.mid(open + 1, close - open - 1));
        // A part that is not numeric is left as it is, brackets included, and the scan moves on to
        // the next "[" after this one. "[[2]" therefore keeps its first "[" and turns "[2]" into
        // byte 02.
        if (IsNumeric(inside)) {
            // Half to even, as the platform's rounding did.
            const double rounded = std::nearbyint(Val(inside));
            // Clamped before the cast, so "[300]" gives 255 and "[-4]" gives 0.
            const int code = rounded < 0 ? 0 : rounded > 255 ? 255 : static_cast<int>(rounded);
            bytes.replace(open, close - open + 1, QByteArray(1, static_cast<char>(code)));
        }
        open = bytes.indexOf('[', open + 1);
    }
    return bytes;
}

unsigned char XorCheckChar(const QByteArray& bytes)
{
    unsigned char check = 0;
    for (const char byte : bytes)
        check ^= static_cast<unsigned char>(byte);
    return check;
}

QString TypeCodeText(const QString& typeEntry)
{
    const qsizetype slash = typeEntry.indexOf(u'/');
    return slash < 0 ? typeEntry : typeEntry.left(slash);
}

int HexCode(const QString& typeEntry)
{
    constexpr int Saturated = 0x7FFFFF;
    int value = 0;
    for (const QChar c : TypeCodeText(typeEntry)) {
        // The ASCII check keeps out digits of other scripts, which isDigit accepts but which would
        // give no value from 0 to 9 here.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                     : 0;
        // Once the value reaches 0x7FFFF, every later digit pins it at 0x7FFFFF. Below that, value
        // * 16 + 15 stays under 0x7FFFFF, so the int never overflows.
        value = value >= Saturated / 16 ? Saturated : value * 16 + digit;
    }
    return value;
}

}  // namespace TelegramBytes
