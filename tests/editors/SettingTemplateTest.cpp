/*
 * Checks SettingTemplate's text helpers and its one-file cache. ValueIn, ParameterSections, the
 * template name helpers, SelectKind and ReadNumber are tested on plain strings. LoadTemplateFile
 * fills the cache from a path, after which GetTemplateValue reads from the cached text. The last
 * test shows when a load reads the file again and when it keeps what it has.
 */
#include "editors/SettingTemplate.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One lookup: a template text, a section and a key, and the value expected back.
struct ValueCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
};

// Template lines end in CR LF; "<none>" is the caller's default.
const ValueCase ValueCases[] = {
    {"plain line", "[A]\r\nLevel=1\r\n", "A", "Level", "1"},
    {"section and key without regard to case", "[a]\r\nlevel=1\r\n", "A", "LEVEL", "1"},
    {"key inside a longer key", "[A]\r\nMaxLevel=3\r\nLevel=1\r\n", "A", "Level", "3"},
    {"key inside an earlier value", "[A]\r\nDescription=Set Level=2 for service\r\nLevel=1\r\n", "A", "Level",
     "2 for service"},
    {"empty value", "[A]\r\nDefault=\r\nLevel=1\r\n", "A", "Default", ""},
    {"blanks belong to a line value", "[A]\r\nDefault= x \r\n", "A", "Default", " x "},
    {"block with line breaks", "[A]\r\nDescription={\r\nFirst line\\nSecond\r\n}\r\n", "A", "Description",
     "First line\r\nSecond"},
    {"block on one line", "[A]\r\nDescription={\\nText\\n}\r\n", "A", "Description", "Text"},
    {"upper-case N stays", "[A]\r\nDescription={a\\Nb}\r\n", "A", "Description", "a\\Nb"},
    {"block without closing brace", "[A]\r\nDescription={one\r\ntwo", "A", "Description", "one\r\ntwo"},
    {"block runs over the section end", "[A]\r\nD={x\r\n[B]\r\n}\r\n", "A", "D", "x\r\n[B]"},
    {"last line without CR LF", "[A]\r\nDefault=xyz", "A", "Default", "xyz"},
    {"key of the next section", "[A]\r\nPath=a\r\n[B]\r\nLevel=2\r\n", "A", "Level", "<none>"},
    {"bracket inside a line does not end", "[A]\r\nX=[y]\r\nLevel=2\r\n", "A", "Level", "2"},
    {"missing section", "[A]\r\nLevel=1\r\n", "B", "Level", "<none>"},
    {"missing key", "[A]\r\nLevel=1\r\n", "A", "Path", "<none>"},
    {"section header found inside a value", "[A]\r\nD=use [Date] here\r\nLevel=4\r\n[Date]\r\nLevel=1\r\n", "Date",
     "Level", "4"},
};

TEST(SettingTemplate, GetTemplateValue)
{
    for (const ValueCase& c : ValueCases) {
        SCOPED_TRACE(c.name);
        // The lookup searches the text rather than whole lines. A key inside MaxLevel or inside an
        // earlier value is found first, and a section header inside a value also counts. A braced
        // block turns \n into CR LF and drops the line breaks at its edges, as the block cases
        // show.
        EXPECT_EQ(SettingTemplate::ValueIn(c.text, c.section, c.key, "<none>"), QString::fromUtf8(c.expected));
    }
}

TEST(SettingTemplate, ParameterSectionsFollowTheHeaderRule)
{
    const QString text =
        " [First]\r\nDescription={\r\n[Note]\r\n}\r\n[Template/Port]\r\nx=1\r\n[template]\r\n"
        "Text=[Inline]\r\n[NoBreak] after\r\n[Second]\r\nSelect=TEXT\r\n[Last]";
    // A header counts only at a line start, or after one leading character, and only when CR LF
    // follows. Names starting with template, in any case, are skipped. [Note] inside a braced
    // block still counts, while [Inline], [NoBreak] and the final [Last] do not.
    EXPECT_EQ(SettingTemplate::ParameterSections(text), (QStringList{"First", "Note", "Second"}));
    EXPECT_EQ(SettingTemplate::ParameterSections("[A]\r\n"), QStringList{"A"});
    EXPECT_EQ(SettingTemplate::ParameterSections("x[A]\r\n"), QStringList{"A"});
    EXPECT_TRUE(SettingTemplate::ParameterSections("xy[A]\r\n").isEmpty());
}

