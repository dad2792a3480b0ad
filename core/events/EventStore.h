#pragma once

#include "core/events/StoredEventList.h"

#include <QRandomGenerator>
#include <QtGlobal>

// The stored events of a server or stand-alone station.
struct EventStoreState {
    // Every loaded event that is not archived: after the single event file in its order,
    // after event files in time order.
    StoredEventList Alarms;
    // Chooses new event file numbers; the start-up seeds it from the clock.
    QRandomGenerator Random;
};

EventStoreState& EventStore();
// Back to an empty store with the generator's fixed default seed, for tests.
void ResetEventStore();
void SeedEventFileNumbers(quint32 seed);

// Loads the store into Alarms and the alarm lists: event files when StoreEventsAsSingleFiles
// is set, else the single event file after its check. False when the check ended the program.
bool LoadEvents();
// The single event file into Alarms and the lists, archived records left out.
void LoadEventsDatFile();
// Converts a single event file if one is there, then loads every event file.
void LoadEventFiles();

// A number from 0 to 9999999 whose event file does not exist yet.
qint32 NewEventFileNumber();
