/*
 * Tests PrepareFolders, which picks the data folder (the program folder, or the /PATH value when
 * its last level can be made), creates the standard sub-folders and moves the process's current
 * folder there. On first start it copies each "Name.Default_Ext" program file into Settings as
 * "Name.Ext" without replacing existing files. Templates are copied into Settings/Templates
 * whenever they are missing. The last test checks that WaitStartDelay calls its sleep once per
 * whole second of the parsed delay.
 */
#include "app/CommandLine.h"
#include "app/Folders.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The seven sub-folders every data folder must get.
const QStringList StandardFolders = {"LogFiles", "Data", "AlarmFiles", "Information", "Comments", "Maps", "Settings"};

// A program folder with one default file of each kind, and a temporary place for data folders.
// The process's current folder is put back afterwards.
class PrepareFoldersTest : public ::testing::Test {
protected:
    // State and configuration are reset so folders from an earlier test are not carried over, and
    // the current folder is saved because PrepareFolders can change it. The program folder ends in
    // "/". Readme.txt has no "Default_" extension and must not be copied.
    void SetUp() override
    {
        ResetState();
        ResetConfig();
        m_previousCurrent = QDir::currentPath();
        m_program = m_root.path() + "/program/";
        QDir().mkpath(m_program);
        Write(m_program + "Quelvar.Default_INI", "[General]\r\nLanguage=044\r\n");
        Write(m_program + "Port1.Default_INI", "[General]\r\nDescription=North\r\n");
        Write(m_program + "Alarm.Default_TypeCode", "types");
        Write(m_program + "Alarm.Default_IDCode", "ids");
        Write(m_program + "Sia.Default_DataCode", "sia");
        Write(m_program + "Readme.txt", "not a default file");
    }

    // Puts back the current folder that the /PATH tests moved into the temporary data folder.
    void TearDown() override
    {
        QDir::setCurrent(m_previousCurrent);
        ResetState();
    }

    // ASSERT_TRUE in a void helper leaves only this helper on failure; the calling test goes on.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing file reads as empty bytes, so the tests cannot tell it apart from an empty one.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Goes through the real parser, so switches and /PATH behave as on a real start.
    static bool Prepare(const QStringList& arguments, const QString& program)
    {
        return PrepareFolders(ParseCommandLine(arguments), program);
    }

    QTemporaryDir m_root;
    QString m_program;
    QString m_previousCurrent;
};

// Five files in Settings: the five defaults, with Readme.txt left out.
TEST_F(PrepareFoldersTest, FirstStartInTheProgramFolder)
{
    // The program folder comes without its "/".
    ASSERT_TRUE(Prepare({"/SPEEDUPALIVETEST", "/NOBCOL"}, m_program.chopped(1)));

    EXPECT_EQ(State().ProgramFolder, m_program);
    EXPECT_EQ(State().DataFolder, m_program);
    EXPECT_TRUE(State().SpeedUpAliveTest);
    EXPECT_TRUE(State().NoBackColor);
    for (const QString& folder : StandardFolders)
        EXPECT_TRUE(QFileInfo(m_program + folder).isDir()) << folder.toStdString();

    const QString settings = m_program + "Settings/";
    EXPECT_EQ(Read(settings + "Quelvar.INI"), "[General]\r\nLanguage=044\r\n");
    EXPECT_EQ(Read(settings + "Port1.INI"), "[General]\r\nDescription=North\r\n");
    EXPECT_EQ(Read(settings + "Alarm.TypeCode"), "types");
    EXPECT_EQ(Read(settings + "Alarm.IDCode"), "ids");
    EXPECT_EQ(Read(settings + "Sia.DataCode"), "sia");
    EXPECT_EQ(QDir(settings).entryList(QDir::Files).size(), 5);
}

// The second start neither overwrites the edited INI nor restores the deleted IDCode.
TEST_F(PrepareFoldersTest, LaterStartsCopyNothing)
{
    ASSERT_TRUE(Prepare({}, m_program));
    const QString settings = m_program + "Settings/";
    Write(settings + "Quelvar.INI", "[General]\r\nLanguage=901\r\n");
    QFile::remove(settings + "Alarm.IDCode");

    ASSERT_TRUE(Prepare({}, m_program));
    EXPECT_EQ(Read(settings + "Quelvar.INI"), "[General]\r\nLanguage=901\r\n");
    EXPECT_FALSE(QFileInfo::exists(settings + "Alarm.IDCode"));
}

