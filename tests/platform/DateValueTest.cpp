/*
 * Checks DateValue, which holds a date as a double count of days from 1899-12-30 with the time of
 * day as the fraction. The tests compare it with QDateTime in both directions and check its field
 * getters, DateSerial and TimeSerial with rollover, date and time parts, arithmetic across the
 * base date, and values too large to be dates. For negative serials the whole part counts back
 * from the base date, but the fraction still counts forward within that day: -1.25 is 06:00 on
 * 1899-12-29, and several tests rest on that rule.
 */
#include "platform/DateValue.h"
#include "TestBasics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Renders to whole seconds, so that comparing rounded times is simple.
QString Text(const DateValue& value)
{
    return value.ToDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

TEST(DateValue, KnownDatesAndTheirSerials)
{
    // 1900-02-28 is 60 and 1900-03-01 is 61, so no 29 February 1900 lies between them. Weekday
    // counts Sunday as 1: 1899-12-30 is a Saturday, so 7.
    const struct {
        QDateTime dateTime;
        double serial;
        int weekday;
    } rows[] = {
        {At(1899, 12, 30), 0.0, 7},
        {At(1899, 12, 31), 1.0, 1},
        {At(1900, 1, 1), 2.0, 2},
        {At(1900, 2, 28), 60.0, 4},
        {At(1900, 3, 1), 61.0, 5},
        {At(1970, 1, 1), 25569.0, 5},
        {At(2000, 1, 1), 36526.0, 7},
        {At(2024, 2, 29), 45351.0, 5},
        {At(2024, 2, 29, 12), 45351.5, 5},
        {At(2024, 2, 29, 18), 45351.75, 5},
        {At(9999, 12, 31), 2958465.0, 6},
        {At(1899, 12, 29), -1.0, 6},
        {At(1899, 12, 29, 6), -1.25, 6},
        {At(1899, 12, 28, 18), -2.75, 5},
        {At(1800, 1, 1), -36522.0, 4},
        {At(100, 1, 1), -657434.0, 6},
    };
    for (const auto& row : rows) {
        const QString name = row.dateTime.toString(Qt::ISODate);
        const DateValue value = DateValue::FromDateTime(row.dateTime);
        EXPECT_EQ(value.Serial(), row.serial) << name.toStdString();
        EXPECT_EQ(DateValue(row.serial).ToDateTime(), row.dateTime) << name.toStdString();
        EXPECT_EQ(value.Year(), row.dateTime.date().year()) << name.toStdString();
        EXPECT_EQ(value.Month(), row.dateTime.date().month()) << name.toStdString();
        EXPECT_EQ(value.Day(), row.dateTime.date().day()) << name.toStdString();
        EXPECT_EQ(value.Hour(), row.dateTime.time().hour()) << name.toStdString();
        EXPECT_EQ(value.Weekday(), row.weekday) << name.toStdString();
        // DateSerial gives only whole days, so only rows at midnight are checked through it.
        if (row.dateTime.time() == QTime(0, 0)) {
            const QDate date = row.dateTime.date();
            EXPECT_EQ(DateValue::DateSerial(date.year(), date.month(), date.day()).Serial(), row.serial)
                << name.toStdString();
        }
    }
}

TEST(DateValue, EverySecondCountRoundTripsThroughQDateTime)
{
    // Late in the day the fraction is largest, so floating-point loss would show here first.
    for (QDate date(1700, 1, 1); date < QDate(2200, 1, 1); date = date.addDays(7)) {
        // One second after midnight and the last second of the day are each checked once a week
        // across five centuries.
        for (const QTime time : {QTime(0, 0, 1), QTime(13, 37, 42), QTime(23, 59, 59)}) {
            const QDateTime dateTime(date, time);
            const DateValue value = DateValue::FromDateTime(dateTime);
            ASSERT_EQ(value.ToDateTime(), dateTime) << dateTime.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(value.Minute(), time.minute());
            ASSERT_EQ(value.Second(), time.second());
        }
    }
}

TEST(DateValue, FractionOfASecondInTheDateTimeIsDropped)
{
    // The 999 ms are dropped, not rounded: 12:00:00.999 gives exactly 45351.5.
    const QDateTime withMilliseconds(QDate(2024, 2, 29), QTime(12, 0, 0, 999));
    EXPECT_EQ(DateValue::FromDateTime(withMilliseconds), DateValue(45351.5));
    // An invalid QDateTime gives serial zero.
    EXPECT_TRUE(DateValue::FromDateTime(QDateTime()).IsZero());
}

TEST(DateValue, TimeOfDayRoundsToTheNearestSecond)
{
    // One second as a fraction of a day.
    const double second = 1.0 / 86400;
    // A shift of ±0.4 s keeps the second and 0.6 s rounds up, even across midnight. For -1.25 -
    // 0.6 s the forward fraction is 06:00:00.6, which rounds to 06:00:01.
    const struct {
        double serial;
        const char* expected;
    } rows[] = {
        {45351.5 + 0.4 * second, "2024-02-29 12:00:00"},
        {45351.5 + 0.6 * second, "2024-02-29 12:00:01"},
        {45351.5 - 0.4 * second, "2024-02-29 12:00:00"},
        {45352.0 - 0.4 * second, "2024-03-01 00:00:00"},
        {0.99999999, "1899-12-31 00:00:00"},
        {-1.99999999, "1899-12-30 00:00:00"},
        {-1.25 - 0.6 * second, "1899-12-29 06:00:01"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Text(DateValue(row.serial)), QString::fromLatin1(row.expected)) << row.serial;
}

TEST(DateValue, DateSerialRollsOver)
{
    // Months above 12 roll into later years; day 0 is the last day of the month before, and
    // negative months and days count back. Years 0 to 29 become 2000 to 2029 and 30 to 99 become
    // 1930 to 1999, and this window is applied first: 99 with month 13 is 1999 plus 13 months,
    // 2000-01-01.
    const struct {
        int year, month, day;
        QDate expected;
    } rows[] = {
        {2023, 13, 1, QDate(2024, 1, 1)},
        {2024, 0, 1, QDate(2023, 12, 1)},
        {2024, -1, 15, QDate(2023, 11, 15)},
        {2024, -12, 1, QDate(2022, 12, 1)},
        {2024, 25, 1, QDate(2026, 1, 1)},
        {2024, 3, 0, QDate(2024, 2, 29)},
        {2023, 3, 0, QDate(2023, 2, 28)},
        {2024, 1, 0, QDate(2023, 12, 31)},
        {2024, 1, -1, QDate(2023, 12, 30)},
        {2024, 2, 30, QDate(2024, 3, 1)},
        {2024, 1, 366, QDate(2024, 12, 31)},
        {2024, 14, -30, QDate(2025, 1, 1)},
        // The window applies to the year as given, before the month rolls over.
        {99, 13, 1, QDate(2000, 1, 1)},
        {29, 13, 1, QDate(2030, 1, 1)},
        {0, 1, 1, QDate(2000, 1, 1)},
        {29, 12, 31, QDate(2029, 12, 31)},
        {30, 1, 1, QDate(1930, 1, 1)},
        {99, 12, 31, QDate(1999, 12, 31)},
        {100, 1, 1, QDate(100, 1, 1)},
        {1899, 12, 30, QDate(1899, 12, 30)},
    };
    for (const auto& row : rows) {
        const DateValue value = DateValue::DateSerial(row.year, row.month, row.day);
        EXPECT_EQ(value.ToDateTime(), QDateTime(row.expected, QTime(0, 0)))
            << row.year << "-" << row.month << "-" << row.day;
    }
}

TEST(DateValue, TimeSerialRollsOverInBothDirections)
{
    // Extra units carry upward and negatives borrow backward, all measured from the base date.
    const struct {
        int hour, minute, second;
        const char* expected;
    } rows[] = {
        {12, 0, 0, "1899-12-30 12:00:00"},
        {0, 90, 0, "1899-12-30 01:30:00"},
        {0, 0, 3661, "1899-12-30 01:01:01"},
        {24, 0, 0, "1899-12-31 00:00:00"},
        {25, 0, 0, "1899-12-31 01:00:00"},
        {12, -30, 0, "1899-12-30 11:30:00"},
        {0, 0, -1, "1899-12-29 23:59:59"},
        {-1, 0, 0, "1899-12-29 23:00:00"},
        {-25, 0, 0, "1899-12-28 23:00:00"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Text(DateValue::TimeSerial(row.hour, row.minute, row.second)), QString::fromLatin1(row.expected))
            << row.hour << ":" << row.minute << ":" << row.second;
    }
    EXPECT_EQ(DateValue::TimeSerial(18, 0, 0).Serial(), 0.75);
    // 18 hours before base midnight is 06:00 on 1899-12-29, so the whole part is -1 and the
    // forward fraction .25, giving -1.25 rather than -0.75.
    EXPECT_EQ(DateValue::TimeSerial(-18, 0, 0).Serial(), -1.25);
}

TEST(DateValue, DateAndTimePartsBeforeAndAfterTheBaseDate)
{
    EXPECT_EQ(DateValue(45351.75).DatePart().Serial(), 45351.0);
    EXPECT_EQ(DateValue(45351.75).TimePart().Serial(), 0.75);
    // TimePart of -1.25 is the forward fraction 0.25, not -0.25.
    EXPECT_EQ(DateValue(-1.25).DatePart().Serial(), -1.0);
    EXPECT_EQ(DateValue(-1.25).TimePart().Serial(), 0.25);
    EXPECT_TRUE(DateValue(0.5).DatePart().IsZero());
    EXPECT_TRUE(DateValue(36526.0).TimePart().IsZero());
}

TEST(DateValue, ArithmeticCrossesTheBaseDateOnTheTimeLine)
{
    // The sums are made on the time line: -1.25 + 0.5 is 06:00 + 12 h on the 29th, which is 18:00
    // and so -1.75; 1.5 - 3.0 is day -2 at noon, -2.5.
    const struct {
        double start;
        double days;
        double expected;
    } rows[] = {
        {45351.5, 1.0, 45352.5},
        {45351.5, -0.25, 45351.25},
        {45351.0, 0.5, 45351.5},
        // A plain sum would give -0.75, which is 18:00 of the base date, not 06:00 the day before.
        {0.25, -1.0, -1.25},
        {-1.25, 0.5, -1.75},
        {-1.25, 1.25, 0.5},
        {1.5, -3.0, -2.5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DateValue(row.start).AddDays(row.days).Serial(), row.expected) << row.start << " + " << row.days;

    EXPECT_EQ(Text(DateValue(0.0).AddSeconds(-1)), QStringLiteral("1899-12-29 23:59:59"));
    EXPECT_EQ(Text(DateValue(45351.5).AddSeconds(90)), QStringLiteral("2024-02-29 12:01:30"));
    // Fractional seconds round to the nearest second, so 0.4 s changes nothing.
    EXPECT_EQ(Text(DateValue(45351.5).AddSeconds(0.4)), QStringLiteral("2024-02-29 12:00:00"));
}

TEST(DateValue, NoDateAtAllGivesNoDateTime)
{
    // None of these values is a date, so the QDateTime is invalid and year and weekday are 0.
    for (const double serial : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        const DateValue value(serial);
        EXPECT_FALSE(value.ToDateTime().isValid()) << serial;
        EXPECT_EQ(value.Year(), 0) << serial;
        EXPECT_EQ(value.Weekday(), 0) << serial;
    }
}

TEST(DateValue, ExtremeSerialArgumentsStayDates)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // Extreme arguments must not overflow into a non-finite serial or an invalid QDateTime.
    for (const DateValue value : {DateValue::DateSerial(max, max, max), DateValue::DateSerial(min, min, min),
                                  DateValue::TimeSerial(max, max, max), DateValue::TimeSerial(min, min, min)}) {
        EXPECT_TRUE(std::isfinite(value.Serial())) << value.Serial();
        EXPECT_TRUE(value.ToDateTime().isValid()) << value.Serial();
    }
    // Years before 1 are still whole 400-year cycles away from their equivalents.
    EXPECT_EQ(DateValue::DateSerial(-400, 3, 1).Serial(), DateValue::DateSerial(2000, 3, 1).Serial() - 6 * 146097);
}
