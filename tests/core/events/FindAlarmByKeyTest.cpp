/*
 * Checks that FindAlarmByKey reads "K" plus a record number and gives the first stored event with
 * that m_FilePointer, so the second of two events numbered 12 is never returned; an unknown number
 * or an empty key gives null.
 */
#include "core/events/FindAlarmByKey.h"

#include "StoreFill.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"

#include <gtest/gtest.h>

namespace {

TEST(FindAlarmByKeyTest, FirstStoredEventWithTheRowsNumber)
{
    ResetEventStore();
    for (const qint32 number : {7, 12, 12}) {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = number;
        JoinStore(alarm);
    }
    EXPECT_EQ(FindAlarmByKey("K7"), EventStore().Alarms[0]);
    EXPECT_EQ(FindAlarmByKey("K12"), EventStore().Alarms[1]);
    EXPECT_EQ(FindAlarmByKey("K13"), nullptr);
    EXPECT_EQ(FindAlarmByKey(""), nullptr);
    ResetEventStore();
}

}  // namespace
