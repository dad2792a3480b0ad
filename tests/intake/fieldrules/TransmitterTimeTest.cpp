/*
 * Pins how ParseTransmitterTime reads a transmitter's date and time text, and the fallback it
 * gives when it cannot.
 */
#include "TestSupport.h"

#include "intake/fieldrules/TransmitterTime.h"

#include <gtest/gtest.h>

namespace {

// The fallback: rows whose date part cannot be read come back as this time.
const DateValue Before = DateValue::FromDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0)));

QString Parsed(const char* text)
{
    return ParseTransmitterTime(QString::fromLatin1(text), Before).ToDateTime().toString("yyyy-MM-dd HH:mm:ss");
}

TEST(TransmitterTimeTest, Forms)
{
    // A short or bad time part keeps the date at midnight. Fields past their range roll over:
    // 2024-13-32 becomes 2025-02-01, and 25:61:61 adds 1 day, 2 hours, 2 minutes and 1 second,
    // giving 2025-02-02 02:02:01.
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"2024-03-05 14:07:09", "2024-03-05 14:07:09"},
        {"2024/03/05T14.07.09Z", "2024-03-05 14:07:09"},
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"2024-03-05 14:07", "2024-03-05 00:00:00"},
        {"2024-03-05 xx:07:09", "2024-03-05 00:00:00"},
        {"2024-13-32 25:61:61", "2025-02-02 02:02:01"},
        {"0024-03-05 14:07:09", "2024-03-05 14:07:09"},
        {"abcd-03-05 14:07:09", "2024-06-01 12:00:00"},
        {"2024-xx-05 14:07:09", "2024-06-01 12:00:00"},
        {"2024", "2024-06-01 12:00:00"},
        {"-999-03-05 14:07:09", "2024-06-01 12:00:00"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"9999-13-01 00:00:00", "2024-06-01 12:00:00"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Parsed(row.text), row.expected) << row.text;
}

}  // namespace
