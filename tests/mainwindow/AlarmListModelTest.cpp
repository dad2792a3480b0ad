// The alarm list's rows: one per key, found through the index after removals, weak towards
// their events.
#include "TestSupport.h"

#include "core/events/cAlarm.h"
#include "mainwindow/AlarmListModel.h"

#include <gtest/gtest.h>

namespace {

// Builds an event whose list key is "K" followed by its file pointer, as the later tests show:
// record 7 is looked up as K7 and record 3 as K3.
std::shared_ptr<cAlarm> Event(qint32 record, qint16 status = 0)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_FilePointer = record;
    alarm->m_Status = status;
    return alarm;
}

TEST(AlarmListModel, SameKeyTwiceGivesOneRowThatIsRewritten)
{
    AlarmListModel list;
    const auto first = Event(7);
    // ShowEvent returns the row it wrote. A second event with the same record 7 returns row 0
    // again and takes the place of the first, so the count stays at 1.
    EXPECT_EQ(list.ShowEvent(first), 0);
    const auto again = Event(7);
    again->m_TranslatedIDCode = "Bank";
    EXPECT_EQ(list.ShowEvent(again), 0);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.AlarmAt(0), again);
}

TEST(AlarmListModel, RemovalKeepsTheIndexOfLaterRows)
{
    AlarmListModel list;
    std::vector<std::shared_ptr<cAlarm>> events;
    for (qint32 record = 1; record <= 5; ++record) {
        events.push_back(Event(record));
        list.ShowEvent(events.back());
    }
    // Removing K2 from the rows K1 to K5 moves the later rows up by one, so K3 goes from row 2 to
    // 1 and K5 from 4 to 3. A second removal of the same key returns false.
    EXPECT_TRUE(list.RemoveKey("K2"));
    EXPECT_FALSE(list.RemoveKey("K2"));
    EXPECT_EQ(list.RowOfKey("K1"), 0);
    EXPECT_EQ(list.RowOfKey("K3"), 1);
    EXPECT_EQ(list.RowOfKey("K5"), 3);
    EXPECT_EQ(list.KeyAt(3), "K5");
    EXPECT_EQ(list.RowOfKey("K2"), -1);
}

TEST(AlarmListModel, ArchivedEventLeavesAnEmptyRow)
{
    AlarmListModel list;
    auto alarm = Event(3);
    alarm->m_TranslatedIDCode = "Bank";
    list.ShowEvent(alarm);
    // Dropping the test's only pointer ends the event. The row stays: column 1 then gives an empty
    // value, but KeyRole still gives K3.
    alarm.reset();
    EXPECT_EQ(list.AlarmAt(0), nullptr);
    EXPECT_EQ(list.data(list.index(0, 1)), QVariant());
    EXPECT_EQ(list.data(list.index(0, 1), AlarmListModel::KeyRole).toString(), "K3");
}

TEST(AlarmListModel, StatusIcons)
{
    struct Case { int status; bool repeated; int icon; };
    // Each case gives a status, whether the event is repeated, and the icon index expected.
    // Statuses 4 and 5 are checked only as repeated; the streamed status and flag name a failing
    // case.
    for (const Case& c : {Case{0, false, 1}, Case{0, true, 4}, Case{1, false, 7}, Case{1, true, 6},
                          Case{2, false, 5}, Case{2, true, 9}, Case{3, false, 8}, Case{3, true, 10},
                          Case{4, true, 3}, Case{5, true, 2}})
        EXPECT_EQ(AlarmListModel::StatusIcon(c.status, c.repeated), c.icon) << c.status << c.repeated;
}

}  // namespace
