// The configured columns of an alarm list from its Columns value.
#include "TestSupport.h"

#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace AlarmFieldKeys;

TEST(AlarmListLayout, ColumnsValues)
{
    // prio is the 1-based position of the priority column: the first TRPRIO if there is one, else
    // the first PRIO, else -1. number is true when the Number key is present. Keys match whatever
    // their letter case.
    struct Case { const char* value; QList<int> fields; qint16 prio; bool number; };
    // Parsing stops at the first item that is not a key, so an unknown word, a key with a leading
    // space or an empty item keeps only the keys before it.
    const QList<Case> cases = {
        {"date,time,trprio", {Date, Time, TrPrio}, 3, false},
        {"PRIO,IDCODE,TRPRIO,PRIO", {Prio, IdCode, TrPrio, Prio}, 3, false},
        {"PRIO,IDCODE,PRIO", {Prio, IdCode, Prio}, 1, false},
        {"DATE,FOO,TIME", {Date}, -1, false},
        {"DATE, TIME", {Date}, -1, false},
        {"DATE,,TIME", {Date}, -1, false},
        {"", {}, -1, false},
        {"number,alarmid", {Number, AlarmId}, -1, true},
    };
    for (const Case& c : cases) {
        const ListColumnKeys keys = ListColumnKeys::Parse(c.value);
        EXPECT_EQ(keys.fields, c.fields) << c.value;
        EXPECT_EQ(keys.prioColumn, c.prio) << c.value;
        EXPECT_EQ(keys.hasNumber, c.number) << c.value;
    }
}

TEST(AlarmListLayout, AtMostFortyColumns)
{
    QStringList keys;
    // 41 keys cycling through every field, one more than the limit; only the first 40 are kept.
    for (int k = 0; k < 41; ++k)
        keys << Key(k % Count);
    EXPECT_EQ(ListColumnKeys::Parse(keys.join(',')).fields.size(), 40);
}

}  // namespace
