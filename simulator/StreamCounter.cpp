/*
 * Turns a running counter and one draw into an eight-character alarm code. Advance steps the
 * counter and wraps from the qint32 maximum to 0.
 */
#include "StreamCounter.h"

#include <limits>

QString StreamCounter::Code(double draw) const
{
    const QString digits = QStringLiteral("%1").arg(m_counter, 5, 10, QLatin1Char('0'));
    // Counter 123456 with draw 0.5 gives 23456, then 3 + 2 = 5, so the code is 23456515.
    return digits.right(5) + QString::number(static_cast<int>(draw * 7) + 2) + QStringLiteral("15");
}

void StreamCounter::Advance()
{
    m_counter = m_counter == std::numeric_limits<qint32>::max() ? 0 : m_counter + 1;
}
