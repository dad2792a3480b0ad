/*
 * Checks DebugFile. ShortForm cuts a line down to the text from its last spaced arrow. Append
 * writes a header block with the save time, followed by the rows, and returns false when the file
 * cannot be written. The first Append passes true and its rows stay whole. The second passes false
 * and its arrow row comes back shortened, so that flag chooses between full and short rows.
 */
#include "core/log/DebugFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QDateTime Saved(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString Rule(70, u'-');

TEST(DebugFile, ShortFormStartsAtTheArrow)
{
    EXPECT_EQ(DebugFile::ShortForm("14:07:09 Port1 -> ABC"), "-> ABC");
    EXPECT_EQ(DebugFile::ShortForm("14:07:09 Port1 <- AT"), "<- AT");
    // With two arrows the last one wins, and only " -> c" onward is kept, without its leading
    // blank.
    EXPECT_EQ(DebugFile::ShortForm("14:07:09 a <- b -> c"), "-> c");
    EXPECT_EQ(DebugFile::ShortForm("no arrow here"), "no arrow here");
    // An arrow with no blanks around it does not count, so the line comes back whole.
    EXPECT_EQ(DebugFile::ShortForm("x->y"), "x->y");
}

// Every save appends its own block; a file made by the station is its owner's alone.
TEST(DebugFile, EachSaveAppendsABlockWithItsHeader)
{
    TempDataFolder folder;
    const QString path = DebugFile::Path();
    EXPECT_EQ(path, folder.File("Data/Debug.TXT"));
    const QStringList rows = {"14:07:00 Port1 -> ABC", QString::fromUtf8("Räknare")};

    ASSERT_TRUE(DebugFile::Append(path, rows, true, Saved));
    ASSERT_TRUE(DebugFile::Append(path, rows, false, Saved.addSecs(60)));

    // Each block is a 70-dash rule, a title line, the save time as yy-MM-dd hh:mm:ss, and the rule
    // again. The expected bytes are built with toLatin1, so every character of a row goes out as
    // one byte.
    const QByteArray header = (Rule + "\r\nQuelvar Debug File, version 3.0.03 ").toLatin1() + "\xdf" "6\r\n";
    const QByteArray expected = header + "24-03-05 14:07:09\r\n" + Rule.toLatin1() + "\r\n" +
                                "14:07:00 Port1 -> ABC\r\nR\xe4knare\r\n" + header + "24-03-05 14:08:09\r\n" +
                                Rule.toLatin1() + "\r\n-> ABC\r\nR\xe4knare\r\n";
    EXPECT_EQ(folder.Read("Data/Debug.TXT"), expected);
    // Only the owner's read and write bits may be set among these. ReadUser and WriteUser are in
    // the mask because they report the current user's rights on the same file.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(DebugFile, FileThatCannotBeWrittenIsReported)
{
    TempDataFolder folder;
    // Append returns false when the parent folder does not exist.
    EXPECT_FALSE(DebugFile::Append(folder.File("Missing/Debug.TXT"), {"x"}, true, Saved));
    // Whatever the rights: a folder standing where the file should go.
    const QString path = folder.File("Data/Debug.TXT");
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    EXPECT_FALSE(DebugFile::Append(path, {"x"}, true, Saved));
    // The failed write leaves the folder standing where the file would have gone.
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
}

}  // namespace
