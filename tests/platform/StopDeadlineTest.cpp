#include "platform/StopDeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int OverdueExit = 42;
constexpr int LimitMs = 50;

// Stands for a main thread that a device or a peer holds; long enough that only the
// deadline ends it in time, bounded so a missing deadline fails instead of hanging.
void HeldThread()
{
    std::this_thread::sleep_for(std::chrono::seconds(20));
    std::exit(0);
}

TEST(StopDeadlineDeathTest, AStopThatOverrunsItsLimitEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopDeadline::Start(LimitMs, OverdueExit);
            StopDeadline::Arm();
            HeldThread();
        },
        testing::ExitedWithCode(OverdueExit), "did not end in time");
    // A signal that arrives while the watcher is being started.
    EXPECT_EXIT(
        {
            StopDeadline::Arm();
            StopDeadline::Start(LimitMs, OverdueExit);
            HeldThread();
        },
        testing::ExitedWithCode(OverdueExit), "did not end in time");
}

}  // namespace
