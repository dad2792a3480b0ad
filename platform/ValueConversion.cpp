/*
 * Reads numbers from text and rounds doubles into 16- and 32-bit integers. NumberScanner reads one
 * number from a position, in decimal or "&H"/"&O" form, and reports its value, where it ended,
 * whether it had digits and whether it overflowed. Val takes the scanner's value at the text's
 * start with blanks allowed inside. IsNumeric and the text forms of CInt and CLng need one
 * unbroken number filling the text. RoundAndSaturate serves both integer widths.
 */
#include "platform/ValueConversion.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace {

bool IsNumberBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    // 99 exceeds every base, so a character that is no hex digit gives -1; so does a digit at or
    // above the base, as "8" in base 8.
    int digit = 99;
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    return digit < base ? digit : -1;
}

struct ScannedNumber {
    double value = 0.0;
    qsizetype end = 0;
    bool hasDigits = false;
    bool overflow = false;
};

// Reads one number from position start. With blanksInside, blanks, tabs and line feeds
// anywhere in the number are passed over; without, the number must be written in one piece.
class NumberScanner {
public:
    NumberScanner(const QString& text, qsizetype start, bool blanksInside)
        : m_text(text), m_pos(start), m_blanksInside(blanksInside)
    {
    }

    ScannedNumber Scan()
    {
        SkipInsideBlanks();
        if (Peek() == u'&')
            return ScanPrefixed();
        return ScanDecimal();
    }

private:
    QChar Peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    void SkipInsideBlanks()
    {
        while (m_blanksInside && m_pos < m_text.size() && IsNumberBlank(m_text.at(m_pos)))
            ++m_pos;
    }

    void Advance()
    {
        ++m_pos;
        SkipInsideBlanks();
    }

    ScannedNumber ScanPrefixed()
    {
        ScannedNumber result;
        // end stays at the "&" and hasDigits stays false when no H or O follows, so "&X" counts as
        // no number.
        result.end = m_pos;
        Advance();
        const QChar kind = Peek().toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base == 0)
            return result;
        Advance();
        quint64 value = 0;
        for (int digit = DigitValue(Peek(), base); digit >= 0; digit = DigitValue(Peek(), base)) {
            result.hasDigits = true;
            // Accumulation stops once the value passes 32 bits, so it reaches at most 0xFFFFFFFF *
            // 16 + 15 and never wraps the 64-bit total, while the check below still sees the
            // overflow.
            if (value <= 0xFFFFFFFFULL)
                value = value * base + digit;
            Advance();
        }
        result.end = m_pos;
        if (value > 0xFFFFFFFFULL) {
            result.overflow = true;
            result.value = std::numeric_limits<qint32>::max();
        } else if (value <= 0xFFFF) {
            // Up to four hex digits the value is a 16-bit integer: &HFFFF is -1.
            result.value = static_cast<qint16>(static_cast<quint16>(value));
        } else {
            // Values from 0x10000 up are read as 32-bit two's complement: &H10000 is 65536 and
            // &HFFFFFFFF is -1.
            result.value = static_cast<qint32>(static_cast<quint32>(value));
        }
        return result;
    }

    bool TakeDigits(std::string& number)
    {
        bool any = false;
        while (Peek() >= u'0' && Peek() <= u'9') {
            number += char(Peek().unicode());
            any = true;
            Advance();
        }
        return any;
    }

    ScannedNumber ScanDecimal()
    {
        ScannedNumber result;
        result.end = m_pos;
        std::string number;
        if (Peek() == u'+' || Peek() == u'-') {
            number += char(Peek().unicode());
            Advance();
        }
        bool hasDigits = TakeDigits(number);
        if (Peek() == u'.') {
            number += '.';
            Advance();
            // Digits after the point are enough on their own: ".5" is a number, while "." or a
            // lone sign is not.
            hasDigits = TakeDigits(number) || hasDigits;
        }
        if (!hasDigits)
            return result;
        qsizetype end = m_pos;
        const QChar marker = Peek().toUpper();
        if (marker == u'E' || marker == u'D') {
            // "D" marks an exponent as "E" does and becomes "e" for strtod_l: "1D3" gives 1000.
            std::string exponent = "e";
            Advance();
            if (Peek() == u'+' || Peek() == u'-') {
                exponent += char(Peek().unicode());
                Advance();
            }
            // An exponent mark without digits is not part of the number.
            if (TakeDigits(exponent)) {
                number += exponent;
                end = m_pos;
            }
        }
        result.hasDigits = true;
        result.end = end;
        result.value = ToDouble(number, result.overflow);
        return result;
    }

    static double ToDouble(const std::string& number, bool& overflow)
    {
        // The decimal point is always "." whatever the process locale says.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const double value = strtod_l(number.c_str(), nullptr, cLocale);
        // A result too large for a double becomes plus or minus DBL_MAX with overflow set, so
        // "1e400" gives DBL_MAX; a value too small comes back as strtod_l returns it.
        if (std::isinf(value)) {
            overflow = true;
            return value > 0 ? DBL_MAX : -DBL_MAX;
        }
        return value;
    }

    const QString& m_text;
    qsizetype m_pos;
    bool m_blanksInside;
};

bool IsOuterBlank(QChar c)
{
    return IsNumberBlank(c) || c == u'\r';
}

// The number when the whole text, blanks around it aside, is one number in one piece.
std::optional<double> WholeTextNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && IsOuterBlank(text.at(start)))
        ++start;
    // Blanks are not allowed inside the number here, and carriage returns count as blanks only
    // around it: "1 2" is refused while "\r1\r" is accepted.
    const ScannedNumber number = NumberScanner(text, start, false).Scan();
    // An overflowing number is refused, so IsNumeric("1e400") is false and CInt of "&H100000000"
    // is 0.
    if (!number.hasDigits || number.overflow)
        return std::nullopt;
    qsizetype end = number.end;
    while (end < text.size() && IsOuterBlank(text.at(end)))
        ++end;
    if (end != text.size())
        return std::nullopt;
    return number.value;
}

// Half to even, then clamped to [low, high]; NaN gives 0.
template <typename Integer>
Integer RoundAndSaturate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<Integer>::min();
    constexpr double high = std::numeric_limits<Integer>::max();
    const double floor = std::floor(value);
    const double rest = value - floor;
    double rounded = floor;
    // Exactly half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, which
    // is odd) gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    // Out-of-range values saturate: CInt(40000.0) gives 32767 and CInt(-40000.0) gives -32768; an
    // infinity lands on the matching limit.
    if (rounded <= low)
        return std::numeric_limits<Integer>::min();
    if (rounded >= high)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(rounded);
}

}  // namespace

double Val(const QString& text)
{
    // The scanner's value is used even on overflow or without digits, so Val("abc") is 0, Val("1 2
    // 3") is 123 and Val("1e400") is DBL_MAX.
    return NumberScanner(text, 0, true).Scan().value;
}

bool IsNumeric(const QString& text)
{
    return WholeTextNumber(text).has_value();
}

qint16 CInt(double value)
{
    return RoundAndSaturate<qint16>(value);
}

qint32 CLng(double value)
{
    return RoundAndSaturate<qint32>(value);
}

qint16 CInt(const QString& text)
{
    return CInt(WholeTextNumber(text).value_or(0.0));
}

qint32 CLng(const QString& text)
{
    return CLng(WholeTextNumber(text).value_or(0.0));
}
