#include "editors/SettingValueType.h"
#include "core/text/LanguageTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingValueType, TakesOnlyWhatItsTemplateTypes)
{
    struct Case {
        const char* type;
        const char* select;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"NUMBER=0,65535", "TEXT", "10600", true},
        {"NUMBER=0,65535", "TEXT", " 80 ", true},
        {"NUMBER=0,65535", "TEXT", "abc", false},
        {"NUMBER=0,65535", "TEXT", "80abc", false},
        {"NUMBER=0,65535", "TEXT", "8.5", false},
        {"NUMBER=0,65535", "TEXT", "&H50", false},
        {"NUMBER=0,65535", "TEXT", "65536", false},
        {"NUMBER=0,65535", "TEXT", "-1", false},
        {"NUMBER=0,65535", "TEXT", "", false},
        {"NUMBER=0,65535", "TEXT", "\"\"", false},
        {"NUMBER", "TEXT", "-2000000000000", true},
        {"NUMBER=-1,", "TEXT", "-2", false},
        {"NUMBER=-1,", "TEXT", "99999", true},
        {"NUMBER=,10", "TEXT", "11", false},
        {"number=,10", "TEXT", "-5", true},
        {"", "COMBO=0,1", "1", true},
        {"", "COMBO=0,1", "2", false},
        {"", "COMBO=RS232,TCPC,TCPS", "tcps", true},
        {"", "COMBO=\"a,b\",c", "a,b", true},
        {"", "COMBO=\"a,b\",c", "a", false},
        {"", "COMBOEDIT=0,1", "anything", true},
        {"", "TEXT", "anything", true},
        {"WORD", "TEXT", "anything", true},
    };
    for (const Case& c : cases) {
        const SettingValueType type = SettingValueType::Of(c.type, c.select);
        EXPECT_EQ(type.Takes(c.value, "default"), c.taken) << c.type << " " << c.select << " '" << c.value << "'";
    }
}

// A setting can always go back to its template's default, also an empty one.
TEST(SettingValueType, TheDefaultIsAlwaysTaken)
{
    const SettingValueType type = SettingValueType::Of("NUMBER=0,10", "TEXT");
    EXPECT_TRUE(type.Takes("", ""));
    EXPECT_TRUE(type.Takes("\"\"", ""));
    EXPECT_FALSE(type.Takes("", "5"));
}

TEST(SettingValueType, SaysWhatItTakes)
{
    TempDataFolder data;
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
    ASSERT_TRUE(LoadLanguageFile());
    EXPECT_EQ(SettingValueType::Of("NUMBER=0,65535", "TEXT").Described(), "a whole number from 0 to 65535");
    EXPECT_EQ(SettingValueType::Of("NUMBER=-1,", "TEXT").Described(), "a whole number of at least -1");
    EXPECT_EQ(SettingValueType::Of("NUMBER=,9", "TEXT").Described(), "a whole number of at most 9");
    EXPECT_EQ(SettingValueType::Of("NUMBER", "TEXT").Described(), "a whole number");
    EXPECT_EQ(SettingValueType::Of("", "COMBO=0,1,2").Described(), "one of 0, 1, 2");
    EXPECT_EQ(SettingValueType::Of("", "TEXT").TypeKind(), SettingValueType::Kind::Any);
}

}  // namespace
