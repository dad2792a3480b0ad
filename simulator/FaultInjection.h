#pragma once

#include <QByteArray>
#include <functional>

// The two ways a telegram is damaged for testing before it is sent. Every
// draw is a number from 0 up to but not including 1.
class FaultInjection {
public:
    using Draw = std::function<double()>;

    // Without a draw: the program's random generator, seeded from the clock.
    explicit FaultInjection(Draw draw = {});

    // Destroy: each byte is kept when its draw is above 0.1; after each byte a second draw
    // above 0.5 replaces the last byte kept so far by a random one (a third draw times 255,
    // rounded half to even).
    QByteArray Destroy(const QByteArray& telegram);
    // Cut: only the first (draw times length, rounded half to even) bytes stay.
    QByteArray Cut(const QByteArray& telegram);

    double Next() { return m_draw(); }

private:
    Draw m_draw;
};
