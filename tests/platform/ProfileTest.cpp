/*
 * Checks Profile's reading and writing of INI settings files against real files in a temporary
 * folder. GetString matches section and key names without regard to case, trims blanks and one
 * pair of quotes, and decodes Windows-1252 bytes. WriteString changes only the target line or
 * section and keeps every other byte, line end and permission bit. WriteStringDeferred values can
 * be read at once through GetString and ReadFile, but they reach the disk only after the loop pass
 * or FlushDeferredWrites. A failed deferred write is reported through a callback, which here
 * records its path in the shared failedPaths list.
 */
#include "platform/Profile.h"
#include "TestBasics.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The station keeps its settings files in "Settings/"; a file is never made where its folder is missing.
struct SettingsFolder : TempFolder {
    SettingsFolder() { QDir().mkpath(File("Settings")); }
};

struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString expected;
};

TEST(Profile, ReadsValuesAsThePlatformDid)
{
    // The quote rows strip only the outermost matching pair, so x=""a"" reads as "a" with its
    // quotes, while "a' is kept whole. In "first section wins" the later [a] is never searched, so
    // y gives the default even though that section holds y=3.
    const ReadCase cases[] = {
        {"names without regard to case", "[General]\r\nLanguage=044\r\n", "gENERAL", "LANGUAGE", "044"},
        {"blanks around names and value", "[ General ]\r\n \tLanguage  =  044 \t\r\n", "General ", " Language", "044"},
        {"blanks inside a value kept", "[A]\r\nx= a  b \r\n", "A", "x", "a  b"},
        {"double quotes removed, blanks inside kept", "[A]\r\nx=\"  a  \"\r\n", "A", "x", "  a  "},
        {"single quotes removed", "[A]\r\nx='a'\r\n", "A", "x", "a"},
        {"only one pair of quotes", "[A]\r\nx=\"\"a\"\"\r\n", "A", "x", "\"a\""},
        {"two quotes are the empty text", "[A]\r\nx=\"\"\r\n", "A", "x", ""},
        {"mismatched quotes stay", "[A]\r\nx=\"a'\r\n", "A", "x", "\"a'"},
        {"a lone quote stays", "[A]\r\nx=\"\r\n", "A", "x", "\""},
        {"present but empty is not the default", "[A]\r\nx=\r\n", "A", "x", ""},
        {"value holding =", "[A]\r\nx=a=b\r\n", "A", "x", "a=b"},
        {"first key wins", "[A]\r\nx=1\r\nX=2\r\n", "A", "x", "1"},
        {"first section wins", "[A]\r\nx=1\r\n[B]\r\ny=0\r\n[a]\r\nx=2\r\ny=3\r\n", "A", "y", "default"},
        {"missing section", "[A]\r\nx=1\r\n", "B", "x", "default"},
        {"missing key", "[A]\r\nx=1\r\n", "A", "y", "default"},
        {"key of the next section", "[A]\r\n[B]\r\nx=1\r\n", "A", "x", "default"},
        {"key before any section", "x=1\r\n[A]\r\n", "A", "x", "default"},
        {"line without = skipped", "[A]\r\nx\r\nx=1\r\n", "A", "x", "1"},
        {"comment skipped", "[A]\r\n;x=1\r\n  ; x=2\r\nx=3\r\n", "A", "x", "3"},
        {"text after the header's ]", "[A] ; main\r\nx=1\r\n", "A", "x", "1"},
        {"LF-only lines", "[A]\nx=1\ny=2\n", "A", "y", "2"},
        {"last line without an end", "[A]\r\nx=1", "A", "x", "1"},
        {"no-break space is not a blank", "[A]\r\nx=\xA0" "a\xA0\r\n", "A", "x", QString::fromUtf16(u"\u00A0a\u00A0")},
        {"Windows-1252 value", "[A]\r\nx=V\xE4xj\xF6 \x80\r\n", "A", "x", QString::fromUtf16(u"V\u00E4xj\u00F6 \u20AC")},
        {"empty file", "", "A", "x", "default"},
    };
    // One folder and one Test.INI serve every row; each row rewrites the file just before reading
    // it, so a row passes only if GetString sees the bytes written for that row and not those of
    // the row before.
    SettingsFolder folder;
    for (const ReadCase& row : cases) {
        const QString path = folder.Write("Settings/Test.INI", row.file);
        EXPECT_EQ(Profile::GetString(row.section, row.key, "default", path), row.expected) << row.name;
    }
}

