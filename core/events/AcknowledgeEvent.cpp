/*
 * Sets an event to Acknowledged with the current time and stores it under OLDEVENT; the bulk form
 * does this for each unacknowledged event of the store.
 */
#include "core/events/AcknowledgeEvent.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

void AcknowledgeEvent(cAlarm& alarm)
{
    alarm.m_Status = EventStatus::Acknowledged;
    alarm.m_AckedTime = Clock::Now();
    alarm.m_ListItem = cAlarm::ListRow();
    alarm.UpdateToDisk(LinkCode::OLDEVENT);
}

std::vector<std::shared_ptr<cAlarm>> AcknowledgeAllEvents()
{
    // A copy: acknowledging may let new events join the store meanwhile.
    const std::vector<std::shared_ptr<cAlarm>> alarms = EventStore().Alarms;
    std::vector<std::shared_ptr<cAlarm>> acknowledged;
    for (const std::shared_ptr<cAlarm>& alarm : alarms) {
        // Events already acknowledged are neither rewritten nor returned, so a second run over an
        // unchanged store returns an empty list.
        if (alarm->m_Status == EventStatus::Acknowledged)
            continue;
        AcknowledgeEvent(*alarm);
        acknowledged.push_back(alarm);
    }
    return acknowledged;
}
