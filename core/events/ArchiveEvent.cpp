/*
 * Takes an event out of the live store: the archive line first, and only once it is written, the
 * Deleted status and the removal.
 */
#include "core/events/ArchiveEvent.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"

#include <algorithm>

bool ArchiveEvent(const std::shared_ptr<cAlarm>& alarm)
{
    if (!alarm->ArchiveToFile())
        return false;
    alarm->m_Status = EventStatus::Deleted;
    alarm->UpdateToDisk(LinkCode::OLDEVENT);
    auto& alarms = EventStore().Alarms;
    const auto found = std::find(alarms.begin(), alarms.end(), alarm);
    // An event that is no longer in the store still counts as archived.
    if (found != alarms.end())
        alarms.erase(found);
    return true;
}
