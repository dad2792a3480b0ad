#pragma once

#include <QtGlobal>

// The alarm number that follows current when numbers have widthForNumber digits: 0 after
// the last one. A width below 1, or one whose numbers would not fit 32 bits, limits the
// numbers by 32 bits only.
qint32 NextAlarmId(qint32 current, qint16 widthForNumber);

// The number of a new event: the one stored as "NextAlarmId" in [General] of the shared
// settings file; the one after it is saved in the own settings file, together with the
// other values of this pass of the event loop and without a sync. A client station
// numbers every event 0 and touches no file.
qint32 GetNextAlarmId();

// After the store and the held events are loaded: "NextAlarmId" raised to one more than the
// highest number among them, so numbers lost with the settings file in a crash are not
// handed out again.
void RaiseNextAlarmIdAboveStore();
