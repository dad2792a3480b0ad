/*
 * Tests the INI helpers in Settings: ReadIni/WriteIni on the main file or a given file, the
 * 2047-character value limit, SettingsFileRead, shared and port files, reading raw section lines,
 * SafeEOF, SaveColumnWidths and CopyDefaultFiles. Each test creates a TempDataFolder, and the
 * helpers resolve their paths inside it (the main file is its Settings/Quelvar.INI). Expected file
 * contents use CRLF line ends.
 */
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Settings, OwnMainFileByDefault)
{
    TempDataFolder folder;
    EXPECT_EQ(MainSettingsFile(), folder.File("Settings/Quelvar.INI"));
    EXPECT_EQ(ReadIni("General", "Language", "none"), "none");

    WriteIni("General", "Language", "044");
    // The first write creates the file with its section header.
    EXPECT_EQ(folder.Read("Settings/Quelvar.INI"), "[General]\r\nLanguage=044\r\n");
    // Section and key names are matched without regard to case.
    EXPECT_EQ(ReadIni("general", "language", "none"), "044");
    // An empty file argument means the main file.
    EXPECT_EQ(ReadIni("General", "Language", "none", ""), "044");

    const QString other = folder.File("Other.ini");
    WriteIni("S", "K", "V", other);
    EXPECT_EQ(ReadIni("S", "K", "", other), "V");
    // A key written to another file is not visible in the main file.
    EXPECT_EQ(ReadIni("S", "K", "none"), "none");
}

TEST(Settings, ValueCutAt2047Characters)
{
    TempDataFolder folder;
    const QByteArray longValue(3000, 'x');
    folder.Write("Settings/Quelvar.INI", "[A]\r\nlong=" + longValue + "\r\nexact=" + longValue.left(2047) + "\r\n");
    // Values longer than 2047 characters are cut, and a value of exactly 2047 is kept whole.
    EXPECT_EQ(ReadIni("A", "long", ""), QString(2047, u'x'));
    EXPECT_EQ(ReadIni("A", "exact", ""), QString(2047, u'x'));
}

TEST(Settings, FileReadOnceGivesWhatReadIniGives)
{
    TempDataFolder folder;
    const QByteArray longValue(3000, 'x');
    folder.Write("Settings/Quelvar.INI",
                 "[A]\r\nkey = \"quoted\" \r\nempty=\r\nlong=" + longValue + "\r\n[a]\r\nkey=second\r\n");
    // An empty path reads the main file; the loop checks a quoted value, an empty value, a long
    // value, a second section differing only in case, and missing keys and sections.
    const SettingsFileRead mainFile{QString()};
    for (const auto& [section, key] : {std::pair<QString, QString>{"A", "key"}, {"a", "KEY"}, {"A", "empty"},
                                       {"A", "long"}, {"A", "missing"}, {"B", "key"}})
        EXPECT_EQ(mainFile.Value(section, key, "none"), ReadIni(section, key, "none")) << (section + u'/' + key).toStdString();

    const SettingsFileRead missingFile(folder.File("Settings/Missing.ini"));
    // On a missing file the default comes back, also cut to 2047 characters.
    EXPECT_EQ(missingFile.Value("A", "key", QString(longValue)), QString(2047, u'x'));
}

TEST(Settings, SharedAndPortFiles)
{
    TempDataFolder folder;
    QTemporaryDir shared;
    State().SharedFolder = shared.path() + "/";
    QDir(shared.path()).mkpath("Settings");
    QFile sharedFile(shared.path() + "/Settings/quelvar.ini");
    ASSERT_TRUE(sharedFile.open(QIODevice::WriteOnly));
    sharedFile.write("[General]\r\nRelayPrio=3\r\n");
    sharedFile.close();
    folder.Write("Settings/Quelvar.INI", "[General]\r\nRelayPrio=1\r\n");

    // The shared file is found even with a lowercase name, and its value differs from the own
    // file's.
    EXPECT_EQ(ReadSharedIni("General", "RelayPrio", "0"), "3");
    EXPECT_EQ(ReadIni("General", "RelayPrio", "0"), "1");

    folder.Write("Settings/Port1.ini", "[General]\r\nDescription=North\r\n");
    folder.Write("Settings/PORT2.INI", "[General]\r\nDescription=South\r\n");
    EXPECT_EQ(ReadPortIni("Port1", "General", "Description", ""), "North");
    // Port file names and keys are matched without regard to case.
    EXPECT_EQ(ReadPortIni("Port2", "general", "description", ""), "South");
    EXPECT_EQ(ReadPortIni("Port3", "General", "Description", "none"), "none");
}

