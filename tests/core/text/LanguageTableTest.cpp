/*
 * Tests LanguageTable, which reads "number=text" lines into texts looked up by number. The number
 * comes from the digits before the first "=", after leading blanks, and stops at a non-digit; no
 * digits reads as 0. The text runs to the next "=" with its blanks kept. Lines without "=" are
 * skipped, the first text of a number wins, and an unknown number gives "Invalid Text (n)". The
 * index starts at 64 places, grows by 64 and returns to 64 on Clear.
 */
#include "core/text/LanguageTable.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    qint32 number;
    const char* text;
};

class LanguageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, GivesNumberAndText)
{
    LanguageTable table;
    table.AddLine(QString::fromUtf8(GetParam().line));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_TRUE(table.Contains(GetParam().number));
    EXPECT_EQ(table.Text(GetParam().number), QString::fromUtf8(GetParam().text));
}

// "1095=Alarm=on" keeps only "Alarm", so the text ends at a second "="; "abc" and an empty number
// both read as 0.
INSTANTIATE_TEST_SUITE_P(Lines, LanguageLine,
                         ::testing::Values(LineCase{"1095=Alarm=on", 1095, "Alarm"},
                                           LineCase{"12= x ", 12, " x "},
                                           LineCase{"abc=Text", 0, "Text"},
                                           LineCase{"   7=Blanks before the number", 7, "Blanks before the number"},
                                           LineCase{"15abc=Number ends at a letter", 15, "Number ends at a letter"},
                                           LineCase{"8=", 8, ""},
                                           LineCase{"=No number", 0, "No number"}));

TEST(LanguageTable, LineWithoutEqualsSignIsSkipped)
{
    LanguageTable table;
    table.AddLines({"just a comment", "", "3=Three"});
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Text(3), "Three");
}

// A later line with the same number is ignored, not an overwrite, while other numbers are still
// added.
TEST(LanguageTable, FirstEntryOfANumberWins)
{
    LanguageTable table;
    table.AddLines({"77=First", "78=Other", "77=Second"});
    EXPECT_EQ(table.Text(77), "First");
    EXPECT_EQ(table.Text(78), "Other");
}

TEST(LanguageTable, MissingNumberGivesInvalidText)
{
    LanguageTable table;
    table.AddLine("1=One");
    EXPECT_EQ(table.Text(123), "Invalid Text (123)");
    EXPECT_EQ(table.Text(-5), "Invalid Text (-5)");
    EXPECT_EQ(LanguageTable().Text(0), "Invalid Text (0)");
}

// Sixty-four texts fill the first 64 places exactly; the 65th moves the capacity to 128.
TEST(LanguageTable, IndexGrowsBySixtyFour)
{
    LanguageTable table;
    EXPECT_EQ(table.Capacity(), 64);
    for (int i = 1; i <= 64; ++i)
        table.AddLine(QString::number(i) + "=Text " + QString::number(i));
    EXPECT_EQ(table.Capacity(), 64);
    table.AddLine("65=Text 65");
    EXPECT_EQ(table.Capacity(), 128);
    EXPECT_EQ(table.Count(), 65);
    // Texts stay where the pool put them after the index grew.
    EXPECT_EQ(table.Text(1), "Text 1");
    EXPECT_EQ(table.Text(64), "Text 64");
    EXPECT_EQ(table.Text(65), "Text 65");

    // Clear drops every text and returns the capacity to its starting 64.
    table.Clear();
    EXPECT_EQ(table.Capacity(), 64);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Text(1), "Invalid Text (1)");
}

}  // namespace
