#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <limits>

class cAlarm;

// Texts that many events carry alike (translations, object names, port, protocol) are kept
// once and shared by every event that has them, so a large store holds each such text once
// instead of once per event: while a store loads, and at a client for the server's events.
class EventTextPool {
public:
    // A pool that lives as long as the events it serves forgets what it kept beyond cap texts
    // (events already made keep theirs): every event can bring texts of its own.
    explicit EventTextPool(qsizetype cap = std::numeric_limits<qsizetype>::max()) : m_cap(cap) {}

    void Share(cAlarm& alarm);
    // A changed copy of before: every text the change left as it was stays before's, the
    // others are shared as above.
    void Share(cAlarm& alarm, const cAlarm& before);

private:
    static constexpr size_t SharedFields = 23;
    void Share(QString& text, QString& last);

    qsizetype m_cap;
    QSet<QString> m_texts;
    // Each field's text of the event before: stores hold runs of one object's events, and a
    // comparison costs less than a look in the set.
    std::array<QString, SharedFields> m_last;
};
