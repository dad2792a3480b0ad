#pragma once

#include <QString>

class cPort;

// The station's own report about a receiver port (silent, sending again) as an event of the
// protocol "Quelvar", slot 0, through the alarm entry.
void RaisePortConditionEvent(const cPort& port, const QString& alarmCode);