// Templates follow a different rule than the defaults: missing ones are added on every start and
// existing ones are kept.
TEST_F(PrepareFoldersTest, EditorTemplatesReachTheDataFolder)
{
    QDir().mkpath(m_program + "Templates");
    Write(m_program + "Templates/Quelvar_General_044.tpl", "[AlarmPopup]\r\n");
    Write(m_program + "Templates/SettingCategories_044.ini", "[SettingCategories]\r\n");
    Write(m_program + "Templates/Format_044.fmt", "[AlarmFields]\r\n");
    const QString data = m_root.path() + "/data/";
    ASSERT_TRUE(Prepare({"/PATH:" + data}, m_program));
    const QString templates = data + "Settings/Templates/";
    EXPECT_EQ(Read(templates + "Quelvar_General_044.tpl"), "[AlarmPopup]\r\n");
    EXPECT_EQ(Read(templates + "SettingCategories_044.ini"), "[SettingCategories]\r\n");
    EXPECT_EQ(Read(templates + "Format_044.fmt"), "[AlarmFields]\r\n");

    // A later start brings what is missing and keeps what is there.
    Write(templates + "Quelvar_General_044.tpl", "local");
    Write(m_program + "Templates/Port_General_044.tpl", "[PortType]\r\n");
    ASSERT_TRUE(Prepare({"/PATH:" + data}, m_program));
    EXPECT_EQ(Read(templates + "Quelvar_General_044.tpl"), "local");
    EXPECT_EQ(Read(templates + "Port_General_044.tpl"), "[PortType]\r\n");
}

// The existing Alarm.TypeCode is kept while the other defaults are still copied.
TEST_F(PrepareFoldersTest, FirstStartNeverReplacesAFile)
{
    QDir().mkpath(m_program + "Settings");
    Write(m_program + "Settings/Alarm.TypeCode", "edited types");

    ASSERT_TRUE(Prepare({}, m_program));
    EXPECT_EQ(Read(m_program + "Settings/Alarm.TypeCode"), "edited types");
    EXPECT_EQ(Read(m_program + "Settings/Quelvar.INI"), "[General]\r\nLanguage=044\r\n");
}

// A path with a blank is accepted. DataFolder gains a trailing "/", the current folder becomes the
// data folder, and the program folder gets no sub-folders.
TEST_F(PrepareFoldersTest, DataFolderFromThePathSwitch)
{
    const QString data = m_root.path() + "/station data";
    ASSERT_TRUE(Prepare({"/path:" + data}, m_program));

    EXPECT_EQ(State().DataFolder, data + "/");
    EXPECT_EQ(QDir::currentPath(), data);
    for (const QString& folder : StandardFolders) {
        EXPECT_TRUE(QFileInfo(data + "/" + folder).isDir()) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m_program + folder)) << folder.toStdString();
    }
    EXPECT_EQ(Read(data + "/Settings/Quelvar.INI"), "[General]\r\nLanguage=044\r\n");
}

// "relative" is resolved against the current folder, giving root/relative/.
TEST_F(PrepareFoldersTest, RelativePathTakenFromTheCurrentFolder)
{
    QDir::setCurrent(m_root.path());
    ASSERT_TRUE(Prepare({"/PATH:relative"}, m_program));
    EXPECT_EQ(State().DataFolder, m_root.path() + "/relative/");
    EXPECT_TRUE(QFileInfo(m_root.path() + "/relative/Settings").isDir());
}

// Falls back to the program folder, leaves the current folder unchanged and copies the defaults
// there.
TEST_F(PrepareFoldersTest, UnusablePathLeavesTheProgramFolder)
{
    // Only the last level is made: a missing parent is not built.
    const QString deep = m_root.path() + "/missing/parent/data";
    ASSERT_TRUE(Prepare({"/PATH:" + deep}, m_program));
    EXPECT_EQ(State().DataFolder, m_program);
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + "/missing"));
    EXPECT_EQ(QDir::currentPath(), m_previousCurrent);
    EXPECT_TRUE(QFileInfo(m_program + "Settings/Quelvar.INI").isFile());
}

// A file named Settings blocks that folder, so the result is false, yet DataFolder is already set
// to the /PATH value.
TEST_F(PrepareFoldersTest, FalseWhenAStandardFolderCannotBeMade)
{
    const QString data = m_root.path() + "/blocked/";
    QDir().mkpath(data);
    Write(data + "Settings", "a file where the folder belongs");

    EXPECT_FALSE(Prepare({"/PATH:" + data}, m_program));
    EXPECT_EQ(State().DataFolder, data);
}

// One sleep per whole second: -3 and "abc" give none, and 2.5 gives 2, as the parser rounds it.
TEST(WaitStartDelay, OneSleepPerSecond)
{
    const struct {
        const char* argument;
        int sleeps;
    } rows[] = {{"/DELAY:3", 3}, {"/DELAY:-3", 0}, {"/DELAY:abc", 0}, {"/DELAY:2.5", 2}, {"/OTHER", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument);
        int sleeps = 0;
        // The injected sleep only counts, so the test never actually waits.
        WaitStartDelay(ParseCommandLine({row.argument}), [&sleeps] { ++sleeps; });
        EXPECT_EQ(sleeps, row.sleeps);
    }
}

}  // namespace
