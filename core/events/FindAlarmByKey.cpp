#include "core/events/FindAlarmByKey.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

std::shared_ptr<cAlarm> FindAlarmByKey(const QString& key)
{
    return FindAlarmByRecordNumber(CLng(Val(key.mid(1))));
}

std::shared_ptr<cAlarm> FindAlarmByRecordNumber(qint32 number)
{
    for (const std::shared_ptr<cAlarm>& alarm : EventStore().Alarms) {
        if (alarm->m_FilePointer == number)
            return alarm;
    }
    return nullptr;
}
