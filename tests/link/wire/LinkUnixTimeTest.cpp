/*
 * Tests the conversion between dates and the seconds counts carried as a Long for file times.
 * DateToUnixTime counts seconds from the epoch with one hour taken off, and UnixTimeToDate turns a
 * count back without adding that hour. Each stamp therefore arrives one hour early but in the same
 * order.
 */
#include "LinkBytes.h"

#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkUnixTime.h"

#include <gtest/gtest.h>

namespace {

DateValue At(int y, int m, int d, int h, int n, int s)
{
    return DateValue(DateValue::DateSerial(y, m, d).Serial() + DateValue::TimeSerial(h, n, s).Serial());
}

TEST(LinkUnixTimeTest, FileTimeStampLosesAnHourOnTheWayAndKeepsItsOrder)
{
    const qint64 stamp = DateToUnixTime(At(1970, 1, 2, 0, 0, 0));
    QByteArray bytes;
    ASSERT_TRUE(LongToBytes(stamp, bytes));
    // 0x14370 is 82800 seconds, a day less 3600, and reading it back gives 23:00 on the day
    // before.
    EXPECT_EQ(HexOf(bytes), "00 01 43 70");
    EXPECT_EQ(UnixTimeToDate(static_cast<qint32>(stamp)), At(1970, 1, 1, 23, 0, 0));

    const qint64 earlier = DateToUnixTime(At(2024, 3, 1, 10, 0, 0));
    const qint64 later = DateToUnixTime(At(2024, 3, 1, 10, 0, 1));
    // Two dates one second apart are still one second apart as counts.
    EXPECT_EQ(later - earlier, 1);
    EXPECT_LT(UnixTimeToDate(qint32(earlier)), UnixTimeToDate(qint32(later)));
}

TEST(LinkUnixTimeTest, EmptyAndMissingStampsAreTheEmptyDate)
{
    EXPECT_EQ(DateToUnixTime(DateValue()), 0);
    EXPECT_TRUE(UnixTimeToDate(0).IsZero());
    // 0 and -1 both read as the empty date.
    EXPECT_TRUE(UnixTimeToDate(-1).IsZero());
    // Before one in the morning of 1970-01-01 there is no Long for a file's date.
    EXPECT_LT(DateToUnixTime(At(1970, 1, 1, 0, 30, 0)), 0);
}

TEST(LinkUnixTimeTest, NegativeStampsCountBackFromTheEpoch)
{
    // -86401 is one day and one second before the epoch, and no hour is added on the way back.
    EXPECT_EQ(UnixTimeToDate(-86401), At(1969, 12, 30, 23, 59, 59));
}

}  // namespace
