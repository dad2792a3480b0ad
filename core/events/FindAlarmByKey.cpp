#include "core/events/FindAlarmByKey.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

std::shared_ptr<cAlarm> FindAlarmByKey(const QString& key)
{
    const qint32 number = CLng(Val(key.mid(1)));
    for (const std::shared_ptr<cAlarm>& alarm : EventStore().Alarms) {
        if (alarm->m_FilePointer == number)
            return alarm;
    }
    return nullptr;
}