TEST(SettingTemplate, NamesOfTemplateFiles)
{
    // Any name starting with port, in any letter case, gives Port; other names stay as they are.
    EXPECT_EQ(SettingTemplate::IniFileTemplateOf("PortKdm"), "Port");
    EXPECT_EQ(SettingTemplate::IniFileTemplateOf("portgsm"), "Port");
    EXPECT_EQ(SettingTemplate::IniFileTemplateOf("Quelvar"), "Quelvar");
    // The section is what lies between the base plus one character and the _044.tpl end.
    EXPECT_EQ(SettingTemplate::SectionOfFileName("Port_General_044.tpl", "Port", "044"), "General");
    EXPECT_EQ(SettingTemplate::SectionOfFileName("Quelvar_NetWork_044.tpl", "Quelvar", "044"), "NetWork");
    // Read for base "Users" as well, since the wildcard is the base and "*".
    EXPECT_EQ(SettingTemplate::SectionOfFileName("UsersExtra_General_044.tpl", "Users", "044"), "xtra_General");
    // No section part gives an empty section.
    EXPECT_EQ(SettingTemplate::SectionOfFileName("Users_044.tpl", "Users", "044"), "");
}

TEST(SettingTemplate, SelectKindAndNumbers)
{
    // The text before the first = is upper-cased, with its blanks kept.
    EXPECT_EQ(SettingTemplate::SelectKind("section=Name=Value"), "SECTION");
    EXPECT_EQ(SettingTemplate::SelectKind(" COMBO=1,2"), " COMBO");
    // Halves round to even, leading blanks are skipped, and a text without a number reads as 0.
    EXPECT_EQ(SettingTemplate::ReadNumber("1.5"), 2);
    EXPECT_EQ(SettingTemplate::ReadNumber("2.5"), 2);
    EXPECT_EQ(SettingTemplate::ReadNumber(" 1"), 1);
    EXPECT_EQ(SettingTemplate::ReadNumber("abc"), 0);
    EXPECT_EQ(SettingTemplate::ReadNumber("-1"), -1);
}

TEST(SettingTemplate, LoadTemplateFileCachesOneText)
{
    TempDataFolder folder;
    const QString path = folder.Write("Settings/Templates/A_B_044.tpl", "[B]\r\nLevel=1\r\n");
    SettingTemplate cache;
    cache.LoadTemplateFile(path);
    EXPECT_EQ(cache.GetTemplateValue("B", "Level", ""), "1");

    // The same name is not read again; another spelling of it is.
    folder.Write("Settings/Templates/A_B_044.tpl", "[B]\r\nLevel=2\r\n");
    // Same path as the cached one, so the changed file is not read and 1 remains.
    cache.LoadTemplateFile(path);
    EXPECT_EQ(cache.GetTemplateValue("B", "Level", ""), "1");
    // The other spelling replaces the cached text, here with an empty one, so the default d is
    // returned.
    cache.LoadTemplateFile(folder.File("Settings/Templates/A_b_044.tpl"));
    EXPECT_EQ(cache.TemplateText(), "");
    EXPECT_EQ(cache.GetTemplateValue("B", "Level", "d"), "d");
    cache.LoadTemplateFile(path);
    // Going back to the first path reads the file again and finds 2.
    EXPECT_EQ(cache.GetTemplateValue("B", "Level", ""), "2");

    // A missing file keeps its name, so it is not tried again at once.
    const QString missing = folder.File("Settings/Templates/None_B_044.tpl");
    cache.LoadTemplateFile(missing);
    EXPECT_EQ(cache.TemplateFileName(), missing);
    folder.Write("Settings/Templates/None_B_044.tpl", "[B]\r\nLevel=1\r\n");
    // The name is the cached one, so the newly written file is not read.
    cache.LoadTemplateFile(missing);
    EXPECT_EQ(cache.TemplateText(), "");
}

}  // namespace
