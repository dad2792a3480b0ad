#include "core/forwarding/MessageQueueLink.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingTexts.h"
#include "platform/MessageQueue.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SendToMSMQ, AMessageLandsInItsQueueUnderTheDataFolder)
{
    TempDataFolder folder;
    SendToMSMQ("DIRECT=OS:.\\private$\\alarms", "1234 BA", "Bank;Burglary");
    const QStringList files = MessageQueue::MessageFiles(folder.File("MessageQueues"), "DIRECT=OS:.\\private$\\alarms");
    ASSERT_EQ(files.size(), 1);
    QFile file(files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto message = MessageQueue::Decode(file.readAll());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Label, "1234 BA");
    EXPECT_EQ(message->Body, "Bank;Burglary");
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST(SendToMSMQ, AWrongFormatNameLogsTheNameAndTheReasonAndLosesTheMessage)
{
    TempDataFolder folder;
    SendToMSMQ("alarms", "label", "body");
    SendToMSMQ("alarms", "label", "body");
    const QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 2);
    const QString head = "3;" + GetText(ForwardingTexts::MessageQueueFailed) + " 'alarms' (";
    EXPECT_TRUE(entries[0].startsWith(head) && entries[0].endsWith(u')')) << entries[0].toStdString();
    EXPECT_GT(entries[0].size(), head.size() + 1) << "with the reason";
    EXPECT_FALSE(QFile::exists(folder.File("MessageQueues/alarms")));
}

}  // namespace
