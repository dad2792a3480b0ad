#pragma once

#include "intake/entry/AlarmEntryArguments.h"

#include <QString>

class cPort;

// The station's own report about a receiver port (silent, sending again) as an event of the
// protocol "Quelvar", slot 0, through the alarm entry.
void RaisePortConditionEvent(const cPort& port, const QString& alarmCode);

// The alarm-entry call of every event a port raises about itself: now, "Quelvar", no default
// priority or type, the port, slot 0; the caller fills in the rest.
AlarmEntryArguments PortEventCall(const cPort& port);
