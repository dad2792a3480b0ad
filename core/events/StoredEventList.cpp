#include "core/events/StoredEventList.h"

#include "core/events/cAlarm.h"

#include <algorithm>

StoredEventList& StoredEventList::operator=(Events events)
{
    clear();
    m_events = std::move(events);
    for (const std::shared_ptr<cAlarm>& alarm : m_events)
        Index(alarm, m_nextOrder++);
    ++m_changes;
    return *this;
}

void StoredEventList::push_back(std::shared_ptr<cAlarm> alarm)
{
    Index(alarm, m_nextOrder++);
    m_events.push_back(std::move(alarm));
    ++m_changes;
}

StoredEventList::const_iterator StoredEventList::erase(const_iterator position)
{
    const auto place = m_places.find(position->get());
    if (place != m_places.end() && --place->second.copies == 0) {
        Unindex(**position, place->second);
        m_places.erase(place);
    }
    ++m_changes;
    return m_events.erase(position);
}

void StoredEventList::clear()
{
    ++m_changes;
    m_events.clear();
    m_places.clear();
    m_byIdCode.clear();
    m_byResetIdCode.clear();
}

void StoredEventList::Changed(const cAlarm& alarm)
{
    const auto place = m_places.find(&alarm);
    if (place == m_places.end() ||
        (place->second.idCode == alarm.m_IdCode && place->second.resetIdCode == alarm.m_ResetIdCode))
        return;
    const auto held = std::find_if(m_events.begin(), m_events.end(),
                                   [&](const std::shared_ptr<cAlarm>& event) { return event.get() == &alarm; });
    const Place before = place->second;
    m_places.erase(place);
    Unindex(alarm, before);
    Index(*held, before.order);
    m_places[&alarm].copies = before.copies;
}

bool StoredEventList::Holds(const cAlarm& alarm) const
{
    return m_places.contains(&alarm);
}

StoredEventList::Events StoredEventList::OfObject(const QString& idCode) const
{
    static const Bucket none;
    const auto own = m_byIdCode.constFind(idCode);
    const auto reset = idCode.isEmpty() ? m_byResetIdCode.cend() : m_byResetIdCode.constFind(idCode);
    const Bucket& byId = own == m_byIdCode.cend() ? none : *own;
    const Bucket& byReset = reset == m_byResetIdCode.cend() ? none : *reset;
    Events events;
    events.reserve(byId.size() + byReset.size());
    auto a = byId.begin();
    auto b = byReset.begin();
    // Both buckets are in store order; an event whose two ID codes are the same is in both.
    while (a != byId.end() || b != byReset.end()) {
        if (b == byReset.end() || (a != byId.end() && a->order < b->order)) {
            events.push_back((a++)->alarm);
        } else if (a == byId.end() || b->order < a->order) {
            events.push_back((b++)->alarm);
        } else {
            events.push_back(a->alarm);
            ++a;
            ++b;
        }
    }
    return events;
}

void StoredEventList::Index(const std::shared_ptr<cAlarm>& alarm, quint64 order)
{
    const auto [place, added] =
        m_places.try_emplace(alarm.get(), Place{order, alarm->m_IdCode, alarm->m_ResetIdCode, 0});
    ++place->second.copies;
    if (!added)
        return;
    Insert(m_byIdCode[alarm->m_IdCode], {order, alarm});
    if (!alarm->m_ResetIdCode.isEmpty())
        Insert(m_byResetIdCode[alarm->m_ResetIdCode], {order, alarm});
}

void StoredEventList::Unindex(const cAlarm& alarm, const Place& place)
{
    Remove(m_byIdCode, place.idCode, alarm);
    if (!place.resetIdCode.isEmpty())
        Remove(m_byResetIdCode, place.resetIdCode, alarm);
}

void StoredEventList::Insert(Bucket& bucket, Entry entry)
{
    const auto at = std::upper_bound(bucket.begin(), bucket.end(), entry.order,
                                     [](quint64 order, const Entry& held) { return order < held.order; });
    bucket.insert(at, std::move(entry));
}

void StoredEventList::Remove(QHash<QString, Bucket>& buckets, const QString& key, const cAlarm& alarm)
{
    const auto bucket = buckets.find(key);
    if (bucket == buckets.end())
        return;
    std::erase_if(*bucket, [&](const Entry& entry) { return entry.alarm.get() == &alarm; });
    if (bucket->empty())
        buckets.erase(bucket);
}
