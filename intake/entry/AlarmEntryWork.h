#pragma once

#include "intake/entry/AlarmEntryArguments.h"

#include "core/events/cAlarm.h"

#include <QString>
#include <memory>

// One event on its way through the alarm entry: the call as given, the event being built
// and what the stages leave for the stages after them.
struct AlarmEntryWork {
    AlarmEntryArguments call;
    std::shared_ptr<cAlarm> alarm;
    // The text that translation cuts ID code, priority and type code from.
    QString workingCode;
    // The SIA event code taken by the SIA preparation; becomes m_SIADataCode.
    QString siaEventCode;
    // An event that no ID code matched keeps its default priority.
    bool alwaysApplyNonTextDefaultPrio = false;
    // An ID code matched.
    bool matched = false;
    // The event resets another object's alarm and is to be held back.
    bool held = false;
    // The object that the event resets is in service.
    bool resetTargetInService = false;

    // The station's report about its own condition ("Quelvar" in any case).
    bool IsOwnEvent() const;
};
