/*
 * Checks PortDisable::Moment, which reads a date-time text into a DateValue, and IsDisabled, which
 * tells whether that moment lies after a given Now. Each row gives the moment expected, or none,
 * and whether the value disables the port.
 */
#include "ports/port/PortDisable.h"

#include "TestSupport.h"
#include "platform/DateFormat.h"

#include <gtest/gtest.h>

namespace {

// Now is fixed so the results do not depend on the clock. The row equal to Now does not disable,
// so a moment must be strictly later.
const DateValue Now = DateValue::FromDateTime(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));

QString MomentText(const QString& value)
{
    const DateValue moment = PortDisable::Moment(value);
    // A zero moment becomes an empty string, which is why rows write "" for values that give no
    // moment.
    return moment.IsZero() ? QString() : FormatDate(moment, "YYYY-MM-DD HH:NN:SS");
}

TEST(PortDisable, MomentsAndWhetherTheyDisable)
{
    const struct {
        const char* value;
        const char* moment;  // "" for none
        bool disabled;
    } rows[] = {
        {"0", "", false},
        {"", "", false},
        {"abc", "", false},
        {"0000-00-00 00:00:00", "", false},
        // Month 0 and day 0 count back from January 2001.
        {"1", "2000-11-30 00:00:00", false},
        {"2024-03-05 12:01:00", "2024-03-05 12:01:00", true},
        {"2024-03-05 12:00:00", "2024-03-05 12:00:00", false},
        {"2024-03-05 11:59:59", "2024-03-05 11:59:59", false},
        // Only the places count, not what stands between them.
        {"2024/03/05T12:00:01", "2024-03-05 12:00:01", true},
        {"2024-13-05 00:00:00", "2025-01-05 00:00:00", true},
        {"2024-03-05", "2024-03-05 00:00:00", false},
        {"2025-01-01", "2025-01-01 00:00:00", true},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59", true},
        {"9999-99-99", "", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MomentText(row.value), row.moment) << row.value;
        EXPECT_EQ(PortDisable::IsDisabled(row.value, Now), row.disabled) << row.value;
    }
}

}  // namespace
