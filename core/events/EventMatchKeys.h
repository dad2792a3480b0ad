#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class cAlarm;

// The keys under which the store files a stored event for the two checks a new event makes:
// whether it repeats an open event, and which waiting events it resets. A key stands for
// every field such a check compares exactly, so a lookup meets only events that can match;
// the check itself still decides (keys are hashes: a clash only adds a candidate).
namespace EventMatchKeys {

using Key = quint64;
using Keys = std::vector<Key>;

// Statuses 0 to 3: neither reset, closed nor acknowledged.
bool IsOpen(qint16 status);
// Statuses 2 and 3.
bool WaitsForReset(qint16 status);

// The open events a new event can repeat, by the rule of its translation slot.
Key RepeatOf(const cAlarm& incoming);
// An open stored event under every repeat key that can find it.
Keys RepeatKeysOf(const cAlarm& stored);

// The waiting events a new event can reset, by the rule of its translation slot.
Keys ResetOf(const cAlarm& event);
// A waiting stored event under every reset key that can find it.
Keys ResetKeysOf(const cAlarm& stored);

}  // namespace EventMatchKeys
