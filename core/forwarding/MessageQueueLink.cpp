/*
 * Hands messages to a worker queue that writes them to a queue folder. SendToMSMQ finds the folder
 * for a format name, caching only the last root and name pair, and prepares a batch job for it. It
 * then submits the encoded label and body to a DeviceQueue that is created at the first submit.
 * The worker's reports log failures once per run and give the number lost when writing works
 * again. All state sits in one static Output, which a station reset clears along with the test
 * hold. Stop makes every later SendToMSMQ return at once.
 */
#include "core/forwarding/MessageQueueLink.h"

#include "core/events/EventStoreSync.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/DeviceQueue.h"
#include "platform/MessageQueue.h"
#include "platform/TestGate.h"

#include <memory>

namespace {

// State shared by SendToMSMQ, the worker's reports and the MessageQueueOutput functions.
struct Output {
    std::unique_ptr<DeviceQueue> queue;
    // Finding the folder looks at the disk: once per format name.
    QString root;
    // Together with root, the key for which the cached folder and job were found.
    QString formatName;
    QString folder;
    // Why Find failed, logged with each message sent while the folder is missing.
    QString findError;
    // Writes the messages that wait for the folder together.
    std::shared_ptr<const DeviceQueue::BatchJob> write;
    // A run of failures is logged once, with the messages it lost at its end.
    bool failing = false;
    qint64 failed = 0;
    // Set by Stop. After that, SendToMSMQ drops messages without counting them as failed.
    bool stopped = false;
};

Output& CurrentOutput()
{
    static Output output;
    return output;
}

void LogTakesMessagesAgain(const QString& formatName, qint64 lost)
{
    WriteSysLog(GetText(ForwardingTexts::MessageQueueTakesMessagesAgain) + QStringLiteral(" '") + formatName +
                    QStringLiteral("', ") + QString::number(lost),
                3);
}

void Failed(const QString& formatName, const QString& reason)
{
    Output& output = CurrentOutput();
    // Every failure is counted, but only the first of a run is logged. Three failures then a
    // success give one failure entry, then "takes messages again" with 3.
    ++output.failed;
    if (output.failing)
        return;
    output.failing = true;
    WriteSysLog(GetText(ForwardingTexts::MessageQueueFailed) + QStringLiteral(" '") + formatName +
                    QStringLiteral("' (") + reason + u')',
                3);
}

void DoneAgain(const QString& formatName)
{
    Output& output = CurrentOutput();
    // A success with no failures before it logs nothing.
    if (!output.failing)
        return;
    LogTakesMessagesAgain(formatName, output.failed);
    output.failing = false;
    output.failed = 0;
}

std::unique_ptr<DeviceQueue> MakeQueue()
{
    DeviceQueue::Reports reports;
    // Each job is tagged with its format name.
    reports.failed = &Failed;
    reports.doneAgain = &DoneAgain;
    reports.blocked = [](const QString& formatName) {
        WriteSysLog(GetText(ForwardingTexts::MessageQueueBlocked) + QStringLiteral(" '") + formatName + u'\'', 3);
    };
    reports.full = [](const QString& formatName) {
        WriteSysLog(GetText(ForwardingTexts::MessageQueueFull) + QStringLiteral(" '") + formatName + u'\'', 3);
    };
    // Shares the log text used when writing works again after failures.
    reports.takesJobsAgain = &LogTakesMessagesAgain;
    reports.notWaitedFor = [](const QString& formatName, qint64 messages) {
        WriteSysLog(GetText(ForwardingTexts::MessageQueueAnsweredFirst) + QStringLiteral(" '") + formatName +
                        QStringLiteral("', ") + QString::number(messages),
                    3);
    };
    return std::make_unique<DeviceQueue>(std::move(reports));
}

TestGate& HeldWrites()
{
    static TestGate hold;
    return hold;
}

void ResetMessageQueueOutput()
{
    // The hold is released before the state goes back to its defaults, including the worker queue
    // and the stopped flag.
    HeldWrites().Hold(false);
    CurrentOutput() = Output();
}

const StateResetRegistration resetMessageQueueOutputRegistration(&ResetMessageQueueOutput);

// A telegram's message is on the disk before the telegram is answered, as its record is.
std::function<bool(int)> MessagesSoFar()
{
    const Output& output = CurrentOutput();
    // Empty while no queue exists, leaving the group nothing to wait for.
    return output.queue ? output.queue->JobsSoFar() : nullptr;
}

// The comma expression registers the companion during static initialisation. The bool itself is
// not used.
const bool messagesAnsweredWithTheirRecords = (AddGroupCompanion(&MessagesSoFar), true);

}  // namespace

void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body)
{
    Output& output = CurrentOutput();
    // Messages after Stop are dropped silently.
    if (output.stopped)
        return;
    // The root is built from the current data folder on each call, so a changed data folder is
    // searched again.
    const QString root = State().DataFolder + QStringLiteral("MessageQueues/");
    // Only the last pair is cached. Calls for "A", "B", then "A" run Find three times.
    if (root != output.root || FormatName != output.formatName) {
        MessageQueue queue(root);
        output.root = root;
        output.formatName = FormatName;
        output.folder = queue.Find(FormatName, MessageQueue::MQ_SEND_ACCESS, MessageQueue::MQ_DENY_NONE);
        output.findError = queue.ErrorDescription();
        // The job captures root and folder by value, so jobs already queued keep their folder when
        // the format name changes. One job object is shared by all messages for that folder.
        output.write = std::make_shared<const DeviceQueue::BatchJob>(
            [root, folder = output.folder](const QList<QByteArray>& messages) {
                // Lets tests stall the worker before it writes.
                HeldWrites().WaitWhileHeld();
                MessageQueue queue(root);
                if (!queue.OpenFolder(folder))
                    return QStringList(messages.size(), queue.ErrorDescription());
                return queue.SendEncoded(messages);
            });
    }
    // An empty folder means Find failed. The message is counted and logged as failed, and nothing
    // is queued.
    if (output.folder.isEmpty()) {
        Failed(FormatName, output.findError);
        return;
    }
    if (!output.queue)
        output.queue = MakeQueue();
    // The job is tagged with its format name, which the reports receive.
    output.queue->Submit(output.write, MessageQueue::Encode({Label, Body}), FormatName, FormatName);
}

namespace MessageQueueOutput {

void Stop(int limitMs)
{
    Output& output = CurrentOutput();
    // Set even when nothing was ever queued, so later sends are dropped too.
    output.stopped = true;
    if (!output.queue)
        return;
    // Only a count above zero of messages left unwritten after limitMs is logged.
    if (const qint64 notWritten = output.queue->Stop(limitMs); notWritten > 0)
        WriteSysLog(GetText(ForwardingTexts::MessageQueueMessagesLeft) + u' ' + QString::number(notWritten), 3);
}

void HoldWritesForTests(bool hold)
{
    HeldWrites().Hold(hold);
}

bool WaitUntilWritten(int limitMs)
{
    Output& output = CurrentOutput();
    // With no queue there is nothing pending, so this returns true at once.
    return !output.queue || output.queue->WaitIdle(limitMs);
}

}  // namespace MessageQueueOutput
