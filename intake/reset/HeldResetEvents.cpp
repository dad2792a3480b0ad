#include "intake/reset/HeldResetEvents.h"

#include "core/events/EventStatus.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryGuard.h"
#include "intake/reset/ResetAssociation.h"

#include "core/settings/ConfigValues.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

#include <functional>
#include <memory>

namespace {

// Visits the held events by position and dispatches those the rule releases. A released
// event leaves the list before its dispatch, so whatever the dispatch does to the list, the
// next event moves up to the same position.
void DispatchReleased(const std::function<bool(cAlarm&)>& released)
{
    auto& held = EntryState().PendingResetEvents;
    std::size_t index = 0;
    while (index < held.size()) {
        const std::shared_ptr<cAlarm> event = held[index];
        bool release = false;
        RunEntryStep(*event, [&] { release = released(*event); });
        if (!release) {
            ++index;
            continue;
        }
        held.erase(held.begin() + std::ptrdiff_t(index));
        RunEntryStep(*event, [&] { ProcessNewAlarm(event); });
    }
}

}  // namespace

namespace HeldResetEvents {

bool DecideHold(cAlarm& alarm, bool held, bool resetTargetInService)
{
    if (MatchWithStoredAlarms(alarm))
        held = false;
    // The object it would reset is only being logged, so the reset is logged as acknowledged.
    if (resetTargetInService) {
        alarm.m_Status = EventStatus::Acknowledged;
        held = false;
    }
    return held;
}

void Retry()
{
    DispatchReleased([](cAlarm& event) { return MatchWithStoredAlarms(event); });
}

void ReleaseDue()
{
    const qint16 timeout = Config().UnAssociatedResetEventsTimeout;
    if (timeout == 0)
        return;
    DispatchReleased([timeout](cAlarm& event) {
        return MatchWithStoredAlarms(event) || event.m_ArrivedTime.AddSeconds(timeout) < Clock::Now();
    });
}

void ReleaseAll()
{
    DispatchReleased([](cAlarm& event) {
        MatchWithStoredAlarms(event);
        return true;
    });
}

}  // namespace HeldResetEvents
