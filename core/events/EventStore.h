#pragma once

#include "core/events/StoredEventList.h"

#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

class cAlarm;

// The stored events of a server or stand-alone station.
class EventStoreState {
    // Changed by EventOwner alone, so that no change misses the indexes, the disk or the
    // observers.
    friend class EventOwner;
    friend void ResetEventStore();
    friend std::vector<std::shared_ptr<cAlarm>> ReadEventFiles();
    StoredEventList m_alarms;
    // After a conversion that failed, the converted events live on in the single event file
    // until the next start converts it again: their numbers, and their records' positions.
    std::unordered_map<qint32, qint64> m_unconverted;

public:
    EventStoreState() = default;
    EventStoreState(const EventStoreState&) = delete;
    EventStoreState& operator=(const EventStoreState&) = delete;

    // Every loaded event that is not archived: after the single event file in its order,
    // after event files in time order.
    const StoredEventList& Alarms = m_alarms;
    // Chooses new event file numbers; the start-up seeds it from the clock.
    QRandomGenerator Random;

    // The position of the record in the single event file of an event that a failed conversion
    // left there; 0 for any other. Its changes go there, so it never gets a file of its own that
    // the next conversion would load a second time.
    qint64 UnconvertedPosition(qint32 number) const;
};

EventStoreState& EventStore();
// Back to an empty store with the generator's fixed default seed, for tests.
void ResetEventStore();
void SeedEventFileNumbers(quint32 seed);

// EventOwner drives a load; the store reads. The load shown begun on the start-up progress bar.
void ShowEventLoadStarted();
// The events of the single event file at path in its order, archived records left out; a
// file whose repair failed is read up to its damage.
std::vector<std::shared_ptr<cAlarm>> ReadEventsDat(const QString& path);
// Converts a single event file if one is there, then reads every event file: the events in
// time order, archived event files deleted.
std::vector<std::shared_ptr<cAlarm>> ReadEventFiles();

// A number from 0 to 9999999 whose event file does not exist yet.
qint32 NewEventFileNumber();
