/*
 * Checks the simulated alarm source in two ways. Arguments turns a time and five random draws into
 * entry arguments. Enter(n) pushes n such events through the real entry, so they land both in the
 * event store and in the main window's list. The first test fixes the draws; the second checks
 * only order, numbering and the shape of each code.
 */
#include "intake/entry/SimulatedAlarm.h"

#include "EntryStation.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(SimulatedAlarm, DrawsMapToProtocolPriorityAndCode)
{
    const DateValue now = DateValue::FromDateTime(EntryStation::Now);
    const struct {
        std::array<double, 5> draws;
        const char* protocol;
        qint16 prio;
        const char* code;
    } rows[] = {
        {{0.0, 0.0, 0.0, 0.0, 0.0}, "P100", 1, "11371111"},
        {{0.34, 0.34, 0.5, 0.34, 0.5}, "Robofon", 2, "11375215"},
        {{0.999999, 0.999999, 0.999999, 0.999999, 0.999999}, "GSM", 3, "11378318"},
    };
    for (const auto& row : rows) {
        // Rows at the bottom, middle and top of the draw range fix the protocol, priority and code
        // that each one yields.
        const AlarmEntryArguments call = SimulatedAlarm::Arguments(now, row.draws);
        EXPECT_EQ(call.ProtocolType, row.protocol) << row.code;
        EXPECT_EQ(call.DefaultPrio, row.prio) << row.code;
        EXPECT_EQ(call.DefaultAlarmCode, row.code);
        EXPECT_EQ(call.DefaultType, -1);
        EXPECT_EQ(call.TranslationNumberToUse, 0);
        EXPECT_EQ(call.AlarmTime.value<DateValue>(), now);
    }
}

TEST(SimulatedAlarm, HundredEventsArriveInTheStoreAndListsInOrder)
{
    FakeMainWindow window;
    FakeStationLink link;
    EntryStation station;
    SimulatedAlarm::Enter(100);
    const auto& alarms = EventStore().Alarms;
    ASSERT_EQ(alarms.size(), 100u);
    // A row can be shown again (repeat marking); the order of first showing is the list's.
    std::vector<std::shared_ptr<const cAlarm>> rows;
    // Keeps each shown event once, at its first showing, so that rows[i] can be compared with the
    // store's i-th alarm.
    for (const auto& shown : window.shown) {
        if (std::find(rows.begin(), rows.end(), shown) == rows.end())
            rows.push_back(shown);
    }
    ASSERT_EQ(rows.size(), 100u);
    const QRegularExpression code(QStringLiteral("^1137[1-8][1-3]1[1-8]$"));
    for (size_t i = 0; i < alarms.size(); ++i) {
        EXPECT_EQ(rows[i], alarms[i]) << i;
        if (i > 0) {
            EXPECT_GT(alarms[i]->m_AlarmId, alarms[i - 1]->m_AlarmId) << i;
        }
        EXPECT_TRUE(code.match(alarms[i]->m_AlarmCode).hasMatch()) << alarms[i]->m_AlarmCode.toStdString();
    }
}

}  // namespace
