#pragma once

#include <QString>

#include <vector>

class cAlarm;

// The texts of one event's outputs: each template is expanded once for a date and time
// format and shared by every output that asks for the same, since the outputs of a new
// event often use one template. The event may change between outputs (its record number,
// a speech notice); Forget drops what was made before.
class EventTexts {
public:
    explicit EventTexts(const cAlarm& alarm) : m_alarm(alarm) {}

    QString Of(const QString& format, const QString& dateFormat, const QString& timeFormat);
    void Forget() { m_made.clear(); }

private:
    struct Made {
        QString format;
        QString dateFormat;
        QString timeFormat;
        QString text;
    };
    const cAlarm& m_alarm;
    std::vector<Made> m_made;
};
