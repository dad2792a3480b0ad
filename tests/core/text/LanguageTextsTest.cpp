/*
 * Tests LoadLanguageFile and GetText against a fixture language folder, the shipped default
 * settings and the shipped language file. Each fixture test points the station's program folder at
 * the fixture and writes the General/Language setting through UseLanguage. The setting names the
 * file exactly as stored. A failed load returns false and leaves no texts, and a station reset
 * forgets loaded texts. The last test checks that every line of the shipped file ends in CR LF and
 * that the numbers strictly rise.
 */
#include "core/text/LanguageTexts.h"

#include "TestSupport.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class LanguageTexts : public ::testing::Test {
protected:
    // The setting goes into the settings INI in the test's own data folder through WriteIni.
    void UseLanguage(const QString& language) { WriteIni("General", "Language", language); }

    // Each test gets its own data folder, which holds the settings file that the tests read back.
    TempDataFolder folder;
};

TEST_F(LanguageTexts, FixtureFileLoadsWithItsRules)
{
    State().ProgramFolder = Fixture("language/");
    UseLanguage("901");
    ASSERT_TRUE(LoadLanguageFile());
    EXPECT_EQ(GetText(0), "Testish");
    EXPECT_EQ(GetText(1095), "Alarm");
    EXPECT_EQ(GetText(12), " x ");
    EXPECT_EQ(GetText(77), "First");
    EXPECT_EQ(GetText(42), "Leading blanks");
    // Windows-1252 bytes, the euro sign among them.
    EXPECT_EQ(GetText(5000), QString::fromUtf8("Ångström €"));
    EXPECT_EQ(GetText(900), "Last line without end");
    EXPECT_EQ(GetText(123), "Invalid Text (123)");
}

TEST_F(LanguageTexts, StationResetForgetsTheTexts)
{
    State().ProgramFolder = Fixture("language/");
    UseLanguage("901");
    ASSERT_TRUE(LoadLanguageFile());
    ResetStationState();
    EXPECT_EQ(GetText(0), "Invalid Text (0)");
}

TEST_F(LanguageTexts, NoLanguageSetGivesFalseAndNoTexts)
{
    State().ProgramFolder = Fixture("language/");
    UseLanguage("901");
    ASSERT_TRUE(LoadLanguageFile());
    // Clearing the setting after a good load shows that a failed load also drops the texts loaded
    // before it.
    UseLanguage("");
    EXPECT_FALSE(LoadLanguageFile());
    EXPECT_EQ(GetText(0), "Invalid Text (0)");
}

TEST_F(LanguageTexts, LanguageWithoutFileGivesFalseAndKeepsTheSetting)
{
    State().ProgramFolder = Fixture("language/");
    UseLanguage("999");
    // The raw settings bytes are taken before the load, so the test can show that a failed load
    // writes nothing back.
    const QByteArray settingsBefore = folder.Read("Settings/Quelvar.INI");
    EXPECT_FALSE(LoadLanguageFile());
    EXPECT_EQ(folder.Read("Settings/Quelvar.INI"), settingsBefore);
    EXPECT_EQ(ReadIni("General", "Language", ""), "999");
}

TEST_F(LanguageTexts, LanguageValueIsUsedAsStored)
{
    State().ProgramFolder = Fixture("language/");
    UseLanguage("901");
    EXPECT_TRUE(LoadLanguageFile());
    // "0901" would be the same number, but it names another file.
    UseLanguage("0901");
    EXPECT_FALSE(LoadLanguageFile());
}

TEST_F(LanguageTexts, ShippedDefaultSettingsNameTheShippedLanguage)
{
    // The build puts the program's files beside the test binaries.
    const QString programFolder = QCoreApplication::applicationDirPath() + "/";
    // Shipped defaults copied in as the settings file must name a language whose file loads. Text
    // 0 is the language's own name, and 1045 must be a real text.
    ASSERT_TRUE(QFile::copy(programFolder + "Quelvar.Default_INI", folder.File("Settings/Quelvar.INI")));
    ASSERT_TRUE(LoadLanguageFile());
    EXPECT_EQ(GetText(0), "English");
    EXPECT_FALSE(GetText(1045).startsWith("Invalid Text"));
}

TEST(ShippedLanguageFile, IsSortedByNumberWithOneTextEach)
{
    QFile file(QCoreApplication::applicationDirPath() + "/QX_Lang.044");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Because the file must end in CR LF, splitting on LF leaves one empty piece at the end, which
    // is removed next.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the last line end
    qint64 previous = -1;
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r')) << line.constData();
        const qsizetype equals = line.indexOf('=');
        // An index above 0 means every line has a non-empty number before its "=".
        ASSERT_GT(equals, 0) << line.constData();
        bool numeric = false;
        const qint64 number = line.left(equals).toLongLong(&numeric);
        ASSERT_TRUE(numeric) << line.constData();
        // Starting from -1 allows number 0 and requires each number to be larger than the last, so
        // no number appears twice.
        EXPECT_GT(number, previous) << line.constData();
        previous = number;
    }
}

}  // namespace
