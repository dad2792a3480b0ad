/*
 * Decides which stored alarms a new event resets, and ends them. MatchWithStoredAlarms takes the
 * stored alarms waiting under the event's reset key and rechecks each against the store and
 * Resets. Each match is ended by the AutoAckResetEvents setting, and the event itself is closed.
 * Every match is handled, so one event can end several alarms; the event's status and acknowledge
 * time come from the last match.
 */
#include "intake/reset/ResetAssociation.h"

#include "core/events/EventMatchKeys.h"
#include "core/events/EventStatus.h"
#include "core/events/ProtocolSlots.h"

#include "core/events/EventOwner.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

namespace {

bool WaitsForReset(const cAlarm& stored)
{
    return EventMatchKeys::WaitsForReset(stored.m_Status);
}

// The event comes from the object configured to reset the stored alarm.
bool FromResetObject(const cAlarm& event, const cAlarm& stored)
{
    // An alarm with no reset ID code has no reset object. The empty check stops an event with an
    // empty ID code from matching it.
    return !stored.m_ResetIdCode.isEmpty() && event.m_IdCode == stored.m_ResetIdCode;
}

void TakeOverObject(cAlarm& event, const cAlarm& stored)
{
    event.m_TranslatedIDCode = stored.m_TranslatedIDCode;
    event.m_ObjectInformation = stored.m_ObjectInformation;
    event.m_ExtraText = stored.m_ExtraText;
    event.m_Originator = stored.m_Originator;
    event.m_Customer = stored.m_Customer;
}

void EndStoredAlarm(const std::shared_ptr<const cAlarm>& stored, qint16 autoAck)
{
    // 1 acknowledges the alarm, 2 marks it reset, and any other value leaves it as it is.
    if (autoAck == 1)
        StoredEvents().Acknowledge(stored);
    else if (autoAck == 2)
        StoredEvents().MarkReset(stored);
}

}  // namespace

namespace ResetAssociation {

bool Resets(const cAlarm& event, const cAlarm& stored)
{
    if (!WaitsForReset(stored))
        return false;
    // The event must come from the alarm's object or its reset object; the translation file and
    // protocol type must also agree.
    if (event.m_IdCode != stored.m_IdCode && !FromResetObject(event, stored))
        return false;
    if (stored.m_TranslationFile != event.m_TranslationFile || stored.m_ProtocolType != event.m_ProtocolType)
        return false;
    switch (event.m_TranslationNumberToUse) {
    case ProtocolSlots::SIA:
        return event.m_SIADataCode == stored.m_ResetTypeCode && event.m_SIAAddress == stored.m_SIAAddress;
    case ProtocolSlots::ContactID:
        // Contact ID checks only that the event's priority text is "3" and that the alarm has some
        // reset type code, not which one.
        return event.m_Prio == u"3" && !stored.m_ResetTypeCode.isEmpty() && event.m_SIAAddress == stored.m_SIAAddress;
    default:
        // An empty type code never matches here, so for such an event only the reset-object rule
        // can apply.
        return (!event.m_TypeCode.isEmpty() && event.m_TypeCode == stored.m_ResetTypeCode) ||
               FromResetObject(event, stored);
    }
}

}  // namespace ResetAssociation

bool MatchWithStoredAlarms(cAlarm& Alarm)
{
    const qint16 autoAck = Config().AutoAckResetEvents;
    bool matched = false;
    // A list of its own: the window calls of one match must not end the visit of the next.
    const StoredEventList& alarms = EventStore().Alarms;
    for (const std::shared_ptr<const cAlarm>& stored : alarms.Waiting(EventMatchKeys::ResetOf(Alarm))) {
        // Holds rechecks that the alarm is still in the store, since an earlier match in this loop
        // may have removed it.
        if (!alarms.Holds(*stored) || !ResetAssociation::Resets(Alarm, *stored))
            continue;
        const qint16 slot = Alarm.m_TranslationNumberToUse;
        const bool otherSlot = slot != ProtocolSlots::SIA && slot != ProtocolSlots::ContactID;
        // Only on slots other than SIA and Contact ID does an event from the reset object take
        // over the alarm's object texts.
        if (otherSlot && FromResetObject(Alarm, *stored))
            TakeOverObject(Alarm, *stored);
        EndStoredAlarm(stored, autoAck);
        Alarm.m_Status = Config().AutoCloseResetEvents ? EventStatus::Acknowledged : EventStatus::ResetOrClosed;
        Alarm.m_AckedTime = Clock::Now();
        matched = true;
    }
    return matched;
}
