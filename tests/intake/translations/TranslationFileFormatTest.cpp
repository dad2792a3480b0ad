/*
 * Checks the parsing helpers for translation files: line kinds, the FORMAT layout line, IDCode
 * lines and TypeCode lines. Each test passes literal strings and compares the parsed fields, so
 * these expectations fix how blanks, case, short lines and bad numbers are read.
 */
#include "intake/translations/TranslationFileFormat.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace TranslationFileFormat;

TEST(TranslationFileFormat, LineKinds)
{
    // An empty line counts as a comment line.
    EXPECT_TRUE(IsCommentLine(""));
    EXPECT_TRUE(IsCommentLine(TrimBlanks("    ; comment")));
    EXPECT_FALSE(IsCommentLine("123;x"));
    // Only blanks are trimmed: a tab keeps a comment from being one.
    EXPECT_FALSE(IsCommentLine(TrimBlanks("\t; comment")));
    // The FORMAT= prefix is matched without regard to case, but no space may stand before = and no
    // text before FORMAT.
    EXPECT_TRUE(IsFormatLine("format=1,2"));
    EXPECT_TRUE(IsFormatLine("FORMAT="));
    EXPECT_FALSE(IsFormatLine("FORMAT 1,2"));
    EXPECT_FALSE(IsFormatLine("X FORMAT=1"));
}

TEST(TranslationFileFormat, FormatLine)
{
    CodeLayout expected;
    expected.IdCodeStart = 2;
    expected.IdCodeLength = 6;
    expected.PrioStart = 1;
    expected.PrioLength = 1;
    expected.TypeCodeStart = 8;
    expected.TypeCodeLength = 3;
    EXPECT_EQ(ParseFormatLine("FORMAT=2,6,1,1,8,3"), expected);

    // Ten numbers fill the ten layout fields in order; an eleventh is ignored.
    expected = CodeLayout{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ParseFormatLine("Format=1,2,3,4,5,6,7,8,9,10,11"), expected);
    // Numbers are read from the start of each field; no number is 0.
    expected = CodeLayout{3, 0, 0, 4, 0, 0, 0, 0, 0, 0};
    // The blank before 2.6 is skipped and 2.6 rounds to 3; x and the empty field give 0, and 4abc
    // gives 4.
    EXPECT_EQ(ParseFormatLine("FORMAT= 2.6 ,x,,4abc"), expected);
}

TEST(TranslationFileFormat, IDCodeLineEveryField)
{
    // The id code is upper-cased, and no slash leaves the originator empty. Empty match fields
    // default to true for accepting by CLID and to false for the alive test.
    const IDCodeLine line = ParseIDCodeLine("abc123;Bank;60;Map1/10/20;;;Cust;;;");
    EXPECT_EQ(line.IdCode, "ABC123");
    EXPECT_EQ(line.Originator, "");
    EXPECT_EQ(line.ObjectName, "Bank");
    EXPECT_EQ(line.AliveTestInterval, 60);
    EXPECT_EQ(line.MapName, "Map1/10/20");
    EXPECT_EQ(line.Customer, "Cust");
    EXPECT_TRUE(line.MatchCLIDToAcceptMessage);
    EXPECT_FALSE(line.MatchCLIDForAliveTest);
    EXPECT_EQ(line.ResetIdCode, "");

    // The leading blank of the id code goes but the trailing one stays. The originator is cut at
    // its second slash and upper-cased with its blank kept. 15.5 rounds to 16, 0 and 1 read as
    // false and true, and the export fields, customer and reset code are trimmed, while the name
    // and map keep their blanks.
    const IDCodeLine full = ParseIDCodeLine(" 456 / sender/x ; Depot ;15.5; Map3 ; X1 ; 1F ; Haulage ; 0 ; 1 ; res456");
    EXPECT_EQ(full.IdCode, "456 ");
    EXPECT_EQ(full.Originator, " SENDER");
    EXPECT_EQ(full.ObjectName, " Depot ");
    EXPECT_EQ(full.AliveTestInterval, 16);
    EXPECT_EQ(full.MapName, " Map3 ");
    EXPECT_EQ(full.KDM600ExportAlarmCode, "X1");
    EXPECT_EQ(full.KDM600ExportProtocol, "1F");
    EXPECT_EQ(full.Customer, "Haulage");
    EXPECT_FALSE(full.MatchCLIDToAcceptMessage);
    EXPECT_TRUE(full.MatchCLIDForAliveTest);
    EXPECT_EQ(full.ResetIdCode, "res456");
}

TEST(TranslationFileFormat, IDCodeLineShortAndOddFields)
{
    // A line with only a code leaves every other field at its default.
    const IDCodeLine shortLine = ParseIDCodeLine("7");
    EXPECT_EQ(shortLine.IdCode, "7");
    EXPECT_EQ(shortLine.AliveTestInterval, 0);
    EXPECT_TRUE(shortLine.MatchCLIDToAcceptMessage);

    // Both yes and -1 read as false, and abc as interval 0.
    const IDCodeLine odd = ParseIDCodeLine("9;x;abc;;;;;yes;-1;");
    EXPECT_EQ(odd.AliveTestInterval, 0);
    EXPECT_FALSE(odd.MatchCLIDToAcceptMessage);
    EXPECT_FALSE(odd.MatchCLIDForAliveTest);
}

TEST(TranslationFileFormat, TypeCodeLine)
{
    // The type code keeps its case while fields are trimmed.
    const TypeCodeLine line = ParseTypeCodeLine("bA ; 3 ; Burglary ; BR ");
    EXPECT_EQ(line.TypeCode, "bA");
    EXPECT_EQ(line.Prio, 3);
    EXPECT_EQ(line.Name, "Burglary");
    EXPECT_EQ(line.ResetTypeCode, "BR");

    const TypeCodeLine noPrio = ParseTypeCodeLine("X;abc");
    EXPECT_EQ(noPrio.Prio, 0);
    EXPECT_EQ(noPrio.Name, "");
    // -1.5 rounds away from zero, to -2.
    EXPECT_EQ(ParseTypeCodeLine("Y;-1.5").Prio, -2);
}
