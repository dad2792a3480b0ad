/*
 * Each key's bucket is a vector of (order, event) entries kept sorted by order. Add inserts,
 * Remove erases by exact order, and Walk visits while compacting away entries whose status no
 * longer passes. First is Walk stopped at the first accepted event. Lookups change the buckets
 * even though they are const, hence the mutable hash.
 */
#include "core/events/EventKeyIndex.h"

#include "core/events/cAlarm.h"

#include <algorithm>

namespace {

bool OrderBefore(quint64 order, quint64 held)
{
    return order < held;
}

}  // namespace

void EventKeyIndex::Add(const cAlarm* alarm, quint64 order, std::span<const Key> keys)
{
    for (const Key key : keys) {
        Bucket& bucket = m_buckets[key];
        // Events mostly come in store order: the end is the usual place.
        if (bucket.empty() || bucket.back().order < order) {
            bucket.push_back({order, alarm});
            continue;
        }
        // This places the new entry after any entry of equal order, so equal orders stay in the
        // order they were added: with orders 3, 5, 7, a new 5 goes between 5 and 7.
        const auto at = std::upper_bound(bucket.begin(), bucket.end(), order,
                                         [](quint64 wanted, const Entry& held) { return OrderBefore(wanted, held.order); });
        bucket.insert(at, {order, alarm});
    }
}

void EventKeyIndex::Remove(quint64 order, std::span<const Key> keys)
{
    for (const Key key : keys) {
        const auto bucket = m_buckets.find(key);
        if (bucket == m_buckets.end())
            continue;
        const auto at = std::lower_bound(bucket->begin(), bucket->end(), order,
                                         [](const Entry& held, quint64 wanted) { return held.order < wanted; });
        if (at != bucket->end() && at->order == order)
            bucket->erase(at);
        // An empty bucket is erased, so the hash holds only keys that still have events.
        if (bucket->empty())
            m_buckets.erase(bucket);
    }
}

void EventKeyIndex::Squeeze()
{
    for (Bucket& bucket : m_buckets)
        bucket.shrink_to_fit();
    m_buckets.squeeze();
}

const cAlarm* EventKeyIndex::First(Key key, const std::function<bool(const cAlarm&)>& accepts) const
{
    const cAlarm* found = nullptr;
    Walk(key, [&](const Entry& entry) {
        if (!accepts(*entry.alarm))
            return true;
        found = entry.alarm;
        return false;
    });
    return found;
}

void EventKeyIndex::Walk(Key key, const std::function<bool(const Entry&)>& visit) const
{
    const auto found = m_buckets.find(key);
    if (found == m_buckets.end())
        return;
    Bucket& bucket = *found;
    std::size_t kept = 0;
    std::size_t next = 0;
    bool going = true;
    while (going && next < bucket.size()) {
        Entry& entry = bucket[next++];
        if (!m_passes(entry.alarm->m_Status))
            continue;
        // Kept entries slide down over dropped ones, and only the stretch between kept and next is
        // erased, so entries past a stop stay. With entries A (failing), B and C, and visit
        // stopping at B: B moves to slot 0, slot 1 goes, and B, C are left.
        if (&bucket[kept] != &entry)
            bucket[kept] = std::move(entry);
        going = visit(bucket[kept++]);
    }
    bucket.erase(bucket.begin() + std::ptrdiff_t(kept), bucket.begin() + std::ptrdiff_t(next));
    if (bucket.empty())
        m_buckets.erase(found);
}
