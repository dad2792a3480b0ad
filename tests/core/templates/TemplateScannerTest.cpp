/*
 * Checks how TemplateScanner::Scan cuts a template into text, bracketed placeholders, directives
 * and character codes, and how WidthOf and FontSizeOf bound a number. Each scan case runs twice,
 * once with directives on and once with them off. Described flattens the resulting item list into
 * one short string, so a whole expected list compares as a single value. The table shows that with
 * directives on, names such as CF, REPLACE and R become upper-cased directives that keep at most
 * two arguments. With directives off, the same brackets stay placeholders exactly as typed.
 */
#include "core/templates/TemplateScanner.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The items in a short form: T(text) P(name|range|width) D(name|argument1|argument2) C(code).
QString Described(const QList<TemplateItem>& items)
{
    // Fields are joined with "|", so an empty field shows as nothing between separators; a bare
    // [b] reads P(b||).
    QString described;
    for (const TemplateItem& item : items) {
        switch (item.kind) {
        case TemplateItem::Kind::Text: described += "T(" + item.written + ")"; break;
        case TemplateItem::Kind::Placeholder:
            described += "P(" + item.name + "|" + item.range + "|" + item.width + ")";
            break;
        case TemplateItem::Kind::Directive:
            described += "D(" + item.name + "|" + item.argument1 + "|" + item.argument2 + ")";
            break;
        // The character is written as its decimal code, so [13] reads C(13).
        case TemplateItem::Kind::CharacterCode: described += QString("C(%1)").arg(item.character.unicode()); break;
        }
    }
    return described;
}

// One template with the two item lists it must give, as Described strings.
struct ScanCase {
    const char* text;
    const char* withDirectives;
    const char* withoutDirectives;
};

class TemplateScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TemplateScan, CutsTextAndBrackets)
{
    const ScanCase& c = GetParam();
    // The same text must give the withDirectives string when directives are on and the
    // withoutDirectives string when they are off.
    EXPECT_EQ(Described(TemplateScanner::Scan(c.text, TemplateScanner::Directives::On)), c.withDirectives);
    EXPECT_EQ(Described(TemplateScanner::Scan(c.text, TemplateScanner::Directives::Off)), c.withoutDirectives);
}

// The edge rows pin the rules. [Replace:a:b:c] drops its third argument. [0] and [256] stay plain
// text, so only some numbers become character codes. [13:1] has a colon, so it is a placeholder.
// In [[x] the first bracket is text. An unclosed [x and a stray ] stay text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TemplateScan,
    ::testing::Values(ScanCase{"", "", ""},
                      ScanCase{"a[b]c", "T(a)P(b||)T(c)", "T(a)P(b||)T(c)"},
                      ScanCase{"[Id:1-2:5]", "P(Id|1-2|5)", "P(Id|1-2|5)"},
                      ScanCase{"[cf:/:x]", "D(CF|/|X)", "P(cf|/|x)"},
                      ScanCase{"[Replace:a:b:c][R]", "D(REPLACE|A|B)D(R||)", "P(Replace|a|b)P(R||)"},
                      ScanCase{"[13][10]", "C(13)C(10)", "C(13)C(10)"},
                      ScanCase{"[0]x[256]", "T([0]x[256])", "T([0]x[256])"},
                      ScanCase{"[13:1]", "P(13|1|)", "P(13|1|)"},
                      ScanCase{"[]", "P(||)", "P(||)"},
                      ScanCase{"[[x]", "T([)P(x||)", "T([)P(x||)"},
                      ScanCase{"[x", "T([x)", "T([x)"},
                      ScanCase{"]x]", "T(]x])", "T(]x])"}));

// Widths stop at 4096 and font sizes at 200, even for 1e30. A positive font size below 4 is raised
// to 4, and "3.5" rounds to 4. Zero and non-numbers give 0, and a negative value passes through
// unchanged in both.
TEST(TemplateScanner, WidthsAndFontSizesAreBounded)
{
    const struct {
        const char* text;
        qint32 width;
        double fontSize;
    } rows[] = {
        {"8", 8, 8.0},
        {"4096", 4096, 200.0},
        {"4097", 4096, 200.0},
        {"2000000000", 4096, 200.0},
        {"1e30", 4096, 200.0},
        {"3.5", 4, 4.0},
        {"1", 1, 4.0},
        {"0", 0, 0.0},
        {"x", 0, 0.0},
        {"-2", -2, -2.0},
    };
    for (const auto& row : rows) {
        // Streaming the text names the failing row.
        EXPECT_EQ(TemplateScanner::WidthOf(row.text), row.width) << row.text;
        EXPECT_EQ(TemplateScanner::FontSizeOf(row.text), row.fontSize) << row.text;
    }
}

}  // namespace
