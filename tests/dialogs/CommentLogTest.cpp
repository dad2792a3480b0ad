// The comment log file: lines as a text box holds them, and a log that could not be read is
// never written over.
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/CommentLog.h"
#include "dialogs/LocalObjectFiles.h"
#include "dialogs/ObjectFiles.h"
#include "link/server/LinkFileService.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Files in memory; a read can be made to fail.
class MemoryFiles : public ObjectFiles {
public:
    // Bytes that Read returns; each Write replaces them whole.
    QByteArray content;
    // When false, Read reports Missing and TimeStamp returns an empty DateValue; any Write sets it
    // back to true.
    bool exists = true;
    // Takes precedence over exists: Read then clears the output and returns Failed.
    bool readFails = false;
    // Counts Write calls, so a test can prove that nothing was written.
    int writes = 0;
    // Stamp reported while the file exists; tests move it to stand for another writer changing the
    // file after Load.
    DateValue stamp = DateValue(45000.5);

    Result Read(const QString&, QByteArray& bytes) override
    {
        // On failure the caller gets empty bytes, never stale content.
        bytes = readFails ? QByteArray() : content;
        return readFails ? Result::Failed : exists ? Result::Done : Result::Missing;
    }
    DateValue TimeStamp(const QString&) override { return exists ? stamp : DateValue(); }
    Result Write(const QString&, const QByteArray& bytes) override
    {
        ++writes;
        content = bytes;
        exists = true;
        return Result::Done;
    }
    void MakeFolder(const QString&) override {}
    bool IsLocal() const override { return true; }
};

TEST(CommentLog, LinesEndAtCrOrCrLf)
{
    struct Row { QByteArray file; QString box; };
    // Each row pairs the file bytes with the expected box text. A lone CR becomes CRLF ("a\rb"
    // gives "a\r\nb\r\n"), a last line without an ending gets CRLF, blank lines stay, empty stays
    // empty, and a bare LF is not taken as a line end.
    for (const Row& row : {Row{"", ""}, Row{"a", "a\r\n"}, Row{"a\r\nb\r\n", "a\r\nb\r\n"}, Row{"a\rb", "a\r\nb\r\n"},
                           Row{"a\r\n\r\nb", "a\r\n\r\nb\r\n"}, Row{"a\nb\r\n", "a\nb\r\n"}})
        EXPECT_EQ(CommentLog::BoxText(row.file), row.box) << row.file.toStdString();
}

TEST(CommentLog, UnreadableLogIsRefusedNotOverwritten)
{
    MemoryFiles files;
    files.readFails = true;
    CommentLog log(files, "Comments/Kdm/0042.TXT");
    EXPECT_EQ(log.Load(), "");
    // The confirm callback returns true, which shows the refusal does not depend on the answer: an
    // empty box must not replace content that could not be read.
    EXPECT_EQ(log.Save("mine", false, [] { return true; }), CommentLog::SaveResult::Refused);
    EXPECT_EQ(files.writes, 0);
}

TEST(CommentLog, OversizedLogOnDiskIsRefusedWithALogLine)
{
    TempDataFolder folder;
    const QString path = folder.Write("Comments/Kdm/0042.TXT", "old\r\n");
    // Sparse: no disk space taken.
    ASSERT_TRUE(QFile::resize(path, LinkFileService::MaxFileSize + 1));
    LocalObjectFiles files;
    CommentLog log(files, "Comments/Kdm/0042.TXT");
    EXPECT_EQ(log.Load(), "");
    EXPECT_EQ(log.Save("mine", false, [] { return true; }), CommentLog::SaveResult::Refused);
    // The unchanged size shows that nothing was written over the oversized file.
    EXPECT_EQ(QFile(path).size(), LinkFileService::MaxFileSize + 1);
    // The refusal is logged exactly once, naming the relative path in parentheses after text 5675.
    EXPECT_EQ(SysLogEntries().count("3;" + GetText(5675) + " (Comments/Kdm/0042.TXT)"), 1)
        << SysLogEntries().join("\n").toStdString();

    // At the bound the file is read.
    ASSERT_TRUE(QFile::resize(path, LinkFileService::MaxFileSize));
    QByteArray bytes;
    // A file exactly MaxFileSize long is read, so the bound is inclusive.
    EXPECT_EQ(files.Read("Comments/Kdm/0042.TXT", bytes), ObjectFiles::Result::Done);
    EXPECT_EQ(bytes.size(), LinkFileService::MaxFileSize);
}

TEST(CommentLog, ChangedSinceLoadAsksDeletedDoesNot)
{
    MemoryFiles files;
    files.content = "old\r\n";
    CommentLog log(files, "Comments/Kdm/0042.TXT");
    EXPECT_EQ(log.Load(), "old\r\n");
    int asked = 0;
    auto no = [&asked] { ++asked; return false; };
    // The stamp is unchanged since Load, so Save writes without calling the callback.
    EXPECT_EQ(log.Save("same stamp", true, no), CommentLog::SaveResult::Written);
    EXPECT_EQ(asked, 0);

    // A new stamp means the file changed after Load; the callback answers no, so Save is Declined
    // and the earlier text stays.
    files.stamp = DateValue(45001.0);
    EXPECT_EQ(log.Save("mine", true, no), CommentLog::SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    // The text was stored with CRLF appended, as the box holds its lines.
    EXPECT_EQ(files.content, "same stamp\r\n");
    // With false as the second argument, the callback is not consulted even though the stamp still
    // differs.
    EXPECT_EQ(log.Save("mine", false, no), CommentLog::SaveResult::Written) << "ending writes without asking";

    // The file is gone, so TimeStamp is empty: the changed stamp raises no question and Save
    // writes.
    files.exists = false;
    files.stamp = DateValue(45002.0);
    EXPECT_EQ(log.Save("again", true, no), CommentLog::SaveResult::Written);
    EXPECT_EQ(asked, 1);
}

}  // namespace
