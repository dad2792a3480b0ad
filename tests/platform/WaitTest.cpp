#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Wait, UntilSeesAConditionThatATimerSetsWhileWaiting)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    EXPECT_TRUE(Wait::Until([&] { return fired; }, 10000));
    EXPECT_TRUE(fired);
}

TEST(Wait, UntilGivesFalseOnTimeOut)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int checks = 0;
    EXPECT_FALSE(Wait::Until([&] { return ++checks < 0; }, 50));
    EXPECT_GE(elapsed.elapsed(), 50);
    EXPECT_GT(checks, 1);
}

TEST(Wait, UntilWithAConditionAlreadyTrueNeedsNoTime)
{
    EXPECT_TRUE(Wait::Until([] { return true; }, 0));
}

// A negative time-out waits as long as it takes; the condition gives up after many checks
// so that a wait that never lets the timer run cannot hang the test.
TEST(Wait, UntilWithoutTimeOutWaitsForTheCondition)
{
    bool fired = false;
    int checks = 0;
    QTimer::singleShot(30, [&] { fired = true; });
    EXPECT_TRUE(Wait::Until([&] { return fired || ++checks > 2000; }, -1, 5));
    EXPECT_TRUE(fired);
}

// Handlers run inside the wait, a nested wait included.
TEST(Wait, HandlersRunAndReenterDuringTheWait)
{
    bool inner = false;
    bool outer = false;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] { inner = true; });
        Wait::Until([&] { return inner; }, 10000);
        outer = true;
    });
    EXPECT_TRUE(Wait::Until([&] { return outer; }, 10000));
    EXPECT_TRUE(inner);
}
