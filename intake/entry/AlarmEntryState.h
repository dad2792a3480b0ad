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
    // Counts every hold, so the timer can tell that the held events changed.
    quint64 Holds = 0;
    // The held events met the bound and the oldest went: logged once until there is room again.
    bool HeldBoundLogged = false;
    // What the timer's last visit of the held events left: until the store files another event,
    // an event is held, the time-out changes or the first of them falls due, none is released.
    struct QuietRelease {
        bool known = false;
        quint64 filings = 0;
        quint64 holds = 0;
        std::size_t held = 0;
        qint16 timeout = 0;
        DateValue firstDue;
    };
    QuietRelease LastRelease;
};

// The most reset events held back at once; each one more releases the oldest.
constexpr std::size_t HeldResetEventsBound = 1000;

AlarmEntryState& EntryState();

// No held events, for tests.
void ResetEntryState();
