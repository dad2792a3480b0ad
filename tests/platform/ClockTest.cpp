// The station's "now" without a test source: the local wall clock in whole seconds.
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(StationClock, RealClockGivesWholeLocalSecondsThatFollowTheTime)
{
    const QDateTime first = Clock::NowDateTime();
    EXPECT_EQ(first.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(first.time().msec(), 0);
    EXPECT_LE(std::abs(first.secsTo(QDateTime::currentDateTime())), 1);

    // The next second is the next second, not the one seen before.
    ASSERT_TRUE(Wait::Until([&] { return QDateTime::currentSecsSinceEpoch() > first.toSecsSinceEpoch(); }, 5000));
    const QDateTime later = Clock::NowDateTime();
    EXPECT_GT(later, first);
    EXPECT_EQ(later.time().msec(), 0);
    EXPECT_LE(std::abs(later.secsTo(QDateTime::currentDateTime())), 1);
}

}  // namespace