// A client without a share has no shared folder: its shared keys take their defaults, even
// when the working folder happens to hold a settings file.
TEST(Settings, NoSharedFolderGivesDefaults)
{
    TempDataFolder folder;
    folder.Write("Settings/Quelvar.INI", "[General]\r\nRelayPrio=3\r\n[Corvane]\r\nline\r\n");
    State().SharedFolder.clear();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path()));
    const QString value = ReadSharedIni("General", "RelayPrio", "0");
    // Section lines are not read from a file in the current folder either when no shared folder is
    // set.
    const QStringList lines = ReadIniSectionLines("Corvane", "Settings/Quelvar.INI");
    QDir::setCurrent(before);
    EXPECT_EQ(value, "0");
    EXPECT_TRUE(lines.isEmpty());
}

// Sample with a header followed by a remark, blank, whitespace-only and comment lines, a name with
// a trailing space, and a later header differing only in case.
const QByteArray SectionFile = "[Other]\r\n"
                               "a=1\r\n"
                               "[Corvane] remark\r\n"
                               "Receiver1=10.0.0.1\r\n"
                               "\r\n"
                               "   \r\n"
                               ";comment\r\n"
                               "  ;kept\r\n"
                               " k = v \r\n"
                               "[Corvane ]\r\n"
                               "second=1\r\n"
                               "[Next]\r\n"
                               "z\r\n"
                               "[corvane]\r\n"
                               "again=1\r\n";

TEST(Settings, SectionLinesCopiedUnchanged)
{
    TempDataFolder folder;
    folder.Write("Settings/CorvaneReceivers.INI", SectionFile);
    // Empty lines and lines starting with ';' are dropped, but whitespace-only and indented lines
    // are kept untrimmed. The lines of the later [corvane] header are not in the result.
    EXPECT_EQ(ReadIniSectionLines("CORVANE", "Settings/CorvaneReceivers.INI"),
              QStringList({"Receiver1=10.0.0.1", "   ", "  ;kept", " k = v "}));
    // The name between the brackets is not trimmed.
    EXPECT_EQ(ReadIniSectionLines("Corvane ", "settings/corvanereceivers.ini"), QStringList({"second=1"}));
    EXPECT_EQ(ReadIniSectionLines("Next", "Settings/CorvaneReceivers.INI"), QStringList({"z"}));
    EXPECT_TRUE(ReadIniSectionLines("Missing", "Settings/CorvaneReceivers.INI").isEmpty());
    EXPECT_TRUE(ReadIniSectionLines("Corvane", "Settings/None.INI").isEmpty());

    const QString path = folder.Write("Elsewhere/File.txt", SectionFile);
    // ReadIniFileSection takes a full path, while ReadIniSectionLines above takes a path inside
    // the settings folders.
    EXPECT_EQ(ReadIniFileSection("other", path), QStringList({"a=1"}));
    EXPECT_TRUE(ReadIniFileSection("Other", folder.File("Elsewhere/None.txt")).isEmpty());
}

TEST(Settings, SectionNamesAreHeaderLinesWithoutFirstAndLastCharacter)
{
    TempDataFolder folder;
    const QString path = folder.Write("File.ini", SectionFile + "[]\r\n [NotAHeader]\r\n[NoClose\r\n");
    // An empty name lists the section names. A line starting with '[' loses its first and last
    // character, so "[Corvane] remark" gives "Corvane] remar" and "[]" gives "". " [NotAHeader]"
    // with a leading space and "[NoClose" are not listed.
    EXPECT_EQ(ReadIniFileSection("", path),
              QStringList({"Other", "Corvane] remar", "Corvane ", "Next", "corvane", ""}));
}

// Lines end at LF alone too, and the text is Windows-1252.
TEST(Settings, SectionLinesOfLfFileInWindows1252)
{
    TempDataFolder folder;
    const QString path = folder.Write("File.ini", "[Objects]\nG\xF6teborg=1\n\x80 x\n[B]\n");
    // Byte F6 is ö and byte 80 is the euro sign in Windows-1252.
    EXPECT_EQ(ReadIniFileSection("objects", path), QStringList({QString::fromUtf16(u"G\u00F6teborg=1"), QString::fromUtf16(u"\u20AC x")}));
}

