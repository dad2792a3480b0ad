/*
 * Checks the number conversions by tables. Val reads the number at the start of a text; IsNumeric
 * accepts a text only when all of it, blanks at the ends aside, is one number that fits. CInt and
 * CLng round half to even and clamp to their ranges, and their text forms give 0 for text that is
 * not numeric.
 */
#include "platform/ValueConversion.h"
#include "TestBasics.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();
}  // namespace

// Blanks inside the number are skipped ("- 1 5" gives -15), D marks an exponent like E, and an
// exponent with no digits is dropped ("1e+" gives 1).
TEST(ValueConversion, ValReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double expected;
    } rows[] = {
        {"", 0},
        {"abc", 0},
        {"123", 123},
        {"  123", 123},
        {"\t\n 42", 42},
        {"1 2 3", 123},
        {"12 34abc", 1234},
        {"- 1 5", -15},
        {"3 . 5", 3.5},
        {"12abc", 12},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"-12.5", -12.5},
        {"+7", 7},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"+-1", 0},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1D3", 1000},
        {"2.5E-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"e5", 0},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&H7FFFFFFF", 2147483647},
        {"&H80000000", -2147483648.0},
        {"&HFFFFFFFF", -1},
        {"&H1G", 1},
        {"&HG", 0},
        {"&H", 0},
        {"&X1", 0},
        {"&O17", 15},
        {"&o777", 511},
        {"&O177777", -1},
        {"&O18", 1},
        {"-&H1F", 0},
    };
    // Hex and octal values up to FFFF wrap as signed 16-bit (&H8000 is 32768 - 65536 = -32768),
    // and larger ones as signed 32-bit (&H10000 stays 65536, &H80000000 becomes -2147483648). A
    // sign before the & gives 0.
    for (const auto& row : rows)
        EXPECT_EQ(Val(QString::fromLatin1(row.text)), row.expected) << "Val(\"" << row.text << "\")";
}

// Past the double range the result is clamped to plus or minus DBL_MAX rather than infinity, below
// it to 0, and a hex number wider than 32 bits gives the largest 32-bit value.
TEST(ValueConversion, ValSaturatesWhereTheNumberOverflows)
{
    EXPECT_EQ(Val(QStringLiteral("1e400")), DBL_MAX);
    EXPECT_EQ(Val(QStringLiteral("-1e400")), -DBL_MAX);
    EXPECT_EQ(Val(QStringLiteral("1e-400")), 0.0);
    EXPECT_EQ(Val(QStringLiteral("&H123456789")), 2147483647.0);
}

TEST(ValueConversion, IsNumericWantsTheWholeText)
{
    const struct {
        const char* text;
        bool expected;
    } rows[] = {
        {"12", true},
        {" 12 ", true},
        {"\t12\r\n", true},
        {"-1.5e3", true},
        {"+1D2", true},
        {".5", true},
        {"5.", true},
        {"&H1F", true},
        {"&hffff", true},
        {"&O17", true},
        {"", false},
        {" ", false},
        {"abc", false},
        {"1 2", false},
        {"12abc", false},
        {"1e", false},
        {"1e+", false},
        {".", false},
        {"-", false},
        {"+-1", false},
        {"&H", false},
        {"&HG", false},
        {"&H1G", false},
        {"&H 1F", false},
        {"&O8", false},
        {"1,5", false},
        {"1e400", false},
        {"&H123456789", false},
    };
    // Unlike Val, a blank inside the number, trailing text, a lone exponent mark or a value out of
    // range makes the text not numeric.
    for (const auto& row : rows)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(row.text)), row.expected) << "IsNumeric(\"" << row.text << "\")";
}

TEST(ValueConversion, RoundingIsHalfToEvenAndSaturates)
{
    // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 on its own is not
    // an int literal.
    const struct {
        double value;
        qint16 asInt;
        qint32 asLong;
    } rows[] = {
        {0.0, 0, 0},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-0.5, 0, 0},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {-2.5001, -3, -3},
        {32767.4, 32767, 32767},
        {32767.5, 32767, 32768},
        {-32768.5, -32768, -32768},
        {-32768.6, -32768, -32769},
        {40000, 32767, 40000},
        {-40000, -32768, -40000},
        {2147483646.5, 32767, 2147483646},
        {2147483647.5, 32767, 2147483647},
        {-2147483648.5, -32768, -2147483647 - 1},
        {1e10, 32767, 2147483647},
        {-1e10, -32768, -2147483647 - 1},
        {1e300, 32767, 2147483647},
        {Infinity, 32767, 2147483647},
        {-Infinity, -32768, -2147483647 - 1},
        {NaN, 0, 0},
    };
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4). CInt then clamps to -32768..32767, so
    // 32767.5 rounds to 32768 and gives 32767, while CLng keeps 32768; NaN gives 0.
    for (const auto& row : rows) {
        EXPECT_EQ(CInt(row.value), row.asInt) << "CInt(" << row.value << ")";
        EXPECT_EQ(CLng(row.value), row.asLong) << "CLng(" << row.value << ")";
    }
}

// Text goes through the same rounding and clamping (" 3.5 " gives 4, 99999 gives 32767), while
// text the IsNumeric table rejects, such as 12abc or an empty string, gives 0.
TEST(ValueConversion, TextConversionsTakeOnlyNumericText)
{
    EXPECT_EQ(CInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(CInt(QStringLiteral(" 3.5 ")), 4);
    EXPECT_EQ(CInt(QStringLiteral("&HFFFF")), -1);
    EXPECT_EQ(CInt(QStringLiteral("99999")), 32767);
    EXPECT_EQ(CInt(QStringLiteral("12abc")), 0);
    EXPECT_EQ(CInt(QStringLiteral("1 2")), 0);
    EXPECT_EQ(CInt(QString()), 0);
    EXPECT_EQ(CInt(QStringLiteral("\r\n12\r\n")), 12);
    EXPECT_EQ(CLng(QStringLiteral("&H10000")), 65536);
    EXPECT_EQ(CLng(QStringLiteral("-7")), -7);
    EXPECT_EQ(CLng(QStringLiteral("1e3")), 1000);
    EXPECT_EQ(CLng(QStringLiteral("abc")), 0);
}
