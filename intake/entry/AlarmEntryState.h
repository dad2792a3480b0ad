#pragma once

#include "core/events/cAlarm.h"

#include <memory>
#include <vector>

// What the alarm entry keeps between calls.
struct AlarmEntryState {
    // Reset events held back until the alarm they reset is known, in the order held; in
    // memory only.
    std::vector<std::shared_ptr<cAlarm>> PendingResetEvents;
};

AlarmEntryState& EntryState();

// No held events, for tests.
void ResetEntryState();
