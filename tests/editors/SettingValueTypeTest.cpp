#include "editors/SettingValueType.h"
#include "core/settings/SettingValue.h"
#include "core/text/LanguageTexts.h"
#include "editors/SettingColour.h"
#include "platform/Profile.h"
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

// The value as the station gets it: written into a settings file as the editor writes it and
// read back with the station's reader.
QString ThroughTheFile(const TempFolder& folder, const QString& value)
{
    const QString file = folder.File("Rule.ini");
    EXPECT_TRUE(Profile::WriteString("General", "Key", value, file));
    Profile::ForgetCachedFiles();
    return Profile::GetString("General", "Key", "missing", file);
}

// One rule for both: a number or a choice the editor takes is the one the station reads, and
// what the station would read otherwise (a no-break or other non-ASCII blank, a decimal point)
// the editor refuses; a colour shows as the station reads it, odd and short pairs included.
TEST(SettingValueType, TheEditorTakesAndShowsWhatTheStationReads)
{
    TempFolder folder;
    struct Number {
        const char* select;
        QString value;
        bool taken;
    };
    const Number numbers[] = {
        {"TEXT", "80", true},
        {"TEXT", " 80\t", true},
        {"TEXT", "\"80\"", true},
        {"TEXT", "+80", true},
        {"TEXT", "080", true},
        {"TEXT", QString(QChar(0xA0)) + "80", false},
        {"TEXT", "80" + QString(QChar(0xA0)), false},
        {"TEXT", QString(QChar(0x2003)) + "80", false},
        {"TEXT", QString(QChar(0x3000)) + "80", false},
        {"TEXT", "8 0", false},
        {"TEXT", "80.0", false},
        {"TEXT", "1e2", false},
        {"COMBO=0,1", " 1 ", true},
        {"COMBO=0,1", QString(QChar(0xA0)) + "1", false},
    };
    for (const Number& row : numbers) {
        SCOPED_TRACE(row.value.toStdString());
        const bool choice = QString(row.select).startsWith("COMBO");
        const SettingValueType type = SettingValueType::Of(choice ? "" : "NUMBER=0,65535", row.select);
        ASSERT_EQ(type.Takes(row.value, "default"), row.taken);
        if (!row.taken)
            continue;
        const QString read = ThroughTheFile(folder, row.value);
        if (choice)
            EXPECT_EQ(read, SettingValue::AsRead(row.value));
        else
            EXPECT_EQ(SettingValue::Int32(read), SettingValue::WholeNumber(row.value).value_or(-1));
    }

    struct Colours {
        const char* kind;
        const char* value;
        QColor fore;  // the only colour of a COLOR1 value
        QColor back;
    };
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const Colours colours[] = {
        {"COLOR1", "00FF00", QColor(0, 255, 0), black},
        {"COLOR1", "FF", red, black},
        {"COLOR1", "", black, black},
        {"COLOR2", "FF0000;0000FF", red, blue},
        {"COLOR2", "FF0000", red, black},
        {"COLOR2", "", black, black},
        // The first half is not six characters: its ";" stands in another place.
        {"COLOR2", "FF;000000", black, red},
        {"COLOR2", "FFFFFFF;0000FF", QColor(255, 255, 255), QColor(0, 0x0F, 0)},
        {"COLOR2", "FF0000;FF", red, red},
        {"COLOR2", "FF0000;0000FF;00FF00", red, blue},
    };
    for (const Colours& row : colours) {
        SCOPED_TRACE(row.value);
        const bool pair = QString(row.kind) == "COLOR2";
        const QString read = ThroughTheFile(folder, row.value);
        const SettingValue::ColourPair station =
            pair ? SettingValue::ColourPairOf(read) : SettingValue::ColourPair{SettingValue::Colour(read), 0};
        EXPECT_EQ(SettingColour::Shown(read, 0, pair), row.fore);
        EXPECT_EQ(SettingColour::ToColour(station.fore), row.fore);
        if (!pair)
            continue;
        EXPECT_EQ(SettingColour::Shown(read, 1, pair), row.back);
        EXPECT_EQ(SettingColour::ToColour(station.back), row.back);
        // A colour picked in the editor keeps the other as shown, and the station reads both so.
        const QColor green(0, 255, 0);
        const SettingValue::ColourPair picked =
            SettingValue::ColourPairOf(ThroughTheFile(folder, SettingColour::Replace(read, 0, green, true)));
        EXPECT_EQ(SettingColour::ToColour(picked.fore), green);
        EXPECT_EQ(SettingColour::ToColour(picked.back), row.back);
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
