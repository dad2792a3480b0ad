/*
 * Keeps the events in a vector. Beside it sits one Place per distinct event pointer, recording its
 * order, its keys and its record number. From the Place each event is filed in four indexes: open
 * by repeat key, waiting by reset key, by record number, and the map of reset or closed events.
 * Index files an event when it first enters, Unindex takes it out of all four using the same
 * Place, and Changed recomputes the keys and files it again. The counters let callers tell whether
 * an earlier look is stale.
 */
#include "core/events/StoredEventList.h"

#include "core/events/EventMatchKeys.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"

#include <algorithm>
#include <span>

namespace {

// The first repeatKeys entries of the shared list are the repeat keys; ResetKeys takes the rest.
std::span<const EventKeyIndex::Key> RepeatKeys(const auto& place)
{
    return std::span(place.keys).first(place.repeatKeys);
}

std::span<const EventKeyIndex::Key> ResetKeys(const auto& place)
{
    return std::span(place.keys).subspan(place.repeatKeys);
}

}  // namespace

StoredEventList::StoredEventList()
    : m_open(EventMatchKeys::IsOpen), m_waiting(EventMatchKeys::WaitsForReset)
{
}

StoredEventList& StoredEventList::operator=(Events events)
{
    // clear leaves m_nextOrder as it is, so orders keep rising across replacements and a lower
    // order always means earlier in the store.
    clear();
    m_events = std::move(events);
    m_places.reserve(m_events.size());
    m_byRecordNumber.Reserve(m_events.size());
    for (const std::shared_ptr<const cAlarm>& alarm : m_events)
        Index(alarm, m_nextOrder++);
    ++m_changes;
    return *this;
}

void StoredEventList::push_back(std::shared_ptr<const cAlarm> alarm)
{
    // Indexed before the move, while alarm still holds the pointer.
    Index(alarm, m_nextOrder++);
    m_events.push_back(std::move(alarm));
    ++m_changes;
}

StoredEventList::const_iterator StoredEventList::erase(const_iterator position)
{
    const auto place = m_places.find(position->get());
    // The same pointer may be stored more than once; it stays indexed until its last copy is
    // erased.
    if (place != m_places.end() && --place->second.copies == 0) {
        Unindex(place->second);
        m_places.erase(place);
    }
    ++m_changes;
    ++m_removals;
    return m_events.erase(position);
}

void StoredEventList::clear()
{
    ++m_changes;
    ++m_removals;
    m_events.clear();
    m_places.clear();
    m_open.Clear();
    m_waiting.Clear();
    m_byRecordNumber.Clear();
    m_resetOrClosed.clear();
}

void StoredEventList::Squeeze()
{
    m_events.shrink_to_fit();
    m_open.Squeeze();
    m_waiting.Squeeze();
}

void StoredEventList::Changed(const cAlarm& alarm, qint16 statusBefore)
{
    const auto place = m_places.find(&alarm);
    if (place == m_places.end())
        return;
    Place& held = place->second;
    // Filed again even under the same keys: a lookup may have dropped it while it was closed.
    const std::shared_ptr<const cAlarm> shared = SharedOf(&alarm);
    if (!shared)
        return;
    // Put back to status 4 once acknowledged, it stays with the acknowledged events.
    const bool unacknowledged = statusBefore == EventStatus::ResetOrClosed ? m_resetOrClosed.contains(held.order)
                                                                           : statusBefore != EventStatus::Acknowledged;
    ++m_filings;
    Unindex(held);
    File(held, alarm);
    // Filed again under its old order, so it keeps its place in store order.
    m_open.Add(shared.get(), held.order, RepeatKeys(held));
    m_waiting.Add(shared.get(), held.order, ResetKeys(held));
    m_byRecordNumber.Add(shared, held.order, held.recordNumber);
    FileResetOrClosed(shared, held.order, unacknowledged);
}

bool StoredEventList::Holds(const cAlarm& alarm) const
{
    return m_places.contains(&alarm);
}

std::shared_ptr<const cAlarm> StoredEventList::FirstOpen(EventKeyIndex::Key repeatKey,
                                                         const std::function<bool(const cAlarm&)>& accepts) const
{
    return SharedOf(m_open.First(repeatKey, accepts));
}

