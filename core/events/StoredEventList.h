#pragma once

#include "core/events/EventKeyIndex.h"
#include "core/events/RecordNumberIndex.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class cAlarm;

// The stored events in their order, with the indexes through which a new event finds the
// stored events it can repeat or reset, a client's change finds its event by record number
// and the port timer finds the reset events it acknowledges, without a walk over the store:
// the one record-number index of the station. The events cannot be changed through it:
// EventOwner makes every change and re-files each changed event with Changed.
class StoredEventList {
public:
    using Events = std::vector<std::shared_ptr<const cAlarm>>;
    using const_iterator = Events::const_iterator;

    StoredEventList();
    StoredEventList(const StoredEventList&) = delete;
    StoredEventList& operator=(const StoredEventList&) = delete;
    StoredEventList& operator=(Events events);

    const_iterator begin() const { return m_events.begin(); }
    const_iterator end() const { return m_events.end(); }
    std::size_t size() const { return m_events.size(); }
    bool empty() const { return m_events.empty(); }
    const std::shared_ptr<const cAlarm>& operator[](std::size_t index) const { return m_events[index]; }
    const std::shared_ptr<const cAlarm>& at(std::size_t index) const { return m_events.at(index); }
    const std::shared_ptr<const cAlarm>& front() const { return m_events.front(); }
    const std::shared_ptr<const cAlarm>& back() const { return m_events.back(); }
    operator const Events&() const { return m_events; }
    friend bool operator==(const StoredEventList& list, const Events& events) { return list.m_events == events; }

    void push_back(std::shared_ptr<const cAlarm> alarm);
    const_iterator erase(const_iterator position);
    void clear();
    // Gives back the room kept for more events, once a store has loaded.
    void Squeeze();
    // Counts every change of the membership, so that an index of its own can tell it is stale.
    quint64 Changes() const { return m_changes; }
    // Counts every event filed, new or changed: a reset event that matched no stored event can
    // match one only after a filing.
    quint64 Filings() const { return m_filings; }
    // Counts the changes that took an event out (erase, clear, replace): while it stands, the
    // events held at an earlier look are still the first ones, in their order.
    quint64 Removals() const { return m_removals; }

    // The event re-filed after a change from statusBefore.
    void Changed(const cAlarm& alarm, qint16 statusBefore);
    bool Holds(const cAlarm& alarm) const;

    // The first open stored event, in store order, filed under the repeat key (EventMatchKeys)
    // that accepts takes.
    std::shared_ptr<const cAlarm> FirstOpen(EventKeyIndex::Key repeatKey,
                                            const std::function<bool(const cAlarm&)>& accepts) const;
    // In store order: every waiting stored event filed under one of the reset keys.
    Events Waiting(const EventKeyIndex::Keys& resetKeys) const;
    // In store order: every stored event reset or closed and not yet acknowledged (status 4).
    // One put back to status 4 after it was acknowledged is not among them: it stays with the
    // acknowledged events, as its row does, until a reload.
    Events ResetOrClosed() const;
    // The first stored event in store order with this record number; none when there is none.
    std::shared_ptr<const cAlarm> OfRecordNumber(qint32 number) const;

private:
    // Where an event is filed. Its repeat keys and then its reset keys share one list, as
    // small as it can be: a large store holds one place per event.
    struct Place {
        quint64 order;
        EventKeyIndex::Keys keys;
        quint32 repeatKeys;
        qint32 recordNumber;
        int copies;
    };
    static void File(Place& place, const cAlarm& alarm);

    void Index(const std::shared_ptr<const cAlarm>& alarm, quint64 order);
    // The shared pointer of a filed event, the one filed under its record number.
    std::shared_ptr<const cAlarm> SharedOf(const cAlarm* alarm) const;
    void Unindex(const Place& place);
    void FileResetOrClosed(const std::shared_ptr<const cAlarm>& alarm, quint64 order, bool unacknowledged);

    Events m_events;
    std::unordered_map<const cAlarm*, Place> m_places;
    EventKeyIndex m_open;
    EventKeyIndex m_waiting;
    RecordNumberIndex m_byRecordNumber;
    // Few at a time: the port timer acknowledges them once their time-out has passed.
    std::map<quint64, std::shared_ptr<const cAlarm>> m_resetOrClosed;
    quint64 m_nextOrder = 0;
    quint64 m_changes = 0;
    quint64 m_filings = 0;
    quint64 m_removals = 0;
};
