#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class cAlarm;

// Stored events filed under keys (EventMatchKeys), each key's events in store order. An event whose
// status no longer passes the index's test is dropped when a lookup meets it, so a change
// of status away from it needs no call; the owner adds and removes the rest.
class EventKeyIndex {
public:
    using Passes = bool (*)(qint16 status);
    explicit EventKeyIndex(Passes passes) : m_passes(passes) {}

    using Key = quint64;
    using Keys = std::vector<Key>;

    void Add(const std::shared_ptr<cAlarm>& alarm, quint64 order, std::span<const Key> keys);
    void Remove(quint64 order, std::span<const Key> keys);
    void Clear() { m_buckets.clear(); }

    // The first event under key, in store order, that accepts takes.
    std::shared_ptr<cAlarm> First(Key key, const std::function<bool(const cAlarm&)>& accepts) const;
    // Every event under any of keys, each once, in store order.
    std::vector<std::shared_ptr<cAlarm>> All(const Keys& keys) const;

private:
    struct Entry {
        quint64 order;
        std::shared_ptr<cAlarm> alarm;
    };
    using Bucket = std::vector<Entry>;

    // Visits the passing events under key until visit returns false; the others it met go.
    void Walk(Key key, const std::function<bool(const Entry&)>& visit) const;

    Passes m_passes;
    mutable QHash<Key, Bucket> m_buckets;
};
