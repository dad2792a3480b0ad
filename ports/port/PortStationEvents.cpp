/*
 * Builds the alarm-entry arguments of a port's own events and raises a condition event through
 * AppendAlarm.
 */
#include "ports/port/PortStationEvents.h"

#include "ports/port/cPort.h"

#include "intake/entry/AlarmEntry.h"
#include "platform/Clock.h"

AlarmEntryArguments PortEventCall(const cPort& port)
{
    AlarmEntryArguments call;
    // Stamped when the call is built.
    call.AlarmTime = QVariant::fromValue(Clock::Now());
    call.ProtocolType = QStringLiteral("Quelvar");
    call.DefaultPrio = -1;
    call.DefaultType = -1;
    // A plain pointer to the caller's port.
    call.PortObject = &port;
    call.TranslationNumberToUse = 0;
    return call;
}

void RaisePortConditionEvent(const cPort& port, const QString& alarmCode)
{
    AlarmEntryArguments call = PortEventCall(port);
    call.DefaultAlarmCode = alarmCode;
    AppendAlarm(call);
}
