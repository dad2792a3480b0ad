#include "app/AutoAckResetEvents.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/EventOwner.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "platform/Clock.h"

namespace {

constexpr qint16 AckAfterTimeout = 2;
// The row image of status 4: reset or closed, not yet acknowledged.
constexpr int ResetRowImage = 3;

}  // namespace

void AutoAckResetEvents()
{
    MainWindowCalls& window = MainWindow();
    if (Config().AutoAckResetEvents != AckAfterTimeout || window.CommentWindowsOpen())
        return;
    const double timeoutSeconds = double(Config().AutoAckResetEventsTimeout) * 60.0;
    int position = 0;
    while (position < window.UnackedRowCount()) {
        const DateValue now = Clock::Now();
        std::shared_ptr<cAlarm> alarm;
        if (window.UnackedRowImage(position) == ResetRowImage)
            alarm = FindAlarmByKey(window.UnackedRowKey(position));
        if (!alarm || !(alarm->m_AckedTime.AddSeconds(timeoutSeconds) < now)) {
            ++position;
            continue;
        }
        // Its row leaves the list and the next one moves up into this position.
        const QString key = window.UnackedRowKey(position);
        StoredEvents().Acknowledge(alarm);
        if (position < window.UnackedRowCount() && window.UnackedRowKey(position) == key)
            ++position;
    }
    window.RenumberEventLists();
}
