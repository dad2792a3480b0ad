#include "TestSupport.h"

#include "ports/decoders/GoogolT1ClockTelegram.h"

#include <gtest/gtest.h>

namespace {

TEST(GoogolT1ClockTelegramTest, DateTimeAndDayOfWeekFromMonday)
{
    struct Row {
        QDateTime now;
        QByteArray expected;
    };
    const Row rows[] = {
        {QDateTime(QDate(2024, 6, 2), QTime(13, 45, 7)), QByteArray("\x02T240602134507" "06" "\x03")},  // Sunday
        {QDateTime(QDate(2024, 6, 3), QTime(0, 0, 0)), QByteArray("\x02T240603000000" "00" "\x03")},    // Monday
        {QDateTime(QDate(2030, 1, 5), QTime(23, 59, 59)), QByteArray("\x02T300105235959" "05" "\x03")},  // Saturday
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GoogolT1ClockTelegram::Build(DateValue::FromDateTime(row.now)), row.expected);
    }
}

}  // namespace
