#include "core/events/AcknowledgeEvent.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

void AcknowledgeEvent(cAlarm& alarm)
{
    alarm.m_Status = EventStatus::Acknowledged;
    alarm.m_AckedTime = Clock::Now();
    alarm.m_ListItem = cAlarm::ListRow();
    alarm.UpdateToDisk(LinkCode::OLDEVENT);
}
