#pragma once

#include <QtGlobal>

// The periodic test byte (`Timer_Refresh`): a BEL every 2000 ms while
// `Check_TestMsg` is ticked, in modes 0, 1 and 4 only.
class TestByteClock {
public:
    static constexpr int PeriodMs = 2000;

    // One timer tick; true when the BEL is to be sent now.
    bool Tick(int intervalMs, bool testMessageTicked, int mode);
    qint32 ElapsedMs() const { return m_elapsedMs; }

private:
    qint32 m_elapsedMs = 0;
};
