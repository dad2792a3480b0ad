/*
 * Pins the rule language of EvaluateXMLFieldRule. In a rule's text, bracketed tag names are filled
 * from the tags of an XML document, and a tag may take a character range and a width.
 * XMLFieldRuleLimits and TemplateScanner::MaxWidth bound how long the result grows and how many
 * tags it looks up.
 */
#include "TestSupport.h"

#include "intake/fieldrules/XMLFieldRule.h"
#include "core/templates/TemplateScanner.h"

#include <gtest/gtest.h>

namespace {

using XMLFieldRuleLimits::MaxLength;

// Note holds placeholder text, so rows can show that values are not scanned again; cf is a
// lowercase tag that a rule names in upper case.
const QString Document = QStringLiteral(
    "<EventCode>130</EventCode><EventText>Fire</EventText><Reference>77</Reference>"
    "<TransmitterCode>ABCDEFGHIJ</TransmitterCode><Note>[Reference]</Note><cf>slash</cf>");

struct Row {
    const char* rule;
    QString expected;
};

TEST(XMLFieldRuleTest, RuleForms)
{
    // A range counts from 0 and includes both ends, so 0-5 gives ABCDEF and -3 gives ABCD, while
    // the reversed 3-1 gives only D. After a second colon, a width pads with blanks or cuts; a
    // width of 0, or one that is not a positive number, gives nothing.
    const Row rows[] = {
        {"[EventCode]", "130"},
        {"[EventText] [Reference]", "Fire 77"},
        {"[eventtext]", "Fire"},
        {"[TransmitterCode:0-5]", "ABCDEF"},
        {"[TransmitterCode:3]", "D"},
        {"[TransmitterCode:-3]", "ABCD"},
        {"[TransmitterCode:3-1]", "D"},
        {"[TransmitterCode:20-30]", ""},
        {"[TransmitterCode:]", "ABCDEFGHIJ"},
        {"[Reference::10]", "77        "},
        {"[TransmitterCode::3]", "ABC"},
        {"[TransmitterCode:1-3:2]", "BC"},
        {"[Reference::0]", ""},
        {"[Reference::x]", ""},
        {"[Reference::-2]", ""},
        {"constant text", "constant text"},
        {"", ""},
        {"[13][10]", "\r\n"},
        {"[0] [300] [256]", "[0] [300] [256]"},
        {"[]", ""},
        {"[Missing]", ""},
        {"[[EventText]", "[Fire"},
        {"[EventText", "[EventText"},
        {"a]b", "a]b"},
        // Values are inserted as they are, never scanned again.
        {"[Note]", "[Reference]"},
        // No edit directives in rules: these name tags.
        {"[CF:/][EventText]", "sFire"},
        {"[R:FIRE:X][EventText]", "Fire"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EvaluateXMLFieldRule(Document, QString::fromLatin1(row.rule)), row.expected) << row.rule;
}

TEST(XMLFieldRuleTest, RangesAndWidthsAtTheirCaps)
{
    const qsizetype width = TemplateScanner::MaxWidth;
    const QString max = QString::number(width);
    struct Case {
        QString rule;
        qsizetype length;
    };
    // Widths above MaxWidth are held to it, even past the int range or in exponent form. A range
    // end beyond the value stops at its 2 characters, and a start beyond the value gives nothing.
    const Case cases[] = {
        {"[Reference::" + max + "]", width},
        {"[Reference::" + QString::number(width + 1) + "]", width},
        {"[Reference::2147483647]", width},
        {"[Reference::99999999999999999999]", width},
        {"[Reference::1E300]", width},
        {"[Reference:0-99999999999999999999]", 2},
        {"[Reference:2147483647-2147483648]", 0},
        {"[Reference:99999999999999999999]", 0},
        {"[Reference:-99999999999]", 2},
        // Many wide placeholders still end at the cap of the whole rule.
        {QString("[Reference::4096]").repeated(20), MaxLength},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateXMLFieldRule(Document, c.rule).size(), c.length) << c.rule.toStdString();
    EXPECT_TRUE(EvaluateXMLFieldRule(Document, "[Reference::70000]").startsWith("77   "));
}

TEST(XMLFieldRuleTest, ValuesFromTheDocumentCannotMultiplyWithoutBound)
{
    // A long value named many times: the text stops growing at the cap.
    const QString document = "<Big>" + QString(40000, u'x') + "</Big>";
    EXPECT_EQ(EvaluateXMLFieldRule(document, QString("[Big]").repeated(1000)).size(), MaxLength);

    // Different tags are looked up a bounded number of times; a tag already looked up
    // still counts.
    const int lookups = XMLFieldRuleLimits::MaxTagLookups;
    // Builds MaxTagLookups + 1 different tags. All but the last are filled, and the last stays as
    // its placeholder. T0 names t0 again in other case and is still filled after the limit is
    // reached.
    QString tags;
    QString rule;
    QString expected;
    for (int i = 0; i <= lookups; ++i) {
        tags += QStringLiteral("<t%1>v%1</t%1>").arg(i);
        rule += QStringLiteral("[t%1]").arg(i);
        expected += i < lookups ? QStringLiteral("v%1").arg(i) : QStringLiteral("[t%1]").arg(i);
    }
    EXPECT_EQ(EvaluateXMLFieldRule(tags, rule + "[T0]"), expected + "v0");
}

}  // namespace
