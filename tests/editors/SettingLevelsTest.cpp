/*
 * Checks SettingLevels. NodeLevelAndCategory builds a tag of the form level;,categories,.
 * IsWithinLevelAndCategory decides from such a tag whether a level and category are shown.
 * ReadCategories reads the category ini file into number and name pairs.
 */
#include "editors/SettingLevels.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingLevels, NodeLevelAndCategory)
{
    EXPECT_EQ(SettingLevels::NodeLevelAndCategory(2, "1,3"), "2;,1,3,");
    EXPECT_EQ(SettingLevels::NodeLevelAndCategory(0, ""), "0;,,");
}

struct LevelCase {
    const char* tag;
    qint16 level;
    qint16 category;
    bool shown;
};

// A tag is shown when its level does not exceed the given level; a negative tag level is always
// shown. Levels round half to even, so 1.5 reads as 2. The category must stand exactly between two
// commas, with no blanks. Category 0 passes an empty list.
const LevelCase LevelCases[] = {
    {"0;,,", 0, 0, true},
    {"1;,,", 0, 0, false},
    {"1;,,", 1, 0, true},
    {"3;,,", 2, 0, false},      // above the highest level: never shown
    {"-1;,,", 0, 0, true},      // negative: always shown
    {"1.5;,,", 1, 0, false},    // reads as 2
    {"2.5;,,", 2, 0, true},     // reads as 2
    {"x;,,", 0, 0, true},       // no number reads as 0
    {"0;,1,3,", 0, 3, true},
    {"0;,1,3,", 0, 2, false},
    {"0;,1,13,", 0, 3, false},
    {"0;,1, 3,", 0, 3, false},  // a blank before the number
    {"0;,1,3 ,", 0, 3, false},  // a blank after the last number
    {"0;,,", 0, 5, false},
    {"2;,5,", 1, 5, false},     // the level fails first
};

TEST(SettingLevels, IsWithinLevelAndCategory)
{
    for (const LevelCase& c : LevelCases) {
        SCOPED_TRACE(std::string(c.tag) + " level " + std::to_string(c.level) + " category " + std::to_string(c.category));
        EXPECT_EQ(SettingLevels::IsWithinLevelAndCategory(c.tag, c.level, c.category), c.shown);
    }
}

TEST(SettingLevels, CategoryFile)
{
    TempDataFolder folder;
    // Values are trimmed. Empty values and numbers over 99 are dropped, and the pairs come back
    // ordered by number.
    const QString path = folder.Write("Settings/Templates/SettingCategories_044.ini",
                                      "[SettingCategories]\r\n2= Sound \r\n0=All\r\n7=\r\n99=Last\r\n100=Beyond\r\n");
    const QList<std::pair<qint16, QString>> expected = {{0, "All"}, {2, "Sound"}, {99, "Last"}};
    EXPECT_EQ(SettingLevels::ReadCategories(path), expected);
    // A missing file gives an empty list.
    EXPECT_TRUE(SettingLevels::ReadCategories(folder.File("none.ini")).isEmpty());
}

}  // namespace
