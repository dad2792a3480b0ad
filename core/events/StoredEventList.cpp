#include "core/events/StoredEventList.h"

#include "core/events/EventMatchKeys.h"
#include "core/events/cAlarm.h"

#include <algorithm>

namespace {

bool AnyStatus(qint16)
{
    return true;
}

EventKeyIndex::Key RecordKey(qint32 number)
{
    return EventKeyIndex::Key(quint32(number));
}

}  // namespace

StoredEventList::StoredEventList()
    : m_open(EventMatchKeys::IsOpen), m_waiting(EventMatchKeys::WaitsForReset), m_byRecordNumber(AnyStatus)
{
}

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
        Unindex(place->second);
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
    m_open.Clear();
    m_waiting.Clear();
    m_byRecordNumber.Clear();
}

void StoredEventList::Changed(const cAlarm& alarm)
{
    const auto place = m_places.find(&alarm);
    if (place == m_places.end())
        return;
    Place& held = place->second;
    // The shared pointer the indexes hold is the one filed under its record number. Filed
    // again even under the same keys: a lookup may have dropped it while it was closed.
    const std::shared_ptr<cAlarm> shared = m_byRecordNumber.First(held.recordKey, [&](const cAlarm& filed) {
        return &filed == &alarm;
    });
    if (!shared)
        return;
    Unindex(held);
    held.repeatKeys = EventMatchKeys::RepeatKeysOf(alarm);
    held.resetKeys = EventMatchKeys::ResetKeysOf(alarm);
    held.recordKey = RecordKey(alarm.m_FilePointer);
    m_open.Add(shared, held.order, held.repeatKeys);
    m_waiting.Add(shared, held.order, held.resetKeys);
    m_byRecordNumber.Add(shared, held.order, {held.recordKey});
}

bool StoredEventList::Holds(const cAlarm& alarm) const
{
    return m_places.contains(&alarm);
}

std::shared_ptr<cAlarm> StoredEventList::FirstOpen(EventKeyIndex::Key repeatKey,
                                                   const std::function<bool(const cAlarm&)>& accepts) const
{
    return m_open.First(repeatKey, accepts);
}

StoredEventList::Events StoredEventList::Waiting(const EventKeyIndex::Keys& resetKeys) const
{
    return m_waiting.All(resetKeys);
}

std::shared_ptr<cAlarm> StoredEventList::OfRecordNumber(qint32 number) const
{
    return m_byRecordNumber.First(RecordKey(number), [number](const cAlarm& alarm) {
        return alarm.m_FilePointer == number;
    });
}

void StoredEventList::Index(const std::shared_ptr<cAlarm>& alarm, quint64 order)
{
    const auto [place, added] = m_places.try_emplace(alarm.get(), Place{order, {}, {}, 0, 0});
    ++place->second.copies;
    if (!added)
        return;
    Place& held = place->second;
    held.repeatKeys = EventMatchKeys::RepeatKeysOf(*alarm);
    held.resetKeys = EventMatchKeys::ResetKeysOf(*alarm);
    held.recordKey = RecordKey(alarm->m_FilePointer);
    m_open.Add(alarm, order, held.repeatKeys);
    m_waiting.Add(alarm, order, held.resetKeys);
    m_byRecordNumber.Add(alarm, order, {held.recordKey});
}

void StoredEventList::Unindex(const Place& place)
{
    m_open.Remove(place.order, place.repeatKeys);
    m_waiting.Remove(place.order, place.resetKeys);
    m_byRecordNumber.Remove(place.order, {place.recordKey});
}
