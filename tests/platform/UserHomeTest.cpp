/*
 * Checks two things. First, a folder watch made over a temporary config folder reports, as lines
 * of text, each settings file whose time changed and each new file or folder. Second, this test's
 * QSettings file and a child shell's HOME and XDG_CONFIG_HOME all lie in a temporary home.
 */
#include "TestBasics.h"
#include "UserHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(UserHomeTest, TheWatchSeesEveryChangeToTheSettingsAndEveryNewEntry)
{
    TempFolder config;
    config.Write("Quelvar/Quelvar.conf", "[Settings]\nMainBox_Width=13500\n");
    config.Write("Unknown Organization/other.conf", "x");
    config.Write("editor/settings.conf", "kept");
    // The expected lines are built from the cleaned path so that they compare equal to the paths
    // the watch reports.
    const QString root = QDir::cleanPath(config.Path());

    // A watch with nothing written after it reports nothing.
    const ConfigFolderWatch unchanged(config.Path());
    EXPECT_TRUE(unchanged.Changes().isEmpty());

    {
        const ConfigFolderWatch watch(config.Path());
        config.Write("Quelvar/Quelvar.conf", "[Settings]\nMainBox_Width=12000\n");
        EXPECT_EQ(watch.Changes(), QStringList{root + "/Quelvar/Quelvar.conf changed"});
    }
    {
        const ConfigFolderWatch watch(config.Path());
        QFile same(config.File("Quelvar/Quelvar.conf"));
        ASSERT_TRUE(same.open(QIODevice::ReadWrite));
        // No byte is written here; only the modification time moves a minute ahead, and the watch
        // still reports the file.
        ASSERT_TRUE(same.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        EXPECT_EQ(watch.Changes(), QStringList{root + "/Quelvar/Quelvar.conf changed"})
            << "the same bytes written again";
    }
    {
        const ConfigFolderWatch watch(config.Path());
        config.Write("Unknown Organization/tests_dialogs.conf", "[General]\n");
        config.Write("tobrel/tobrel.conf", "[General]\n");
        ASSERT_TRUE(QFile::remove(config.File("editor/settings.conf")));
        // The deleted editor/settings.conf gives no line, and the new tobrel folder comes before
        // the file inside it.
        EXPECT_EQ(watch.Changes(), (QStringList{root + "/Unknown Organization/tests_dialogs.conf appeared",
                                                root + "/tobrel appeared",
                                                root + "/tobrel/tobrel.conf appeared"}))
            << "only the watched folders are read into";
    }
}

TEST(UserHomeTest, SettingsOfThisTestAndOfTheProgramsItStartsStayInItsTemporaryHome)
{
    const QString temporary = QDir::tempPath() + "/quelvar-test-home-";
    EXPECT_TRUE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quelvar", "Quelvar")
                    .fileName()
                    .startsWith(temporary));
    QProcess child;
    child.start("/bin/sh", {"-c", "echo \"$HOME $XDG_CONFIG_HOME\""});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QStringList folders = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(' ');
    // Exactly two words are expected, so an empty XDG_CONFIG_HOME or a path with a space in it
    // would change the count.
    ASSERT_EQ(folders.size(), 2);
    EXPECT_TRUE(folders[0].startsWith(temporary)) << folders[0].toStdString();
    EXPECT_TRUE(folders[1].startsWith(folders[0] + "/test-config-")) << "a folder of this test's own: " << folders[1].toStdString();
}

}  // namespace
