/*
 * Tests path resolution, which matches each part of a path to an existing entry regardless of case
 * and keeps the given spelling for parts that do not exist, along with wildcard file listing and
 * the check on single file names. Lookups made while a Pass object lives are reused until it ends,
 * so a file created during a pass is only seen from the next pass.
 */
#include "platform/PathResolver.h"
#include "TestBasics.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(PathResolver, ResolvesEachPartWithoutRegardToCase)
{
    TempFolder folder;
    folder.Write("Data/Events.DAT", "x");
    folder.Write("Data/Sub Folder/Port1.ini", "x");
    folder.Write("Twins/ab.txt", "x");
    folder.Write("Twins/AB.txt", "x");
    // Path() is joined directly to the relative parts, so it ends with a separator.
    const QString root = folder.Path();

    const struct {
        QString given;
        QString expected;
    } cases[] = {
        {"Data/Events.DAT", "Data/Events.DAT"},
        {"data/events.dat", "Data/Events.DAT"},
        {"DATA\\EVENTS.dat", "Data/Events.DAT"},
        {"data/sub folder/PORT1.INI", "Data/Sub Folder/Port1.ini"},
        {"data/", "Data/"},
        // A new file keeps its own spelling, in the folder that exists.
        {"data/New.Txt", "Data/New.Txt"},
        {"nofolder/events.dat", "nofolder/events.dat"},
        {"data/nofolder/events.dat", "Data/nofolder/events.dat"},
        // The exact name first; among several spellings the first in sorted order.
        {"Twins/ab.txt", "Twins/ab.txt"},
        {"twins/Ab.TXT", "Twins/AB.txt"},
    };
    // Backslashes come out as slashes and a trailing slash is kept; once a part is missing, that
    // part and every part after it keep their given spelling, since there is nothing left to match
    // against.
    for (const auto& row : cases)
        EXPECT_EQ(PathResolver::Resolve(root + row.given), root + row.expected) << row.given.toStdString();

    // An empty path resolves to an empty path.
    EXPECT_EQ(PathResolver::Resolve(QString()), QString());
}

// The files one receive's events name are looked for once; a file another program makes in
// the meantime is found from the next pass on.
TEST(PathResolver, APassFindsAPathOnceAndTheNextPassLooksAgain)
{
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.Path() + "Information"));
    const QString wanted = folder.Path() + "information/load/1001.txt";
    {
        const PathResolver::Pass pass;
        // Information is found under its real case; load does not exist yet, so it stays as given.
        EXPECT_EQ(PathResolver::Resolve(wanted), folder.Path() + "Information/load/1001.txt");
        folder.Write("Information/Load/1001.TXT", "x");
        // The same pass still answers from what it saw before the file was written.
        EXPECT_EQ(PathResolver::Resolve(wanted), folder.Path() + "Information/load/1001.txt");
    }
    const PathResolver::Pass next;
    EXPECT_EQ(PathResolver::Resolve(wanted), folder.Path() + "Information/Load/1001.TXT");
}

TEST(PathResolver, ResolvesRelativePaths)
{
    TempFolder folder;
    folder.Write("Settings/Quelvar.INI", "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path()));
    const QString resolved = PathResolver::Resolve("settings/quelvar.ini");
    // The working folder is put back before checking, so later tests run in the original folder
    // whatever the result.
    QDir::setCurrent(before);
    // A relative path comes back relative, with only its case corrected.
    EXPECT_EQ(resolved, "Settings/Quelvar.INI");
}

TEST(PathResolver, ListsMatchingFilesSorted)
{
    TempFolder folder;
    for (const char* name : {"port2.ini", "Port10.INI", "PORT1.ini", "Port1.ini.bak", "xPort3.ini", "Port.ini",
                             "Po.ini", "Events.LOG"})
        folder.Write(QString("Settings/") + name, "x");
    // A folder whose name fits the pattern; it is left out because only files are listed.
    QDir(folder.Path()).mkpath("Settings/Port9.ini");

    // Matching covers the whole name and ignores case, so Port1.ini.bak and xPort3.ini miss.
    // Sorting ignores case too: Port.ini comes before PORT1.ini because '.' sorts before '1', and
    // Port10.INI comes before port2.ini.
    EXPECT_EQ(PathResolver::ListFiles(folder.File("settings/"), "Port*.ini"),
              QStringList({"Port.ini", "PORT1.ini", "Port10.INI", "port2.ini"}));
    EXPECT_EQ(PathResolver::ListFiles(folder.File("Settings"), "port?.INI"), QStringList({"PORT1.ini", "port2.ini"}));
    EXPECT_EQ(PathResolver::ListFiles(folder.File("Settings/"), "*.log"), QStringList({"Events.LOG"}));
    // Every file except Events.LOG has an 'o', then later a dot, then later an 'i', which makes 7
    // of the 8 files; the Port9.ini folder is not counted.
    EXPECT_EQ(PathResolver::ListFiles(folder.File("Settings/"), "*o*.*i*").size(), 7);
    EXPECT_TRUE(PathResolver::ListFiles(folder.File("Missing/"), "*").isEmpty());
}

TEST(PathResolver, SafeNames)
{
    // Refused: an empty name, "." and "..", any separator, and control characters including NUL,
    // tab, newline, 0x7F and 0x9D. Non-ASCII text and a name that merely starts with dots pass.
    const struct {
        QString name;
        bool safe;
    } cases[] = {
        {"1234", true},
        {"Caf\u00E9 \u20AC.txt", true},
        {"..x", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {QString(QChar(0)) + "a", false},
        {"a\tb", false},
        {"a\nb", false},
        {QString("a") + QChar(0x7F), false},
        {QString("a") + QChar(0x9D), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PathResolver::IsSafeName(row.name), row.safe) << row.name.toStdString();
}

}  // namespace
