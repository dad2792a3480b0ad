#pragma once

#include "intake/entry/AlarmEntryWork.h"

#include <QString>

class cTranslate;

// The stages of the alarm entry that the SIA and Contact ID decoding, the XML field rules
// and the reset association carry out. Each runs at its place in the entry; until its unit
// is built it leaves the event as it is.
namespace AlarmEntryStages {

// Slots 8 and 12, right after the defaults (own events included: an undecodable SIA
// message is reported as one): the stored code text, the SIA event code (siaEventCode) and
// the working code that the ID code is cut from.
void PrepareDataCodes(AlarmEntryWork& work);

// Slots 8 and 12 except own events, for each translation tried, after the ID-code scan
// and the priority cut, in place of the type-code lookup.
void DecodeDataCodes(AlarmEntryWork& work, const cTranslate& translation);

// Slots 33 and 34: the port's rules of that section fill the event's fields from the XML
// document.
void ApplyFieldRules(AlarmEntryWork& work, const QString& section);

// After the first status: matching with the stored alarms, which may end them and this
// event's wait, and whether the event stays held (work.held, work.resetTargetInService).
void DecideHold(AlarmEntryWork& work);

// After every dispatched event: the held reset events that now find their alarm are
// dispatched.
void RetryHeldResetEvents();

}  // namespace AlarmEntryStages
