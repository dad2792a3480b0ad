#pragma once

#include "intake/entry/AlarmEntryWork.h"

// The translation stage of the alarm entry: the translations of the event's port and slot
// (or the one given) are tried in order until an ID code matches; the matching object's
// texts go into the event and its state (last event, alive test, service mode) is brought
// up to date, an object heard again after its alive test ran out first raises its reset
// event; priority and type code are cut and looked up; last the rules for events that no
// ID code matched. Sets work.matched, work.held and work.resetTargetInService.
void TranslateEvent(AlarmEntryWork& work);
