#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class cAlarm;

// The stored events being put in time order as event files are loaded: each new event goes
// where a binary search over the positions finds its time stamp, right behind an event with
// the same time stamp that the search meets. The events are held in blocks, so a position
// is found and an event inserted without moving the whole collection each time.
class EventTimeOrder {
public:
    void Insert(std::shared_ptr<cAlarm> alarm);
    qsizetype Size() const { return m_size; }
    // The events in order; the object is empty afterwards.
    std::vector<std::shared_ptr<cAlarm>> Take();

private:
    struct Entry {
        double time;
        std::shared_ptr<cAlarm> alarm;
    };

    double TimeAt(qsizetype index) const;
    void InsertAt(qsizetype index, Entry entry);
    qsizetype BlockOf(qsizetype index) const;

    std::vector<std::vector<Entry>> m_blocks;
    // The index of each block's first event.
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
};
