/*
 * Sends one labelled message to a named queue under the data folder's MessageQueues directory;
 * when opening or sending fails, a level-3 system-log line names the queue and gives its error.
 */
#include "MessageQueueLink.h"

#include "LanguageTexts.h"
#include "LinkTexts.h"
#include "StationState.h"
#include "SystemLog.h"
#include "platform/MessageQueue.h"

void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body)
{
    MessageQueue queue(State().DataFolder + QStringLiteral("MessageQueues/"));
    // Send is tried only after Open succeeds; either failure falls through to the log line.
    if (queue.Open(FormatName, MessageQueue::MQ_SEND_ACCESS, MessageQueue::MQ_DENY_NONE) &&
        queue.Send(Label, Body)) {
        queue.Close();
        return;
    }
    WriteSysLog(GetText(LinkTexts::MessageQueueFailed) + QStringLiteral(" '") + FormatName + QStringLiteral("' (") +
                    queue.ErrorDescription() + u')',
                3);
}
