/*
 * Damages telegrams for tests using draws from 0 up to but not including 1. Destroy drops and
 * overwrites bytes, and Cut keeps only a leading share. Both methods take their draws from the
 * same function, so the number and order of draws decide the result of a seeded run.
 */
#include "FaultInjection.h"

#include <QDateTime>

#include <cmath>
#include <random>

FaultInjection::FaultInjection(Draw draw) : m_draw(std::move(draw))
{
    if (!m_draw) {
        // With no draw given, a Mersenne Twister seeded from the clock is held by a shared
        // pointer, so the lambda stays copyable as std::function requires.
        auto generator = std::make_shared<std::mt19937>(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
        m_draw = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
    }
}

QByteArray FaultInjection::Destroy(const QByteArray& telegram)
{
    QByteArray damaged;
    for (const char byte : telegram) {
        // The second draw is made even when the byte was dropped, so it can overwrite an earlier
        // kept byte. For example, a draw of 0.05 drops the byte, then 0.7 replaces the previous
        // kept byte with the third draw times 255, rounded.
        if (m_draw() > 0.1)
            damaged += byte;
        if (m_draw() > 0.5 && !damaged.isEmpty())
            damaged.back() = static_cast<char>(static_cast<int>(std::nearbyint(m_draw() * 255)));
    }
    return damaged;
}

QByteArray FaultInjection::Cut(const QByteArray& telegram)
{
    // A draw of 0.5 on 7 bytes gives 3.5, which rounds to even 4, so four bytes stay.
    const auto keep = static_cast<qsizetype>(std::nearbyint(m_draw() * telegram.size()));
    return telegram.left(keep);
}
