#include "core/events/FindAlarmByKey.h"

#include "core/events/EventStore.h"
#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"

std::shared_ptr<cAlarm> FindAlarmByKey(const QString& key)
{
    return FindAlarmByRecordNumber(NumberOfListKey(key));
}

std::shared_ptr<cAlarm> FindAlarmByRecordNumber(qint32 number)
{
    return EventStore().Alarms.OfRecordNumber(number);
}

QHash<qint32, std::shared_ptr<cAlarm>> StoredEventsByRecordNumber()
{
    QHash<qint32, std::shared_ptr<cAlarm>> events;
    events.reserve(qsizetype(EventStore().Alarms.size()));
    for (const std::shared_ptr<cAlarm>& alarm : EventStore().Alarms) {
        if (!events.contains(alarm->m_FilePointer))
            events.insert(alarm->m_FilePointer, alarm);
    }
    return events;
}
