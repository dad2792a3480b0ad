/*
 * Checks a message queue kept as files under a root folder. A queue's format name becomes a single
 * escaped folder name, and a message is written as a text header giving byte lengths, followed by
 * its label and body. Open must succeed before Send or SendEncoded will write anything; each of
 * them adds one file per message, and MessageFiles lists those files in the order they were sent.
 * A failed open leaves the queue closed with a non-empty ErrorDescription.
 */
#include "platform/MessageQueue.h"

#include "TestBasics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A missing or unreadable file gives an empty array rather than an error.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below a folder, hidden ones included, as paths relative to it.
QStringList EntriesBelow(const QString& folder)
{
    QStringList entries;
    const QDir root(folder);
    // Breadth-first walk: each folder found is queued and listed in turn, so nested entries come
    // after the level that holds them.
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo& info :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            entries << root.relativeFilePath(info.filePath());
            if (info.isDir())
                pending << info.filePath();
        }
    }
    return entries;
}

struct FolderCase {
    const char* formatName;
    const char* folder;
};

TEST(MessageQueueFolder, FormatNamesBecomeOneFolderNameThatCannotLeaveTheRoot)
{
    // Colons, dots, slashes, backslashes and '%' itself are percent-escaped, while letters, '='
    // and '$' stay as written. Escaping '%' keeps the already escaped spelling a%2Fb apart from a
    // literal a/b, and a non-ASCII character comes out as its UTF-8 bytes, each escaped.
    const FolderCase cases[] = {
        {"DIRECT=OS:.\\private$\\alarms", "DIRECT=OS%3A%2E%5Cprivate$%5Calarms"},
        {"PRIVATE=..", "PRIVATE=%2E%2E"},
        {"DIRECT=OS:../../etc/x", "DIRECT=OS%3A%2E%2E%2F%2E%2E%2Fetc%2Fx"},
        {"PUBLIC=a%2Fb", "PUBLIC=a%252Fb"},
        {"DIRECT=OS:h\xC3\xB6st\\q", "DIRECT=OS%3Ah%C3%B6st%5Cq"},
    };
    for (const FolderCase& row : cases)
        EXPECT_EQ(MessageQueue::FolderName(QString::fromUtf8(row.formatName)), QString::fromUtf8(row.folder))
            << row.formatName;
    // "/" and "\" spelled either way stay two queues.
    EXPECT_NE(MessageQueue::FolderName("PRIVATE=a/b"), MessageQueue::FolderName("PRIVATE=a\\b"));
}

