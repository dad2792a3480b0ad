/*
 * Checks that lowering the wait countdown subtracts from it and then holds at zero instead of
 * going negative.
 */
#include "core/settings/StationState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(StationState, WaitCountdownStopsAtZero)
{
    TempDataFolder folder;
    State().WaitSecondsLeft = 0.15f;
    // 100 takes 0.1 off, as 0.15 dropping to 0.05 shows, so the argument counts thousandths of a
    // second.
    LowerWaitSeconds(100);
    EXPECT_NEAR(State().WaitSecondsLeft, 0.05f, 1e-6);
    LowerWaitSeconds(100);
    EXPECT_EQ(State().WaitSecondsLeft, 0.0f);
    LowerWaitSeconds(100);
    EXPECT_EQ(State().WaitSecondsLeft, 0.0f);
}
