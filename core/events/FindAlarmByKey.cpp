/*
 * Turns a list key into its record number and asks the store's record-number index for the first
 * event holding it.
 */
#include "core/events/FindAlarmByKey.h"

#include "core/events/EventStore.h"
#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"

std::shared_ptr<const cAlarm> FindAlarmByKey(const QString& key)
{
    return FindAlarmByRecordNumber(NumberOfListKey(key));
}

std::shared_ptr<const cAlarm> FindAlarmByRecordNumber(qint32 number)
{
    return EventStore().Alarms.OfRecordNumber(number);
}
