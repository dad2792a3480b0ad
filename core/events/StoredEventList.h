#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <unordered_map>
#include <vector>

class cAlarm;

// The stored events in their order, with an index by the object each one names (its ID code
// and the ID code that resets it), so that a new event finds the few stored events it can
// repeat or reset without a walk over the whole store. Every change of the membership goes
// through here; a stored event whose ID codes are replaced in place is passed to Changed.
class StoredEventList {
public:
    using Events = std::vector<std::shared_ptr<cAlarm>>;
    using const_iterator = Events::const_iterator;

    StoredEventList() = default;
    StoredEventList(const StoredEventList&) = delete;
    StoredEventList& operator=(const StoredEventList&) = delete;
    StoredEventList& operator=(Events events);

    const_iterator begin() const { return m_events.begin(); }
    const_iterator end() const { return m_events.end(); }
    std::size_t size() const { return m_events.size(); }
    bool empty() const { return m_events.empty(); }
    const std::shared_ptr<cAlarm>& operator[](std::size_t index) const { return m_events[index]; }
    const std::shared_ptr<cAlarm>& at(std::size_t index) const { return m_events.at(index); }
    const std::shared_ptr<cAlarm>& front() const { return m_events.front(); }
    const std::shared_ptr<cAlarm>& back() const { return m_events.back(); }
    operator const Events&() const { return m_events; }
    friend bool operator==(const StoredEventList& list, const Events& events) { return list.m_events == events; }

    void push_back(std::shared_ptr<cAlarm> alarm);
    const_iterator erase(const_iterator position);
    void clear();
    // Counts every change of the membership, so that an index of its own can tell it is stale.
    quint64 Changes() const { return m_changes; }

    // The event's ID codes may have changed since it was added.
    void Changed(const cAlarm& alarm);
    bool Holds(const cAlarm& alarm) const;
    // In store order: every stored event whose ID code is idCode, or whose reset ID code
    // (when it has one) is.
    Events OfObject(const QString& idCode) const;

private:
    struct Entry {
        quint64 order;
        std::shared_ptr<cAlarm> alarm;
    };
    struct Place {
        quint64 order;
        QString idCode;
        QString resetIdCode;
        int copies;
    };
    using Bucket = std::vector<Entry>;

    void Index(const std::shared_ptr<cAlarm>& alarm, quint64 order);
    void Unindex(const cAlarm& alarm, const Place& place);
    static void Insert(Bucket& bucket, Entry entry);
    static void Remove(QHash<QString, Bucket>& buckets, const QString& key, const cAlarm& alarm);

    Events m_events;
    std::unordered_map<const cAlarm*, Place> m_places;
    QHash<QString, Bucket> m_byIdCode;
    QHash<QString, Bucket> m_byResetIdCode;
    quint64 m_nextOrder = 0;
    quint64 m_changes = 0;
};
