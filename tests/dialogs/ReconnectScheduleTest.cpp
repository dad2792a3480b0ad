// The reconnect window's blinking and automatic attempts.
#include "dialogs/ReconnectSchedule.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(ReconnectSchedule, AttemptsEveryIntervalAndBlinksEachTick)
{
    // With a 60000 ms interval an attempt falls due on the 60th and 120th ticks, so each tick
    // counts as one second; Alarmed flips on every tick, starting on.
    ReconnectSchedule schedule(60000);
    QList<int> due;
    int changes = 0;
    bool shown = schedule.Alarmed();
    for (int tick = 1; tick <= 120; ++tick) {
        if (schedule.Tick())
            due << tick;
        changes += schedule.Alarmed() != shown ? 1 : 0;
        shown = schedule.Alarmed();
        if (tick == 1) {
            EXPECT_TRUE(schedule.Alarmed());
        }
    }
    EXPECT_EQ(due, (QList<int>{60, 120}));
    EXPECT_EQ(changes, 120);
}

TEST(ReconnectSchedule, IntervalBelowOneSecondStillWaitsOneTick)
{
    // An interval shorter than one tick is due on every tick, never skipped.
    ReconnectSchedule schedule(200);
    EXPECT_TRUE(schedule.Tick());
    EXPECT_TRUE(schedule.Tick());
}

}  // namespace
