#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <unordered_map>

class cAlarm;

// Stored events by record number. Nearly every number is held by one event, so each event is
// one small entry rather than a list of its own.
class RecordNumberIndex {
public:
    void Add(const std::shared_ptr<const cAlarm>& alarm, quint64 order, qint32 number);
    void Remove(quint64 order, qint32 number);
    void Clear() { m_filed.clear(); }
    void Reserve(std::size_t count) { m_filed.reserve(count); }

    // The event filed under number first in store order that accepts takes; none when there is none.
    std::shared_ptr<const cAlarm> First(qint32 number, const std::function<bool(const cAlarm&)>& accepts) const;

private:
    struct Filed {
        quint64 order;
        std::shared_ptr<const cAlarm> alarm;
    };
    std::unordered_multimap<qint32, Filed> m_filed;
};
