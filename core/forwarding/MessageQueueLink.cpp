#include "core/forwarding/MessageQueueLink.h"

#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/MessageQueue.h"

void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body)
{
    MessageQueue queue(State().DataFolder + QStringLiteral("MessageQueues/"));
    if (queue.Open(FormatName, MessageQueue::MQ_SEND_ACCESS, MessageQueue::MQ_DENY_NONE) &&
        queue.Send(Label, Body)) {
        queue.Close();
        return;
    }
    WriteSysLog(GetText(ForwardingTexts::MessageQueueFailed) + QStringLiteral(" '") + FormatName + QStringLiteral("' (") +
                    queue.ErrorDescription() + u')',
                3);
}
