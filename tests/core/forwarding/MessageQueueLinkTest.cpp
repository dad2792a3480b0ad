#include "core/forwarding/MessageQueueLink.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "platform/DeviceQueue.h"
#include "platform/FileSync.h"
#include "platform/MessageQueue.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int WaitMs = 10000;
const QString Queue = QStringLiteral("DIRECT=OS:.\\private$\\alarms");

QList<MessageQueue::Message> Messages(const TempDataFolder& folder)
{
    QList<MessageQueue::Message> messages;
    for (const QString& path : MessageQueue::MessageFiles(folder.File("MessageQueues"), Queue)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto message = MessageQueue::Decode(file.readAll());
        if (!message)
            return {};
        messages.append(*message);
    }
    return messages;
}

QString FailedLine(const QString& formatName)
{
    return "3;" + GetText(ForwardingTexts::MessageQueueFailed) + " '" + formatName + "' (";
}

TEST(SendToMSMQ, AMessageLandsInItsQueueUnderTheDataFolder)
{
    TempDataFolder folder;
    SendToMSMQ(Queue, "1234 BA", "Bank;Burglary");
    ASSERT_TRUE(MessageQueueOutput::WaitUntilWritten(WaitMs));
    ASSERT_EQ(Messages(folder).size(), 1);
    EXPECT_EQ(Messages(folder)[0].Label, "1234 BA");
    EXPECT_EQ(Messages(folder)[0].Body, "Bank;Burglary");
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

// A wrong name fails every message; one line says so, with the name and the reason.
TEST(SendToMSMQ, AWrongFormatNameLogsTheNameAndTheReasonOnceAndLosesTheMessages)
{
    TempDataFolder folder;
    SendToMSMQ("alarms", "label", "body");
    SendToMSMQ("alarms", "label", "body");
    MessageQueueOutput::Stop(WaitMs);
    const QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 1) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries[0].startsWith(FailedLine("alarms")) && entries[0].endsWith(u')')) << entries[0].toStdString();
    EXPECT_GT(entries[0].size(), FailedLine("alarms").size() + 1) << "with the reason";
    EXPECT_FALSE(QFile::exists(folder.File("MessageQueues/alarms")));
}

// A queue folder that cannot be made fails each message on the worker: the run of failures is
// one line, and its end another with the messages it lost; the next run is told again.
TEST(SendToMSMQ, ARunOfFailuresIsLoggedOnceAndItsEndWithTheMessagesLost)
{
    TempDataFolder folder;
    const QString blocker = folder.Write("MessageQueues/" + MessageQueue::FolderName(Queue), "not a folder");
    for (int n = 1; n <= 3; ++n)
        SendToMSMQ(Queue, QStringLiteral("lost %1").arg(n), "body");
    ASSERT_TRUE(MessageQueueOutput::WaitUntilWritten(WaitMs));
    ASSERT_TRUE(QFile::remove(blocker));
    SendToMSMQ(Queue, "kept", "body");
    const QString again = "3;" + GetText(ForwardingTexts::MessageQueueTakesMessagesAgain) + " '" + Queue + "', 3";
    ASSERT_TRUE(Wait::Until([&] { return SysLogEntries().size() == 2; }, WaitMs));
    EXPECT_TRUE(SysLogEntries()[0].startsWith(FailedLine(Queue))) << SysLogEntries()[0].toStdString();
    EXPECT_EQ(SysLogEntries()[1], again);
    ASSERT_EQ(Messages(folder).size(), 1);
    EXPECT_EQ(Messages(folder)[0].Label, "kept");

    ASSERT_TRUE(QDir(folder.File("MessageQueues/" + MessageQueue::FolderName(Queue))).removeRecursively());
    folder.Write("MessageQueues/" + MessageQueue::FolderName(Queue), "not a folder");
    SendToMSMQ(Queue, "lost again", "body");
    MessageQueueOutput::Stop(WaitMs);
    ASSERT_EQ(SysLogEntries().size(), 3) << SysLogEntries().join(" | ").toStdString();
    EXPECT_TRUE(SysLogEntries()[2].startsWith(FailedLine(Queue))) << "a new run is told again";
}

// The queue on for a data folder's station, through the real dispatch and store. A busy machine's
// disk may take longer than a group waits for a worker that does nothing: here it is waited for.
class QueuedDispatch {
public:
    QueuedDispatch()
    {
        ResetEventStore();
        SetGroupCompanionWaitForTests(WaitMs);
        ConfigValues& config = Config();
        config.MSMQFormatName = Queue;
        config.MSMQLabel = "[AlarmCodeToStore]";
        config.MSMQBody = "[TrIDCode]";
    }
    ~QueuedDispatch()
    {
        SetGroupCompanionWaitForTests(GroupCompanionWaitMs);
        ResetEventStore();
    }

