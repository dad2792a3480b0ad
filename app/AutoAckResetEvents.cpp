/*
 * Acknowledges, on each call in mode 2 with no comment window open, every reset-or-closed event
 * whose m_AckedTime plus the configured minutes lies in the past.
 */
#include "app/AutoAckResetEvents.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "platform/Clock.h"

namespace {

constexpr qint16 AckAfterTimeout = 2;

}  // namespace

void AutoAckResetEvents()
{
    MainWindowCalls& window = MainWindow();
    if (Config().AutoAckResetEvents != AckAfterTimeout || window.CommentWindowsOpen())
        return;
    // Minutes to seconds: a timeout of 5 gives 300 seconds after m_AckedTime.
    const double timeoutSeconds = double(Config().AutoAckResetEventsTimeout) * 60.0;
    // A copy of the index: each acknowledgement takes its event out of it.
    for (const std::shared_ptr<const cAlarm>& alarm : EventStore().Alarms.ResetOrClosed()) {
        if (alarm->m_Status == EventStatus::ResetOrClosed &&
            alarm->m_AckedTime.AddSeconds(timeoutSeconds) < Clock::Now())
            StoredEvents().Acknowledge(alarm);
    }
    // Renumbering runs after every pass that got this far, even when nothing was acknowledged.
    window.RenumberEventLists();
}
