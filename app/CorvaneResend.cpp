/*
 * Holds back forwarding of new events over the external link. Tick adds each timer interval to a
 * shared counter and runs Pass once 10 seconds have gathered. Pass sends every stored event that
 * is not yet sent, has a status to pass on and arrived more than the configured delay ago. It then
 * marks the event sent, unless the send failed with retries on.
 */
#include "app/CorvaneResend.h"

#include "app/SystemTimer.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/forwarding/ForwardingMessage.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"

namespace CorvaneResend {

namespace {
constexpr qint32 PassEveryMs = 10000;
}  // namespace

void Tick(int intervalMs)
{
    // A delay of 0 turns resending off; a network client never sends.
    if (Config().CorvaneDelayAndWaitForAck == 0 || State().IsNetworkClient)
        return;
    qint32& elapsed = SystemTimer::Counts().CorvaneResendElapsed;
    elapsed += intervalMs;
    if (elapsed < PassEveryMs)
        return;
    Pass();
    // The counter restarts at 0 and drops any overshoot: with 1000 ms ticks a pass comes on every
    // tenth tick.
    elapsed = 0;
}

void Pass()
{
    const ConfigValues& config = Config();
    const DateValue now = Clock::Now();
    // A copy: storing a change may reach windows that change the events.
    const std::vector<std::shared_ptr<const cAlarm>> alarms = EventStore().Alarms;
    for (const std::shared_ptr<const cAlarm>& alarm : alarms) {
        if (alarm->m_SentToCorvane || !IsStatusToBePassedToCorvane(*alarm) ||
            !(alarm->m_ArrivedTime.AddSeconds(config.CorvaneDelayAndWaitForAck) < now))
            continue;
        const bool sent = SendToCorvane(ForwardingMessage(config.CorvaneFormat, *alarm));
        // A failed send with retries on leaves the event unmarked, so the next pass tries it
        // again.
        if (sent || !config.CorvaneRetryFailedTransmissions)
            StoredEvents().MarkSentToCorvane(alarm);
    }
}

}  // namespace CorvaneResend
