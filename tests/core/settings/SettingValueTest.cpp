/*
 * Tests the SettingValue parsers, which turn INI texts into 16- and 32-bit numbers, flags,
 * colours, colour pairs, priority ranges and optional booleans. Each test is a table of input
 * texts with the expected results.
 */
#include "core/settings/SettingValue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace SettingValue;

TEST(SettingValue, Numbers)
{
    struct Row {
        const char* text;
        qint16 int16;
        qint32 int32;
        bool flag;
        bool flagIsOne;
    };
    // Numbers round half to even (7.5 → 8, 6.5 → 6), skip leading spaces, ignore trailing text,
    // accept &H hex and 1e3, and clamp to the type's range. Flag is true for any nonzero result
    // (and for "0.4"), while FlagIsOne only for exactly 1.
    const Row rows[] = {
        {"", 0, 0, false, false},
        {"0", 0, 0, false, false},
        {"1", 1, 1, true, true},
        {"2", 2, 2, true, false},
        {"-1", -1, -1, true, false},
        {"7.5", 8, 8, true, false},
        {"6.5", 6, 6, true, false},
        {"0.4", 0, 0, true, false},
        {"  12 minutes", 12, 12, true, false},
        {"abc", 0, 0, false, false},
        {"&H10", 16, 16, true, false},
        {"40000", 32767, 40000, true, false},
        {"-40000", -32768, -40000, true, false},
        {"99999999999", 32767, 2147483647, true, false},
        {"-99999999999", -32768, -2147483647 - 1, true, false},
        {"1e3", 1000, 1000, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Int16(row.text), row.int16);
        EXPECT_EQ(Int32(row.text), row.int32);
        EXPECT_EQ(Flag(row.text), row.flag);
        EXPECT_EQ(FlagIsOne(row.text), row.flagIsOne);
    }
}

TEST(SettingValue, Colours)
{
    struct Row {
        const char* text;
        qint32 colour;
    };
    // Red lies in the lowest byte of the platform's value.
    const Row rows[] = {
        {"", 0},
        {"FF0000", 0x0000FF},
        {"00ff00", 0x00FF00},
        {"0000FF", 0xFF0000},
        {"123456", 0x563412},
        {"FF", 0x0000FF},
        // A character that is no digit still takes its place.
        {"FFx000", 0x0000FF},
        {"-1", 1},
        {"FFFFFFFF", 0xFFFFFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Colour(row.text), row.colour);
    }
}

TEST(SettingValue, ColourPairs)
{
    struct Row {
        const char* text;
        qint32 fore;
        qint32 back;
    };
    // Fore and back colour are separated by ';'. A missing back part gives 0, and a short part
    // such as "FF" reads as in Colour.
    const Row rows[] = {
        {"FFFFFF;000000", 0xFFFFFF, 0},
        {"FF0000;0000FF", 0x0000FF, 0xFF0000},
        {"FF0000", 0x0000FF, 0},
        {"", 0, 0},
        {"FFFFFF;", 0xFFFFFF, 0},
        {"ff8000;00c0ff", 0x0080FF, 0xFFC000},
        {"00FF00;FF", 0x00FF00, 0x0000FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const ColourPair pair = ColourPairOf(row.text);
        EXPECT_EQ(pair.fore, row.fore);
        EXPECT_EQ(pair.back, row.back);
    }
}

TEST(SettingValue, PriorityRanges)
{
    struct Row {
        const char* text;
        qint16 minimum;
        qint16 maximum;
    };
    // Text starting with '-' (after spaces) means every priority (-1, -1). A maximum below the
    // minimum takes the minimum, an unreadable maximum also takes the minimum, and a large one is
    // clamped to 32767.
    const Row rows[] = {
        // Every priority.
        {"-1", -1, -1},
        {" -5", -1, -1},
        {"-2-7", -1, -1},
        {"2-5", 2, 5},
        {"5-2", 5, 5},
        {"3", 3, 3},
        {"", 0, 0},
        {"abc", 0, 0},
        {"1-x", 1, 1},
        {"2-99999", 2, 32767},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const PrioRange range = PrioRangeOf(row.text);
        EXPECT_EQ(range.minimum, row.minimum);
        EXPECT_EQ(range.maximum, row.maximum);
    }
}

TEST(SettingValue, BooleanTexts)
{
    // True/false are matched without regard to case after trimming, and numbers count as true when
    // nonzero. Any other text, including empty, gives nullopt.
    EXPECT_EQ(BooleanText("True"), true);
    EXPECT_EQ(BooleanText("FALSE"), false);
    EXPECT_EQ(BooleanText(" true "), true);
    EXPECT_EQ(BooleanText("0"), false);
    EXPECT_EQ(BooleanText("-1"), true);
    EXPECT_EQ(BooleanText("2"), true);
    EXPECT_EQ(BooleanText("yes"), std::nullopt);
    EXPECT_EQ(BooleanText(""), std::nullopt);
}

}  // namespace