TEST(Profile, MissingFileGivesDefaultAndPathIsResolved)
{
    SettingsFolder folder;
    EXPECT_EQ(Profile::GetString("A", "x", "d", folder.File("Settings/None.INI")), "d");
    // A null default comes back null rather than as an empty text, so callers can tell "no file"
    // apart from a present but empty value.
    EXPECT_TRUE(Profile::GetString("A", "x", QString(), folder.File("Settings/None.INI")).isNull());

    folder.Write("config/quelvar.ini", "[A]\r\nx=1\r\n");
    // The file was written as config/quelvar.ini; the backslash acts as a separator and each part
    // is matched without regard to case, so the lookup still finds it and reads 1.
    EXPECT_EQ(Profile::GetString("A", "x", "d", folder.File("CONFIG\\Quelvar.INI")), "1");
}

// One row of the write table: the bytes before, the arguments to WriteString, and the exact bytes
// expected after; a null value deletes the key, and a null key with a null value deletes every
// section of that name.
struct WriteCase {
    const char* name;
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

TEST(Profile, WritesKeepEveryOtherByte)
{
    // A default-constructed QString is null, and WriteString treats null as "delete"; the "empty
    // value" row passes "" instead and gets the line x= written.
    const QString deleted;  // null
    // A replaced line is rewritten whole as key=value, so "  X = old ; c" becomes "x=new" and
    // loses its spacing and remark. A new key goes after the section's last line that holds text,
    // here "; c", ahead of the blank and blank-only lines before [B]. In a value, \r and \n each
    // become one blank, so "a\r\n[B]" is written as "a  [B]" and cannot open a section of its own.
    const WriteCase cases[] = {
        {"replace keeps comments, blanks and other sections",
         "; head\r\n[A]\r\n  X = old ; c\r\n; note\r\ny=2\r\n\r\n[B]\r\nx=3\r\n", "a", "x", "new",
         "; head\r\n[A]\r\nx=new\r\n; note\r\ny=2\r\n\r\n[B]\r\nx=3\r\n"},
        {"replace keeps the line's own LF", "[A]\nx=1\ny=2\n", "A", "x", "9", "[A]\nx=9\ny=2\n"},
        {"replace the first of repeated keys", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\nx=2\r\n"},
        {"replace in the first of repeated sections", "[A]\r\nx=1\r\n[A]\r\nx=2\r\n", "A", "x", "9",
         "[A]\r\nx=9\r\n[A]\r\nx=2\r\n"},
        {"empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
        {"line break in a value becomes blanks", "[A]\r\n", "A", "x", "a\r\n[B]", "[A]\r\nx=a  [B]\r\n"},
        {"new key after the section's last filled line", "[A]\r\nx=1\r\n; c\r\n\r\n  \r\n[B]\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\n; c\r\ny=2\r\n\r\n  \r\n[B]\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "y", "2", "[A]\r\ny=2\r\n[B]\r\n"},
        {"new key at a file end without line end", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"new section after a blank line", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"new section, file ending in a blank line", "[A]\r\nx=1\r\n\r\n", "B", "y", "2",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"new section, file without line end", "[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"new section in an empty file", "", "B", "y", "2", "[B]\r\ny=2\r\n"},
        {"delete every line of the key", "[A]\r\nx=1\r\ny=2\r\n X =3\r\n[B]\r\nx=4\r\n", "A", "x", deleted,
         "[A]\r\ny=2\r\n[B]\r\nx=4\r\n"},
        {"delete a missing key", "[A]\r\ny=2\r\n", "A", "x", deleted, "[A]\r\ny=2\r\n"},
        {"delete a key of a missing section", "[A]\r\nx=2\r\n", "B", "x", deleted, "[A]\r\nx=2\r\n"},
        {"delete every section of the name", "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[a]\r\nz=1\r\n", "A",
         deleted, deleted, "; top\r\n[B]\r\ny=2\r\n\r\n"},
        {"delete a missing section", "[A]\r\nx=1\r\n", "B", deleted, deleted, "[A]\r\nx=1\r\n"},
    };
    SettingsFolder folder;
    for (const WriteCase& row : cases) {
        const QString path = folder.Write("Settings/Test.INI", row.before);
        EXPECT_TRUE(Profile::WriteString(row.section, row.key, row.value, path)) << row.name;
        // Comparing raw bytes makes any change outside the expected line or section fail the row,
        // including a changed line end.
        EXPECT_EQ(folder.Read("Settings/Test.INI"), row.after) << row.name;
    }
}

// A file edited by hand: mixed line ends, odd spacing, comments, Windows-1252 bytes
// (the unassigned ones too) and a header with a remark after it.
TEST(Profile, ValueWrittenIntoHandEditedFile)
{
    // Starts with the UTF-8 byte order mark and holds Windows-1252 bytes, some of which have no
    // character assigned; the expected bytes after each write contain head unchanged, so these
    // bytes must come back exactly as they were.
    const QByteArray head = "\xEF\xBB\xBF; Station settings \x80\x81\x8D\x8F\x90\x9D\xFF\r\n"
                            "\r\n"
                            "[General]   ; main part\n"
                            "   Language = 044\t\r\n"
                            "\tName=\"Gr\xE5n\"  \r\n"
                            "junk line without equals\r\n";
    const QByteArray tail = "\r\n"
                            "[Corvane]\n"
                            "Port=9000\n"
                            "Name=other\n";
    SettingsFolder folder;
    const QString path = folder.Write("Settings/Quelvar.INI", head + "  alarmsound=1\r\n" + tail);

    ASSERT_TRUE(Profile::WriteString("GENERAL", "AlarmSound", "3", path));
    EXPECT_EQ(folder.Read("Settings/Quelvar.INI"), head + "AlarmSound=3\r\n" + tail);
    EXPECT_EQ(Profile::GetString("general", "name", "", path), QString::fromUtf16(u"Gr\u00E5n"));

    // The new key lands right after AlarmSound=3, the section's last filled line, and before the
    // blank line that leads to [Corvane]; it ends in CRLF even though other lines of the file end
    // in LF.
    ASSERT_TRUE(Profile::WriteString("General", "NewKey", "x", path));
    EXPECT_EQ(folder.Read("Settings/Quelvar.INI"), head + "AlarmSound=3\r\nNewKey=x\r\n" + tail);
}

TEST(Profile, CreatesTheFileWithCrLf)
{
    SettingsFolder folder;
    const QString path = folder.File("Settings/New.INI");
    ASSERT_TRUE(Profile::WriteString("Sect", "Key", "Value", path));
    ASSERT_TRUE(Profile::WriteString("Sect", "Other", "2", path));
    EXPECT_EQ(folder.Read("Settings/New.INI"), "[Sect]\r\nKey=Value\r\nOther=2\r\n");
    // The new file must be readable by others.
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);

    // Deleting from a file that does not exist creates nothing.
    EXPECT_TRUE(Profile::WriteString("Sect", "Key", QString(), folder.File("Settings/Gone.INI")));
    EXPECT_FALSE(QFile::exists(folder.File("Settings/Gone.INI")));

    // A missing folder is not created: WriteString returns false.
    EXPECT_FALSE(Profile::WriteString("Sect", "Key", "1", folder.File("NoFolder/New.INI")));
}

TEST(Profile, WritesTheExistingFileFoundWithoutRegardToCase)
{
    SettingsFolder folder;
    folder.Write("config/quelvar.ini", "[A]\r\nx=1\r\n");
    ASSERT_TRUE(Profile::WriteString("A", "x", "2", folder.File("Config/Quelvar.INI")));
    EXPECT_EQ(folder.Read("config/quelvar.ini"), "[A]\r\nx=2\r\n");
    // The file found as config/quelvar.ini is written where it is; these two lists show that no
    // second folder or file with the asked-for case was made beside it.
    EXPECT_EQ(QDir(folder.Path()).entryList({"config"}), QStringList({"config"}));
    EXPECT_EQ(QDir(folder.File("config")).entryList(QDir::Files), QStringList({"quelvar.ini"}));
}

TEST(Profile, Windows1252RoundTrip)
{
    // The €, œ and ™ characters have single-byte codes in Windows-1252 (0x80, 0x9C, 0x99), and
    // U+0081 and U+009D, which have no character there, are written as the bytes 0x81 and 0x9D, so
    // the value reads back unchanged.
    const QString value = QString::fromUtf16(u"V\u00E4xj\u00F6 \u20AC \u0153 \u2122 \u0081\u009D");
    SettingsFolder folder;
    const QString path = folder.File("Settings/Text.INI");
    ASSERT_TRUE(Profile::WriteString(QString::fromUtf16(u"\u00C5sa"), "Name", value, path));
    EXPECT_EQ(folder.Read("Settings/Text.INI"), "[\xC5sa]\r\nName=V\xE4xj\xF6 \x80 \x9C \x99 \x81\x9D\r\n");
    // The section was written as the byte 0xC5 and is found again as "åSA", so the case-blind
    // match also covers non-ASCII letters.
    EXPECT_EQ(Profile::GetString(QString::fromUtf16(u"\u00E5SA"), "name", "", path), value);
}

TEST(Profile, KeepsPermissionBitsAndLeavesReadOnlyFiles)
{
    SettingsFolder folder;
    const QString path = folder.Write("Settings/Perm.INI", "[A]\r\nx=1\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(Profile::WriteString("A", "x", "2", path));
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
    EXPECT_EQ(folder.Read("Settings/Perm.INI"), "[A]\r\nx=2\r\n");

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // A read-only file makes WriteString return false and leaves the bytes as they were.
    EXPECT_FALSE(Profile::WriteString("A", "x", "3", path));
    EXPECT_EQ(folder.Read("Settings/Perm.INI"), "[A]\r\nx=2\r\n");
}

QStringList failedPaths;

// Callback for WriteStringDeferred: written tells whether the file write succeeded, and only
// failed paths are kept.
void NoteFailure(const QString& path, bool written)
{
    if (!written)
        failedPaths.append(path);
}

// Three deferred writes, one with the section spelled "general", merge into a single rewrite of
// the file, in which the later NextAlarmId 3 wins over 2. Reads see the result at once while the
// disk still holds before; Wait::Until then runs the loop until the file changes. The file keeps
// its permission bits, and only Test.INI is left in the folder.
TEST(Profile, DeferredWritesOfOnePassBecomeOneReplaceOfTheFile)
{
    SettingsFolder folder;
    const QByteArray before = "; kept\r\n[General]\r\nNextAlarmId=1\r\n";
    const QString path = folder.Write("Settings/Test.INI", before);
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    Profile::WriteStringDeferred("General", "NextAlarmId", "2", path, &NoteFailure);
    Profile::WriteStringDeferred("General", "Other", "x", path, &NoteFailure);
    Profile::WriteStringDeferred("general", "NextAlarmId", "3", path, &NoteFailure);

    // Read at once, written when the pass of the loop is over.
    EXPECT_EQ(Profile::GetString("General", "NextAlarmId", "", path), "3");
    EXPECT_EQ(Profile::GetString("General", "Other", "", path), "x");
    // ReadFile returns the file's text with the pending writes applied, not the bytes on disk.
    EXPECT_EQ(Profile::ReadFile(path), "; kept\r\n[General]\r\nNextAlarmId=3\r\nOther=x\r\n");
    EXPECT_EQ(folder.Read("Settings/Test.INI"), before);
    const QByteArray after = "; kept\r\n[General]\r\nNextAlarmId=3\r\nOther=x\r\n";
    ASSERT_TRUE(Wait::Until([&] { return folder.Read("Settings/Test.INI") == after; }, 5000))
        << folder.Read("Settings/Test.INI").toStdString();
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
    EXPECT_EQ(QDir(folder.File("Settings")).entryList(QDir::Files), QStringList({"Test.INI"}));
}

// NextAlarmId=7 exists only as a pending write to a file that does not exist yet; the WriteString
// of Language creates the file with both keys, and a later deferred 8 replaces 7 in place when
// flushed.
TEST(Profile, WriteTakesDeferredValuesAlongAndLaterOnesStayOnTop)
{
    SettingsFolder folder;
    const QString path = folder.File("Settings/New.INI");
    // A missing file with nothing pending gives an empty optional rather than an empty text.
    EXPECT_FALSE(Profile::ReadFile(path).has_value());
    Profile::WriteStringDeferred("General", "NextAlarmId", "7", path, &NoteFailure);
    EXPECT_EQ(Profile::ReadFile(path), "[General]\r\nNextAlarmId=7\r\n");
    ASSERT_TRUE(Profile::WriteString("General", "Language", "044", path));
    EXPECT_EQ(folder.Read("Settings/New.INI"), "[General]\r\nNextAlarmId=7\r\nLanguage=044\r\n");

    Profile::WriteStringDeferred("General", "NextAlarmId", "8", path, &NoteFailure);
    Profile::FlushDeferredWrites();
    EXPECT_EQ(folder.Read("Settings/New.INI"), "[General]\r\nNextAlarmId=8\r\nLanguage=044\r\n");
}

// The file is read-only for its owner, so the flush fails, NoteFailure records the exact path
// once, and the old bytes stay.
TEST(Profile, DeferredWriteThatFailsReportsItsFile)
{
    SettingsFolder folder;
    failedPaths.clear();
    const QString path = folder.Write("Settings/Locked.INI", "[A]\r\nx=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    Profile::WriteStringDeferred("A", "x", "2", path, &NoteFailure);
    Profile::FlushDeferredWrites();
    EXPECT_EQ(failedPaths, QStringList{path});
    EXPECT_EQ(folder.Read("Settings/Locked.INI"), "[A]\r\nx=1\r\n");
}

}  // namespace