// The callers once had 4096 characters for a section; every line now comes back.
TEST(Settings, LongSectionKeepsEveryLine)
{
    TempDataFolder folder;
    QByteArray file = "[Big]\r\n";
    QStringList expected;
    // 200 lines of about 52 characters make well over 4096 characters in one section.
    for (int i = 0; i < 200; ++i) {
        const QString line = QString("Receiver%1=").arg(i, 3, 10, QChar('0')) + QString(40, u'x');
        expected.append(line);
        file += line.toLatin1() + "\r\n";
    }
    folder.Write("Settings/Big.INI", file);
    EXPECT_EQ(ReadIniSectionLines("Big", "Settings/Big.INI"), expected);
}

TEST(Settings, SafeEOF)
{
    TempDataFolder folder;
    // Null, unopened and closed files count as at end. An open file counts as at end only after
    // all of it has been read.
    EXPECT_TRUE(SafeEOF(nullptr));
    QFile file(folder.Write("Data/x.txt", "ab"));
    EXPECT_TRUE(SafeEOF(&file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(SafeEOF(&file));
    file.readAll();
    EXPECT_TRUE(SafeEOF(&file));
    file.close();
    EXPECT_TRUE(SafeEOF(&file));
}

TEST(Settings, SaveColumnWidthsKeys)
{
    TempDataFolder folder;
    // For the Unacked and Acked lists the first width is not stored, and Column1 takes the second.
    // The SysLog list stores widths from its first one. Positive numbers are written after a
    // space, negative ones without it, and each section after the first follows a blank line.
    SaveColumnWidths("ListView_Unacked", {300, 1200, 0, -15});
    SaveColumnWidths("ListView_Acked", {300, 900});
    SaveColumnWidths("ListView_SysLog", {100, 2000});
    EXPECT_EQ(folder.Read("Settings/Quelvar.INI"), "[ListView_Unacked]\r\n"
                                                   "Column1= 1200\r\n"
                                                   "Column2= 0\r\n"
                                                   "Column3=-15\r\n"
                                                   "\r\n"
                                                   "[ListView_Acked]\r\n"
                                                   "Column1= 900\r\n"
                                                   "\r\n"
                                                   "[ListView_SysLog]\r\n"
                                                   "Column1= 100\r\n"
                                                   "Column2= 2000\r\n");

    // A shorter list rewrites only its own keys, so the old Column2 stays.
    SaveColumnWidths("ListView_SysLog", {150});
    EXPECT_EQ(ReadIni("ListView_SysLog", "Column1", ""), "150");
    EXPECT_EQ(ReadIni("ListView_SysLog", "Column2", ""), "2000");
}

TEST(Settings, CopyDefaultFilesNeverOverwrites)
{
    TempDataFolder folder;
    folder.Write("Program/Quelvar.Default_INI", "default main");
    folder.Write("Program/Port1.Default_INI", "default port");
    folder.Write("Program/lower.default_ini", "lower");
    folder.Write("Program/a.b.Default_INI", "several dots");
    folder.Write("Program/Std.Default_TypeCode", "types");
    folder.Write("Program/Readme.txt", "no");
    folder.Write("Settings/quelvar.ini", "mine");

    // Each file whose extension matches (in any case) is copied under its name up to the first dot
    // with the new extension; "a.b.Default_INI" becomes "a.INI". A target that already exists, in
    // any case, is left alone.
    CopyDefaultFiles(folder.File("Program/"), "Default_INI", folder.File("Settings/"), "INI");

    QStringList names = QDir(folder.File("Settings")).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, QStringList({"Port1.INI", "a.INI", "lower.INI", "quelvar.ini"}));
    EXPECT_EQ(folder.Read("Settings/quelvar.ini"), "mine");
    EXPECT_EQ(folder.Read("Settings/Port1.INI"), "default port");
    EXPECT_EQ(folder.Read("Settings/a.INI"), "several dots");

    // Only files with this extension are copied, so Std.Default_TypeCode was skipped above and is
    // copied here.
    CopyDefaultFiles(folder.File("Program/"), "Default_TypeCode", folder.File("Settings/"), "TypeCode");
    EXPECT_EQ(folder.Read("Settings/Std.TypeCode"), "types");

    // Missing folders are skipped without a trace.
    CopyDefaultFiles(folder.File("None/"), "Default_INI", folder.File("Settings/"), "INI");
    CopyDefaultFiles(folder.File("Program/"), "Default_INI", folder.File("None/"), "INI");
    // A missing target folder is not created.
    EXPECT_FALSE(QDir(folder.File("None")).exists());
}

}  // namespace
