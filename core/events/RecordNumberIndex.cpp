/*
 * Files events in a multimap keyed by record number, each entry tagged with its store order.
 * Remove needs that order to pick one entry among those sharing a number. First scans the number's
 * entries for the lowest order that accepts takes.
 */
#include "core/events/RecordNumberIndex.h"

#include "core/events/cAlarm.h"

void RecordNumberIndex::Add(const std::shared_ptr<const cAlarm>& alarm, quint64 order, qint32 number)
{
    m_filed.emplace(number, Filed{order, alarm});
}

void RecordNumberIndex::Remove(quint64 order, qint32 number)
{
    const auto [from, to] = m_filed.equal_range(number);
    for (auto it = from; it != to; ++it) {
        if (it->second.order == order) {
            m_filed.erase(it);
            return;
        }
    }
}

std::shared_ptr<const cAlarm> RecordNumberIndex::First(qint32 number,
                                                       const std::function<bool(const cAlarm&)>& accepts) const
{
    const Filed* first = nullptr;
    const auto [from, to] = m_filed.equal_range(number);
    for (auto it = from; it != to; ++it) {
        // accepts is called only for an entry earlier than the best found so far.
        if ((first == nullptr || it->second.order < first->order) && accepts(*it->second.alarm))
            first = &it->second;
    }
    return first != nullptr ? first->alarm : nullptr;
}
