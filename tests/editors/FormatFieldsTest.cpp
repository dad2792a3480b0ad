/*
 * Checks three FormatFields helpers. Captions picks the caption lines under one header of a format
 * text. FieldOf takes the field back out of such a caption. Insert puts a field into a text at a
 * caret. The header matches regardless of letter case, as with [alarm] for Alarm. Runs of blanks
 * come back as a tab, as in "[Date]  Date of the event". A blank line ends the list, and so does a
 * bare [Date] line.
 */
#include "editors/FormatFields.h"

#include <gtest/gtest.h>

TEST(FormatFieldsTest, FieldListsOfTheFormatFile)
{
    struct Case {
        const char* text;
        const char* format;
        QStringList captions;
    };
    const Case cases[] = {
        {"[Other]\r\n\r\nX\r\n[alarm]\r\n\r\n[Date]  Date of the event\r\nA   b\r\n\r\nlost\r\n", "Alarm",
         {"[Date]\tDate of the event", "A\t b"}},
        // The line under the header is never read.
        {"[F]\r\nfirst\r\nsecond\r\n", "F", {"second"}},
        {"[F]\r\n\r\nx        eight\r\n[Date]\r\nno", "F", {"x\teight"}},
        {"[F]\r\n\r\na b\r\nlast", "F", {"a b", "last"}},
        {"[F]\r\n\r\n", "F", {}},
        {"[F]", "F", {}},
        {"[G]\r\n\r\na\r\n", "F", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFields::Captions(c.text, c.format), c.captions) << c.text;
}

TEST(FormatFieldsTest, InsertsTheFieldAtTheCaret)
{
    EXPECT_EQ(FormatFields::FieldOf("[Date]\tDate of the event"), "[Date]");
    EXPECT_EQ(FormatFields::FieldOf("a b"), "a b");
    qsizetype caret = 2;
    // The caret moves past the inserted field: 2 + 3 = 5.
    EXPECT_EQ(FormatFields::Insert("abcd", caret, "[X]"), "ab[X]cd");
    EXPECT_EQ(caret, 5);
    // A caret beyond the end appends the field and ends at 2 + 3 = 5.
    caret = 99;
    EXPECT_EQ(FormatFields::Insert("ab", caret, "[X]"), "ab[X]");
    EXPECT_EQ(caret, 5);
}
