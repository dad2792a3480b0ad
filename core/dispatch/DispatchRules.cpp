/*
 * Holds the decisions the new-alarm dispatch takes on each event. It tells whether the event
 * repeats a stored open one and whether that repeat is acknowledged at once. It also gives the
 * final status, the priority range test, and a key for an event whose record could not be written.
 */
#include "core/dispatch/DispatchRules.h"

#include "core/events/EventMatchKeys.h"
#include "core/events/EventStatus.h"
#include "core/events/ProtocolSlots.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

#include <algorithm>
#include <limits>

namespace DispatchRules {

bool IsOpenStatus(qint16 status)
{
    return EventMatchKeys::IsOpen(status);
}

bool IsRepeatOf(const cAlarm& incoming, const cAlarm& stored)
{
    if (!IsOpenStatus(stored.m_Status))
        return false;
    // The object matches on the ID code or on the stored reset ID code. An empty reset code is
    // never compared, so it cannot match an empty incoming ID code.
    const bool sameObject = incoming.m_IdCode == stored.m_IdCode ||
                            (!stored.m_ResetIdCode.isEmpty() && incoming.m_IdCode == stored.m_ResetIdCode);
    if (!sameObject || stored.m_TranslationFile != incoming.m_TranslationFile ||
        stored.m_ProtocolType != incoming.m_ProtocolType || stored.m_TypeCode != incoming.m_TypeCode)
        return false;
    // The incoming event's protocol slot picks the extra test. SIA also compares the stored reset
    // type code with the new data code and the address, Contact ID only the address, and any other
    // slot needs nothing more.
    switch (incoming.m_TranslationNumberToUse) {
    case ProtocolSlots::SIA:
        return stored.m_ResetTypeCode == incoming.m_SIADataCode && stored.m_SIAAddress == incoming.m_SIAAddress;
    case ProtocolSlots::ContactID:
        return stored.m_SIAAddress == incoming.m_SIAAddress;
    default:
        return true;
    }
}

RepeatAcknowledgement AcknowledgesRepeat(const cAlarm& stored, const cAlarm& incoming, qint32 autoAckSeconds)
{
    if (autoAckSeconds <= 0)
        return {false, stored.m_RepeatedCompareTime};
    // A zero compare time means no repeat has moved the window yet, so it starts at the stored
    // event's arrival.
    const DateValue start = stored.m_RepeatedCompareTime.IsZero() ? stored.m_ArrivedTime : stored.m_RepeatedCompareTime;
    // For example, with 60 seconds and a start of 10:00:00, a repeat at 10:00:59 is acknowledged
    // and the start stays. A repeat at 10:01:00 is not, because the test is strictly later, and
    // the start moves to 10:01:00.
    const qint32 window = std::min(autoAckSeconds, LongestAutoAckWindow);
    if (start.AddSeconds(window) > incoming.m_ArrivedTime)
        return {true, start};
    return {false, incoming.m_ArrivedTime};
}

qint16 FinalStatus(const cAlarm& alarm, bool sendNotTranslatedToOldAlarms)
{
    // A priority of -1 forces acknowledgement whatever the translation says.
    if (Val(alarm.m_TranslatedPrio) == -1.0)
        return EventStatus::Acknowledged;
    if (!alarm.m_TranslationIsOk && sendNotTranslatedToOldAlarms)
        return EventStatus::Acknowledged;
    return alarm.m_Status;
}

bool PrioInRange(const QString& translatedPrio, qint16 minimum, qint16 maximum)
{
    // The maximum is then not looked at.
    if (minimum == -1)
        return true;
    const double prio = Val(translatedPrio);
    return prio >= minimum && prio <= maximum;
}

qint32 UnstoredEventKey(const std::vector<std::shared_ptr<const cAlarm>>& alarms)
{
    // Starting at -1 keeps every result at -2 or below. For example, pointers 5, -2 and -3 give a
    // lowest of -3 and a key of -4. At the qint32 minimum the value is returned as it is, since
    // one less would overflow.
    qint32 lowest = -1;
    for (const auto& alarm : alarms)
        lowest = std::min(lowest, alarm->m_FilePointer);
    return lowest == std::numeric_limits<qint32>::min() ? lowest : lowest - 1;
}

}  // namespace DispatchRules