StoredEventList::Events StoredEventList::Waiting(const EventKeyIndex::Keys& resetKeys) const
{
    std::vector<EventKeyIndex::Entry> entries;
    for (const EventKeyIndex::Key key : resetKeys) {
        m_waiting.Walk(key, [&](const EventKeyIndex::Entry& entry) {
            entries.push_back(entry);
            return true;
        });
    }
    // An event filed under two of the keys is met twice: once in the answer.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EventKeyIndex::Entry& a, const EventKeyIndex::Entry& b) { return a.order < b.order; });
    Events events;
    events.reserve(entries.size());
    // After sorting by order an event's duplicates stand together, and only the first of each run
    // is kept, e.g. orders 5, 2, 5 give 2 and 5.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || entries[i].order != entries[i - 1].order)
            events.push_back(SharedOf(entries[i].alarm));
    }
    return events;
}

StoredEventList::Events StoredEventList::ResetOrClosed() const
{
    Events events;
    events.reserve(m_resetOrClosed.size());
    for (const auto& [order, alarm] : m_resetOrClosed)
        events.push_back(alarm);
    return events;
}

std::shared_ptr<const cAlarm> StoredEventList::OfRecordNumber(qint32 number) const
{
    return m_byRecordNumber.First(number, [number](const cAlarm& alarm) {
        // An event whose current record number no longer equals number is passed over, so an entry
        // filed under an older number is not returned.
        return alarm.m_FilePointer == number;
    });
}

void StoredEventList::Index(const std::shared_ptr<const cAlarm>& alarm, quint64 order)
{
    // try_emplace makes a Place only for a pointer not yet held; a repeated pointer only raises
    // its copy count and keeps its first order.
    const auto [place, added] = m_places.try_emplace(alarm.get(), Place{order, {}, 0, 0, 0});
    ++place->second.copies;
    if (!added)
        return;
    ++m_filings;
    Place& held = place->second;
    File(held, *alarm);
    m_open.Add(alarm.get(), order, RepeatKeys(held));
    m_waiting.Add(alarm.get(), order, ResetKeys(held));
    m_byRecordNumber.Add(alarm, order, held.recordNumber);
    // An event entering with status ResetOrClosed counts as not yet acknowledged.
    FileResetOrClosed(alarm, order, true);
}

void StoredEventList::FileResetOrClosed(const std::shared_ptr<const cAlarm>& alarm, quint64 order, bool unacknowledged)
{
    if (unacknowledged && alarm->m_Status == EventStatus::ResetOrClosed)
        m_resetOrClosed.emplace(order, alarm);
}

std::shared_ptr<const cAlarm> StoredEventList::SharedOf(const cAlarm* alarm) const
{
    const auto place = alarm != nullptr ? m_places.find(alarm) : m_places.end();
    if (place == m_places.end())
        return nullptr;
    // The shared pointer is taken from the record-number entries under the filed number, matched
    // by address; null when the event is not held.
    return m_byRecordNumber.First(place->second.recordNumber, [&](const cAlarm& filed) { return &filed == alarm; });
}

void StoredEventList::File(Place& place, const cAlarm& alarm)
{
    place.keys = EventMatchKeys::RepeatKeysOf(alarm);
    // The repeat-key count lets the one list be split back into both kinds of key.
    place.repeatKeys = quint32(place.keys.size());
    const EventKeyIndex::Keys resetKeys = EventMatchKeys::ResetKeysOf(alarm);
    place.keys.insert(place.keys.end(), resetKeys.begin(), resetKeys.end());
    place.keys.shrink_to_fit();
    // Kept in the Place, so Unindex removes the entry under the number it was filed with, even
    // after m_FilePointer has changed.
    place.recordNumber = alarm.m_FilePointer;
}

void StoredEventList::Unindex(const Place& place)
{
    m_open.Remove(place.order, RepeatKeys(place));
    m_waiting.Remove(place.order, ResetKeys(place));
    m_byRecordNumber.Remove(place.order, place.recordNumber);
    m_resetOrClosed.erase(place.order);
}
