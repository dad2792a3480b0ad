#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class cAlarm;

// "Acknowledge all" over a store of any size, a slice at a time. A slice is short and writes
// fewer records than the store's sync group takes, and the next starts only once the store
// has synced what came before, so the loop never waits for the disk on its behalf and the
// receivers' telegrams are decoded and answered between two slices.
class AcknowledgeAllRun {
public:
    using Events = std::vector<std::shared_ptr<const cAlarm>>;
    using Done = std::function<void(Events)>;
    // The owner's acknowledgement of one event; false when it left the event as it was.
    using Acknowledge = std::function<bool(const std::shared_ptr<const cAlarm>&)>;

    static constexpr qint64 SliceMs = 4;
    static constexpr int MaxRecordsPerSlice = 128;

    AcknowledgeAllRun(Acknowledge acknowledge, Events alarms, Done done);

    // One slice; true when every event has had its turn.
    bool Step();
    // Every event that has not yet had its turn, at once.
    void Finish();
    // The events acknowledged, to whoever asked.
    void Complete();

private:
    // One event's turn; true when it was acknowledged.
    bool Take();

    Acknowledge m_acknowledge;
    Events m_alarms;
    size_t m_next = 0;
    Events m_acknowledged;
    Done m_done;
};
