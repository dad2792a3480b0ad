#pragma once

#include <QString>
#include <QtGlobal>

// The stream of generated alarm codes (`Timer_Stream`).
class StreamCounter {
public:
    // Five digits of the counter (the last five when it is larger), one digit from 2 to 8
    // (the whole part of draw times 7, plus 2), then "15".
    QString Code(double draw) const;
    void Advance();
    qint32 Value() const { return m_counter; }
    void SetValue(qint32 value) { m_counter = value; }

private:
    qint32 m_counter = 0;
};