    // One telegram's event as a receiver sends them, one at a time: answered once its record is
    // synced. The messages in the queue when it was answered, -1 when it was not.
    int DispatchAndAnswer(int n) const
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_AlarmId = n;
        alarm->m_IdCode = QString::number(n);
        alarm->m_AlarmCodeToStore = QStringLiteral("%1 BA").arg(n);
        alarm->m_TranslatedIDCode = "Bank";
        alarm->m_TranslatedPrio = "2";
        alarm->m_TranslationIsOk = true;
        const quint64 before = EventStoreTicket();
        ProcessNewAlarm(alarm);
        int messagesWhenAnswered = -1;
        WhenEventRecordsSettled(before, EventStoreTicket(), [&](bool) {
            messagesWhenAnswered = int(MessageQueue::MessageFiles(folder.File("MessageQueues"), Queue).size());
        });
        return Wait::Until([&] { return messagesWhenAnswered >= 0; }, WaitMs) ? messagesWhenAnswered : -1;
    }

    TempDataFolder folder;
};

// Each message there by the time its event's record is answered for, all in the queue in their
// order, and the thread that dispatched them made no disk sync but the store's own wait for its group.
TEST(SendToMSMQ, TheDispatchingThreadNeverWaitsForTheQueuesDisk)
{
    const QueuedDispatch station;
    constexpr int Events = 300;

    // The watch sees a sync of this thread.
    FileSync::WatchThisThreadForTests(true);
    FileSync::SyncFolder(station.folder.Path());
    ASSERT_EQ(FileSync::SyncsOnWatchedThreadForTests(), QStringList({station.folder.Path()}));

    FileSync::WatchThisThreadForTests(true);
    QList<int> messagesWhenAnswered;
    for (int n = 1; n <= Events; ++n)
        messagesWhenAnswered.append(station.DispatchAndAnswer(n));
    const bool allWritten = MessageQueueOutput::WaitUntilWritten(WaitMs);
    FileSync::WatchThisThreadForTests(false);

    EXPECT_TRUE(FileSync::SyncsOnWatchedThreadForTests().isEmpty())
        << FileSync::SyncsOnWatchedThreadForTests().join(", ").toStdString();
    ASSERT_TRUE(allWritten);
    for (int n = 1; n <= Events; ++n)
        ASSERT_EQ(messagesWhenAnswered[n - 1], n) << "answered before its message was written";
    const QList<MessageQueue::Message> messages = Messages(station.folder);
    ASSERT_EQ(messages.size(), Events);
    for (int n = 1; n <= Events; ++n)
        EXPECT_EQ(messages[n - 1].Label, QStringLiteral("%1 BA").arg(n));
    EXPECT_EQ(EventStore().Alarms.size(), size_t(Events));
    EXPECT_TRUE(SysLogEntries().isEmpty()) << SysLogEntries().join(" | ").toStdString();
}

// A stalled queue folder lets the answers go, keeps their messages and writes them when it gets
// on, telling once how many were answered first; after it, answers wait for their messages again.
TEST(SendToMSMQ, AStalledFolderLetsTheAnswersGoAndTellsHowManyOnce)
{
    const QueuedDispatch station;
    constexpr int Stalled = 5;
    SetGroupCompanionWaitForTests(GroupCompanionWaitMs);
    MessageQueueOutput::HoldWritesForTests(true);
    for (int n = 1; n <= Stalled; ++n)
        ASSERT_EQ(station.DispatchAndAnswer(n), 0);
    MessageQueueOutput::HoldWritesForTests(false);
    SetGroupCompanionWaitForTests(WaitMs);
    ASSERT_TRUE(Wait::Until([&] { return !SysLogEntries().isEmpty(); }, WaitMs));
    EXPECT_EQ(Messages(station.folder).size(), Stalled);
    for (int n = Stalled + 1; n <= 2 * Stalled; ++n)
        EXPECT_EQ(station.DispatchAndAnswer(n), n) << "answered before its message was written";

    MessageQueueOutput::Stop(WaitMs);
    EXPECT_EQ(SysLogEntries(), QStringList({"3;" + GetText(ForwardingTexts::MessageQueueAnsweredFirst) + " '" +
                                            Queue + "', " + QString::number(Stalled)}));
    const QList<MessageQueue::Message> messages = Messages(station.folder);
    ASSERT_EQ(messages.size(), 2 * Stalled);
    for (int n = 1; n <= 2 * Stalled; ++n)
        EXPECT_EQ(messages[n - 1].Label, QStringLiteral("%1 BA").arg(n));
}

// A folder that takes writes loses no message, however many wait for it.
TEST(SendToMSMQ, AFolderThatTakesWritesLosesNoMessageHoweverManyWait)
{
    TempDataFolder folder;
    constexpr int Sent = 2 * DeviceQueue::JobCap;
    for (int n = 1; n <= Sent; ++n)
        SendToMSMQ(Queue, QStringLiteral("%1 BA").arg(n), "Bank");
    ASSERT_TRUE(MessageQueueOutput::WaitUntilWritten(WaitMs));
    MessageQueueOutput::Stop(WaitMs);
    const QList<MessageQueue::Message> messages = Messages(folder);
    ASSERT_EQ(messages.size(), Sent);
    for (int n = 1; n <= Sent; ++n)
        ASSERT_EQ(messages[n - 1].Label, QStringLiteral("%1 BA").arg(n));
    EXPECT_TRUE(SysLogEntries().isEmpty()) << SysLogEntries().join(" | ").toStdString();
}

}  // namespace
