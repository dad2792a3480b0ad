// A client without a share reads and writes the server's comment files through the link.
#include "FakeStationLink.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/settings/StationState.h"
#include "dialogs/LinkObjectFiles.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkCommand.h"

#include <gtest/gtest.h>

namespace {

// Answers each request by recording its code and putting fileText into
// ClientLink().ReceivedFileText, as a server reply would. With answers false the request fails,
// and writes are recorded instead of sent.
class AnsweringLink : public FakeStationLink {
public:
    bool answers = true;
    QByteArray fileText;
    QList<int> asked;
    QList<QPair<int, QByteArray>> sent;

    bool SendRequestAndWait(int code, const QByteArray&) override
    {
        asked << code;
        ClientLink().ReceivedFileText = fileText;
        return answers;
    }
    void SendToServer(int code, const QByteArray& payload) override { sent.append({code, payload}); }
};

TEST(LinkObjectFiles, ReadsTheServersFileAndTellsAMissingOneFromAFailedRequest)
{
    TempDataFolder folder;
    AnsweringLink link;
    LinkObjectFiles files;
    QByteArray bytes;

    link.fileText = "first line\r\n";
    // A text file is asked for with READTEXTFILE.
    EXPECT_EQ(files.Read("Comments/Kdm/1001.TXT", bytes), ObjectFiles::Result::Done);
    EXPECT_EQ(bytes, "first line\r\n");
    EXPECT_EQ(link.asked, QList<int>{CodeOf(StationLinkCommand::READTEXTFILE)});

    link.fileText.clear();
    // An answered request with empty text means the file is Missing, not a failure.
    EXPECT_EQ(files.Read("Comments/Kdm/1002.TXT", bytes), ObjectFiles::Result::Missing);

    link.fileText = QByteArray("\x89PNG\r\n\x1a\n", 8);
    // A picture name is asked for with READBINARYFILE, and the bytes come back unchanged.
    EXPECT_EQ(files.Read("Maps/Kdm/plan.png", bytes), ObjectFiles::Result::Done);
    EXPECT_EQ(bytes, link.fileText);
    EXPECT_EQ(link.asked.last(), CodeOf(StationLinkCommand::READBINARYFILE));

    // No answer: the window must not take an empty file for the server's and save over it.
    link.answers = false;
    link.fileText = "stale";
    // The request failed: the result is Failed and the bytes are empty even though
    // ReceivedFileText still holds "stale". One system log line is written.
    EXPECT_EQ(files.Read("Comments/Kdm/1003.TXT", bytes), ObjectFiles::Result::Failed);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(SysLogEntries().size(), 1);
}

TEST(LinkObjectFiles, WritesGoToTheServerUnlessTheLinkIsLost)
{
    TempDataFolder folder;
    AnsweringLink link;
    LinkObjectFiles files;

    EXPECT_EQ(files.Write("Comments/Kdm/1001.TXT", "text\r\n"), ObjectFiles::Result::Done);
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent.first().first, CodeOf(StationLinkCommand::WRITETEXTFILE));
    // Payload is the path as a short string followed by the content as a long string.
    EXPECT_EQ(link.sent.first().second, PackShortString("Comments/Kdm/1001.TXT") + PackLongString(QByteArray("text\r\n")));

    // Once the connection is marked lost, Write fails without sending anything.
    State().ConnectionLost = true;
    EXPECT_EQ(files.Write("Comments/Kdm/1001.TXT", "text\r\n"), ObjectFiles::Result::Failed);
    EXPECT_EQ(link.sent.size(), 1);
}

}  // namespace
