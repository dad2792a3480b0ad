/*
 * Checks FormatDate, which renders a DateValue by a pattern. The tests cover the station's fixed
 * patterns, named formats under the C locale, lower-case letter codes, when "m" means minutes,
 * 12-hour marks, literals, and a value that is no date. Every table goes through Check, which
 * compares the formatted text and names the pattern on failure.
 */
#include "platform/DateFormat.h"
#include "TestBasics.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds the DateValue from a local date and time.
DateValue At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return DateValue::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

struct Row {
    const char* pattern;
    DateValue date;
    const char* expected;
};

void Check(const Row& row)
{
    EXPECT_EQ(FormatDate(row.date, QString::fromUtf8(row.pattern)), QString::fromUtf8(row.expected))
        << "pattern \"" << row.pattern << "\"";
}

// A Friday morning with single-digit fields, so missing padding shows.
const DateValue Morning = At(2024, 2, 9, 7, 5, 3);
// Same day at 19:05:03, so 24-hour output differs from 12-hour output.
const DateValue Evening = At(2024, 2, 9, 19, 5, 3);

}  // namespace

TEST(DateFormat, FixedPatternsOfTheStation)
{
    // Serial 0 is 1899-12-30. In -1.25 the whole part goes one day back, while the fraction .25
    // still counts forward to 06:00.
    const Row rows[] = {
        {"YYYY-MM-DD", Morning, "2024-02-09"},
        {"YY-MM-DD", Morning, "24-02-09"},
        {"HH:NN:SS", Morning, "07:05:03"},
        {"HH:NN:SS", Evening, "19:05:03"},
        {"YYYYMMDD_HHNNSS", Morning, "20240209_070503"},
        {"YYMMDDHHNNSS", Evening, "240209190503"},
        {"YYYYMMDDHHNNSS", At(2009, 12, 31, 23, 59, 59), "20091231235959"},
        // The date that was never set is formatted like any other.
        {"YYYY-MM-DD", DateValue(), "1899-12-30"},
        {"YYYY-MM-DD HH:NN:SS", DateValue(-1.25), "1899-12-29 06:00:00"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, NamedFormatsUnderTheCLocale)
{
    // General Date leaves out the time at midnight and the date on the base day, so serial 0 gives
    // only "00:00:00". An empty pattern behaves like General Date.
    const Row rows[] = {
        {"Short Date", Morning, "2024-02-09"},
        {"short date", Morning, "2024-02-09"},
        {"Long Time", Morning, "07:05:03"},
        {"LONG TIME", Evening, "19:05:03"},
        {"General Date", Morning, "2024-02-09 07:05:03"},
        {"General Date", At(2024, 2, 9), "2024-02-09"},
        {"General Date", DateValue(0.5), "12:00:00"},
        {"General Date", DateValue(), "00:00:00"},
        {"", Evening, "2024-02-09 19:05:03"},
        {"Long Date", Morning, "Friday, 9 February 2024"},
        {"Medium Date", Morning, "09-Feb-24"},
        {"Short Time", Evening, "19:05"},
        {"Medium Time", Evening, "07:05 PM"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, PatternLetters)
{
    // Letter case does not matter. Worked: 2024-02-09 is a Friday, so weekday 6 with Sunday as 1,
    // and it is day 31 + 9 = 40 of the year. Weeks start on Sunday, so Saturday 2022-01-01 is week
    // 1 and Sunday 2022-01-02 starts week 2.
    const Row rows[] = {
        {"d/m/yyyy", Morning, "9/2/2024"},
        {"dd.mm.yy hh:nn", Morning, "09.02.24 07:05"},
        {"yYyY-mM-dD", Morning, "2024-02-09"},
        {"ddd dddd", Morning, "Fri Friday"},
        {"mmm mmmm", Morning, "Feb February"},
        {"ddddd", Morning, "2024-02-09"},
        {"dddddd", Morning, "Friday, 9 February 2024"},
        {"ttttt", Morning, "07:05:03"},
        {"c", Morning, "2024-02-09 07:05:03"},
        {"c", At(2024, 2, 9), "2024-02-09"},
        {"h:n:s", Morning, "7:5:3"},
        // Weekday (Sunday 1), week of the year (week 1 holds 1 January), quarter, day of the year.
        {"w ww q y", Morning, "6 6 1 40"},
        {"w ww q y", At(2023, 12, 31), "1 53 4 365"},
        {"w ww", At(2022, 1, 1), "7 1"},
        {"w ww", At(2022, 1, 2), "1 2"},
        {"yy", At(2000, 6, 1), "00"},
        {"yy", At(1905, 6, 1), "05"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, MonthLettersMeanMinutesNextToHoursOrSeconds)
{
    // "m" after an hour or before seconds means minutes, otherwise the month; "mmm" stays a month
    // name.
    const Row rows[] = {
        {"hh:mm", Morning, "07:05"},
        {"h:m", Morning, "7:5"},
        {"mm:ss", Morning, "05:03"},
        {"hh\"h\"mm", Morning, "07h05"},
        {"dd.mm.yyyy hh:mm", Morning, "09.02.2024 07:05"},
        {"yyyy mm", Morning, "2024 02"},
        {"mm/dd hh", Morning, "02/09 07"},
        // Names stay month names even after an hour.
        {"hh mmm", Morning, "07 Feb"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, TwelveHourClock)
{
    // The mark keeps the case it is written in. Hour 0 shows as 12 AM and hour 12 as 12 PM;
    // without a mark, HH stays 24-hour.
    const Row rows[] = {
        {"hh:nn AM/PM", Morning, "07:05 AM"},
        {"h:nn am/pm", Evening, "7:05 pm"},
        {"hh:nn A/P", Evening, "07:05 P"},
        {"hh:nn a/p", Morning, "07:05 a"},
        {"h AMPM", Evening, "7 PM"},
        {"h:nn AM/PM", At(2024, 2, 9, 0, 30), "12:30 AM"},
        {"h:nn AM/PM", At(2024, 2, 9, 12, 0), "12:00 PM"},
        // The mark turns every hour of the pattern to the 12-hour clock, also one before it.
        {"hh AM/PM hh", Evening, "07 PM 07"},
        {"HH", Evening, "19"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, LiteralsQuotesAndEscapes)
{
    // Double quotes and backslashes make literals, and an unclosed quote makes the rest of the
    // pattern literal. Characters that are not pattern letters, including non-ASCII ones, pass
    // through.
    const Row rows[] = {
        {"\"Date:\" yyyy", Morning, "Date: 2024"},
        {"\\d\\a\\y d", Morning, "day 9"},
        {"yyyy \"dd", Morning, "2024 dd"},
        {"yyyy-mm-dd x", Morning, "2024-02-09 x"},
        {"[yyyy]", Morning, "[2024]"},
        {"yyyy_ä", Morning, "2024_ä"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DateFormat, NoDateGivesEmptyText)
{
    // A NaN serial gives empty text, not a date.
    EXPECT_EQ(FormatDate(DateValue(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("YYYY-MM-DD")), QString());
}
