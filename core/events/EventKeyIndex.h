#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>
#include <span>
#include <vector>

class cAlarm;

// Stored events filed under keys (EventMatchKeys), each key's events in the order their owner
// gives (the store's order); it knows the events and their keys, nothing of who holds them. An
// event whose status no longer passes the index's test is dropped when a lookup meets it, so a
// change of status away from it needs no call; the owner adds and removes the rest, and keeps
// every filed event alive while it is filed (the index holds plain pointers: a large store files
// each event under several keys).
class EventKeyIndex {
public:
    using Passes = bool (*)(qint16 status);
    explicit EventKeyIndex(Passes passes) : m_passes(passes) {}

    using Key = quint64;
    using Keys = std::vector<Key>;

    void Add(const cAlarm* alarm, quint64 order, std::span<const Key> keys);
    void Remove(quint64 order, std::span<const Key> keys);
    void Clear() { m_buckets = {}; }
    // Gives back the room kept for more events, once a store has loaded.
    void Squeeze();

    struct Entry {
        quint64 order;
        const cAlarm* alarm;
    };
    // Visits the passing events under key, in store order, until visit returns false; the
    // others it met go.
    void Walk(Key key, const std::function<bool(const Entry&)>& visit) const;
    // The first event under key, in store order, that accepts takes; nullptr when none does.
    const cAlarm* First(Key key, const std::function<bool(const cAlarm&)>& accepts) const;

private:
    using Bucket = std::vector<Entry>;

    Passes m_passes;
    mutable QHash<Key, Bucket> m_buckets;
};
