#pragma once

#include "core/events/EventMatchKeys.h"
#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class cAlarm;

// The rules by which the new-alarm dispatch marks repeats and settles an event's final
// status; values in, values out.
namespace DispatchRules {

// The window of automatic acknowledgement counts in 16-bit seconds.
constexpr qint32 LongestAutoAckWindow = 32767;

// Statuses 0 to 3: neither reset, closed nor acknowledged.
bool IsOpenStatus(qint16 status);

// Whether a new event repeats a stored one: the stored event is still open, and object,
// translation, protocol and type code agree exactly (SIA also the reset type code against
// the new data code and the zone or user, Contact ID also the zone).
bool IsRepeatOf(const cAlarm& incoming, const cAlarm& stored);

// For the stored event that a new event repeats: acknowledged when the new event arrived
// inside the stored event's window and is acknowledged at once; otherwise the window starts
// again at the new event's arrival. The window starts at the stored event's arrival. 0 = off.
// compareTime is the stored event's window start after the repeat.
struct RepeatAcknowledgement {
    bool acknowledged = false;
    DateValue compareTime;
};
RepeatAcknowledgement AcknowledgesRepeat(const cAlarm& stored, const cAlarm& incoming, qint32 autoAckSeconds);

// The status the event is dispatched with: 5 for a priority whose leading number is -1, and
// for an untranslated event when those go to the acknowledged events; else its own.
qint16 FinalStatus(const cAlarm& alarm, bool sendNotTranslatedToOldAlarms);

// The sound and relay range test: a minimum of -1 takes every priority.
bool PrioInRange(const QString& translatedPrio, qint16 minimum, qint16 maximum);

// The key of an event whose record could not be written: below every stored position and
// every key already given, so no two rows share one, and never -1 (which the store uses).
qint32 UnstoredEventKey(const std::vector<std::shared_ptr<const cAlarm>>& alarms);

}  // namespace DispatchRules
