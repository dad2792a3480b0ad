#pragma once

#include "core/events/cAlarm.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

// What the alarm entry keeps between calls.
struct AlarmEntryState {
    // Reset events held back until the alarm they reset is known, in the order held.
    std::vector<std::shared_ptr<cAlarm>> PendingResetEvents;
    // The file that keeps each held event on the disk; none on a client, or when it could
    // not be written.
    std::unordered_map<const cAlarm*, QString> HeldEventFiles;
    // The files of released events, each with the event store's ticket after the event was
    // stored: a file goes once the store has synced that far.
    struct ReleasedFile {
        quint64 ticket;
        QString path;
    };
    std::vector<ReleasedFile> ReleasedEventFiles;
};

AlarmEntryState& EntryState();

// No held events, for tests.
void ResetEntryState();
