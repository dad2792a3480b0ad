#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>
#include <span>
#include <vector>

class cAlarm;

// Stored events filed under keys (EventMatchKeys), each key's events in store order. An event whose
// status no longer passes the index's test is dropped when a lookup meets it, so a change
// of status away from it needs no call; the owner adds and removes the rest, and keeps every
// filed event alive while it is filed (the index holds plain pointers: a large store files
// each event under several keys).
class EventKeyIndex {
public:
    using Passes = bool (*)(qint16 status);
    explicit EventKeyIndex(Passes passes) : m_passes(passes) {}

    using Key = quint64;
    using Keys = std::vector<Key>;

    void Add(cAlarm* alarm, quint64 order, std::span<const Key> keys);
    void Remove(quint64 order, std::span<const Key> keys);
    void Clear() { m_buckets.clear(); }
    // Gives back the room kept for more events, once a store has loaded.
    void Squeeze();

    // The first event under key, in store order, that accepts takes; nullptr when none does.
    cAlarm* First(Key key, const std::function<bool(const cAlarm&)>& accepts) const;
    // Every event under any of keys, each once, in store order.
    std::vector<cAlarm*> All(const Keys& keys) const;

private:
    struct Entry {
        quint64 order;
        cAlarm* alarm;
    };
    using Bucket = std::vector<Entry>;

    // Visits the passing events under key until visit returns false; the others it met go.
    void Walk(Key key, const std::function<bool(const Entry&)>& visit) const;

    Passes m_passes;
    mutable QHash<Key, Bucket> m_buckets;
};
