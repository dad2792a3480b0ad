#pragma once

#include <QSet>
#include <QString>

class cAlarm;

// While a store loads: texts that many events carry alike (translations, object names, port,
// protocol) are kept once and shared by every event that has them, so a large store holds
// each such text once instead of once per event.
class EventTextPool {
public:
    void Share(cAlarm& alarm);

private:
    void Share(QString& text);

    QSet<QString> m_texts;
};
