#pragma once

#include <QSet>
#include <QString>

#include <array>

class cAlarm;

// While a store loads: texts that many events carry alike (translations, object names, port,
// protocol) are kept once and shared by every event that has them, so a large store holds
// each such text once instead of once per event.
class EventTextPool {
public:
    void Share(cAlarm& alarm);

private:
    static constexpr size_t SharedFields = 23;
    void Share(QString& text, QString& last);

    QSet<QString> m_texts;
    // Each field's text of the event before: stores hold runs of one object's events, and a
    // comparison costs less than a look in the set.
    std::array<QString, SharedFields> m_last;
};
