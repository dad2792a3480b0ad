#pragma once

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"

#include <algorithm>
#include <memory>
#include <vector>

// Events a test made as already stored join the end of the store through its owner, as a
// load brings them: no record is written and the observers are told of a reload.
inline void JoinStore(const std::vector<std::shared_ptr<cAlarm>>& joining)
{
    EventOwner::Events events = EventStore().Alarms;
    events.insert(events.end(), joining.begin(), joining.end());
    StoredEvents().Reload(std::move(events));
}

inline void JoinStore(const std::shared_ptr<cAlarm>& alarm)
{
    JoinStore(std::vector<std::shared_ptr<cAlarm>>{alarm});
}

// The event's first place in the store goes as after a reload without it: no record is
// written or archived.
inline void LeaveStore(const EventOwner::Event& alarm)
{
    EventOwner::Events events = EventStore().Alarms;
    const auto found = std::find(events.begin(), events.end(), alarm);
    if (found != events.end())
        events.erase(found);
    StoredEvents().Reload(std::move(events));
}