TEST(MessageQueueFile, MessagesReadBackAndDamagedFilesAreRefused)
{
    const MessageQueue::Message message{QString::fromUtf8("Alarm 1 \xE2\x82\xAC"), "line 1\r\nline 2\n"};
    // Lengths count bytes, not characters: the label's euro sign takes three bytes, so 8 + 3 = 11,
    // and the body is 6 + 2 + 6 + 1 = 15 with its CR LF and LF kept as they are.
    const QByteArray bytes = MessageQueue::Encode(message);
    EXPECT_EQ(bytes, QByteArray("QUELVAR-MESSAGE 1\nLabel-Length: 11\nBody-Length: 15\n\nAlarm 1 \xE2\x82\xAC"
                                "line 1\r\nline 2\n"));
    const auto decoded = MessageQueue::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Label, message.Label);
    EXPECT_EQ(decoded->Body, message.Body);

    // A default message encodes with both lengths zero and still decodes.
    const auto empty = MessageQueue::Decode(MessageQueue::Encode({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Label.isEmpty() && empty->Body.isEmpty());

    EXPECT_FALSE(MessageQueue::Decode(bytes.chopped(1))) << "cut short";
    EXPECT_FALSE(MessageQueue::Decode(bytes + "x")) << "longer than announced";
    EXPECT_FALSE(MessageQueue::Decode(QByteArray(bytes).replace("Label-Length: 11", "Label-Length: -1")));
    // The first 18 bytes are the version line, so this puts an unknown version 2 in front of an
    // otherwise valid message.
    EXPECT_FALSE(MessageQueue::Decode("QUELVAR-MESSAGE 2\n" + bytes.mid(18)));
}

TEST(MessageQueueSend, EachMessageIsOneFileInItsQueueFolderInTheOrderSent)
{
    QTemporaryDir root;
    const QString formatName = "DIRECT=OS:.\\private$\\alarms";
    MessageQueue queue(root.path());
    ASSERT_TRUE(queue.Open(formatName, MessageQueue::MQ_SEND_ACCESS, MessageQueue::MQ_DENY_NONE))
        << queue.ErrorDescription().toStdString();
    // Ten messages go out one by one through Send.
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(queue.Send(QStringLiteral("label %1").arg(n), QStringLiteral("body %1").arg(n)));
    // Sent together, one and more.
    QList<QByteArray> together;
    for (int n = 12; n <= 30; ++n)
        together << MessageQueue::Encode({QStringLiteral("label %1").arg(n), QStringLiteral("body %1").arg(n)});
    // SendEncoded gives one reason per message, empty on success, so a list of n empty strings
    // means all n were written; these 1 + 19 bring the total to 30.
    EXPECT_EQ(queue.SendEncoded({MessageQueue::Encode({"label 11", "body 11"})}), QStringList(1));
    EXPECT_EQ(queue.SendEncoded(together), QStringList(together.size()));
    EXPECT_TRUE(queue.ErrorDescription().isEmpty());
    queue.Close();

    // The files come back in sending order, which is what lets file n - 1 be checked against
    // message n.
    const QStringList files = MessageQueue::MessageFiles(root.path(), formatName);
    ASSERT_EQ(files.size(), 30);
    for (int n = 1; n <= 30; ++n) {
        const auto message = MessageQueue::Decode(ReadAll(files[n - 1]));
        ASSERT_TRUE(message) << files[n - 1].toStdString();
        EXPECT_EQ(message->Label, QStringLiteral("label %1").arg(n));
        EXPECT_EQ(message->Body, QStringLiteral("body %1").arg(n));
    }
    // Nothing but the queue folder and its messages: no temporary file is left behind.
    const QStringList entries = EntriesBelow(root.path());
    // One queue folder plus 30 message files; a leftover temporary file would raise the count and
    // fail the name check below.
    EXPECT_EQ(entries.size(), 31) << entries.join(", ").toStdString();
    for (const QString& entry : entries)
        EXPECT_TRUE(entry == MessageQueue::FolderName(formatName) || entry.endsWith(".msg")) << entry.toStdString();

    // Another queue is another folder; a reopened queue goes on after its last message.
    MessageQueue other(root.path());
    ASSERT_TRUE(other.Open("PRIVATE=other", 2, 0));
    ASSERT_TRUE(other.Send("x", "y"));
    // Reopening the same format name goes on from the last message, so label 31 is the last of the
    // listed files.
    ASSERT_TRUE(queue.Open(formatName, 2, 0));
    ASSERT_TRUE(queue.Send("label 31", "body 31"));
    EXPECT_EQ(MessageQueue::MessageFiles(root.path(), "PRIVATE=other").size(), 1);
    const QStringList after = MessageQueue::MessageFiles(root.path(), formatName);
    ASSERT_EQ(after.size(), 31);
    EXPECT_EQ(MessageQueue::Decode(ReadAll(after.last()))->Label, "label 31");
}

TEST(MessageQueueSend, WrongNamesModesAndFoldersFailWithADescription)
{
    QTemporaryDir root;
    MessageQueue queue(root.path());
    // Refused in turn: an empty name, one without '=', an empty kind, an empty value, and two
    // kinds the queue does not take.
    for (const char* name : {"", "alarms", "=x", "DIRECT=", "FORMAT=x", "MULTICAST=1.2.3.4:5"}) {
        EXPECT_FALSE(queue.Open(name, 2, 0)) << name;
        EXPECT_FALSE(queue.ErrorDescription().isEmpty()) << name;
        EXPECT_FALSE(queue.IsOpen());
    }
    EXPECT_FALSE(queue.Open("PRIVATE=q", 1, 0)) << "receive access";
    EXPECT_FALSE(queue.Open("PRIVATE=q", 2, 1)) << "deny receive";
    EXPECT_FALSE(queue.Send("label", "body")) << "not open";
    // None of the failed opens created anything under the root.
    EXPECT_TRUE(EntriesBelow(root.path()).isEmpty());

    // A root that is a file cannot hold queues.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MessageQueue blocked(root.filePath("file"));
    EXPECT_FALSE(blocked.Open("PRIVATE=q", 2, 0));
    EXPECT_FALSE(blocked.ErrorDescription().isEmpty());

    // Not root: a queue folder without write permission refuses the message and keeps nothing.
    if (::geteuid() != 0) {
        MessageQueue readOnly(root.path());
        ASSERT_TRUE(readOnly.Open("PRIVATE=ro", 2, 0));
        const QString folder = root.filePath(MessageQueue::FolderName("PRIVATE=ro"));
        // Read and search only, so the folder can be listed but nothing can be created in it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(readOnly.Send("label", "body"));
        EXPECT_FALSE(readOnly.ErrorDescription().isEmpty());
        const QStringList reasons = readOnly.SendEncoded({"a", "b", "c"});
        ASSERT_EQ(reasons.size(), 3);
        for (const QString& reason : reasons)
            EXPECT_FALSE(reason.isEmpty()) << "each with its reason";
        // Write permission is given back before listing; an empty folder shows that the failed
        // sends left no partial files.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(EntriesBelow(folder).isEmpty());
    }
}

}  // namespace
