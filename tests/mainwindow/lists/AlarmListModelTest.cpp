// The alarm list's rows: one per key, found through the index after removals, weak towards
// their events.
#include "TestSupport.h"

#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QPersistentModelIndex>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(list.RemoveKey("K2"));
    EXPECT_FALSE(list.RemoveKey("K2"));
    EXPECT_EQ(list.RowOfKey("K1"), 0);
    EXPECT_EQ(list.RowOfKey("K3"), 1);
    EXPECT_EQ(list.RowOfKey("K5"), 3);
    EXPECT_EQ(list.KeyAt(3), "K5");
    EXPECT_EQ(list.RowOfKey("K2"), -1);
}

// Rows keep only their record number: a key names a row exactly as its text did, so another
// spelling of the same number names none.
TEST(AlarmListModel, KeysNameRowsOnlyInTheirOwnSpelling)
{
    AlarmListModel list;
    std::vector<std::shared_ptr<cAlarm>> events;
    for (const qint32 record : {7, 0, -1, 2147483647}) {
        events.push_back(Event(record));
        list.ShowEvent(events.back());
    }
    const std::vector<std::pair<const char*, int>> cases = {
        {"K7", 0}, {"K0", 1}, {"K-1", 2}, {"K2147483647", 3}, {"K007", -1}, {"k7", -1}, {"K7 ", -1},
        {"K+7", -1}, {"7", -1}, {"K", -1}, {"", -1}, {"K-0", -1}, {"K00", -1}};
    for (const auto& [key, row] : cases) {
        EXPECT_EQ(list.RowOfKey(key), row) << key;
        EXPECT_FALSE(list.RewriteKey(key, Event(99)) && row < 0) << key;
    }
    EXPECT_EQ(list.KeyAt(2), "K-1");
    EXPECT_EQ(list.data(list.index(3, 0), AlarmListModel::KeyRole).toString(), "K2147483647");
    EXPECT_FALSE(list.RemoveKey("K007"));
    EXPECT_TRUE(list.RemoveKey("K7"));
    EXPECT_EQ(list.RowOfKey("K0"), 0);
}

TEST(AlarmListModel, ArchivedEventLeavesAnEmptyRow)
{
    AlarmListModel list;
    list.SetColumns({AlarmFieldKeys::TrIdCode});
    auto alarm = Event(3);
    alarm->m_TranslatedIDCode = "Bank";
    list.ShowEvent(alarm);
    alarm.reset();
    EXPECT_EQ(list.AlarmAt(0), nullptr);
    EXPECT_EQ(list.data(list.index(0, 1)), QVariant());
    EXPECT_EQ(list.data(list.index(0, 1), AlarmListModel::KeyRole).toString(), "K3");
}

TEST(AlarmListModel, AppendRemoveAndLookupAgreeWithAPlainListOverManySteps)
{
    // Far more removals than rows, so the empty slots are dropped several times on the way.
    AlarmListModel list;
    std::vector<std::shared_ptr<cAlarm>> events;
    QStringList expected;
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, int((seed >> 8) % 1000); };
    for (qint32 record = 1; record <= 6000; ++record) {
        events.push_back(Event(record));
        list.ShowEvent(events.back());
        expected << events.back()->ListKey();
        if (next() < 600 && !expected.isEmpty()) {
            const int row = next() % int(expected.size());
            if (next() < 500)
                EXPECT_TRUE(list.RemoveKey(expected[row]));
            else
                list.RemoveAt(row);
            expected.removeAt(row);
        }
    }
    ASSERT_EQ(list.rowCount(), expected.size());
    for (int row = 0; row < expected.size(); row += 37) {
        EXPECT_EQ(list.KeyAt(row), expected[row]);
        EXPECT_EQ(list.RowOfKey(expected[row]), row);
    }
    EXPECT_EQ(list.KeyAt(int(expected.size())), QString());
}

TEST(AlarmListModel, SortByTextKeepsEqualRowsInOrderAndSelectionFollows)
{
    AlarmListModel list;
    list.SetColumns({AlarmFieldKeys::TrIdCode, AlarmFieldKeys::FilePointer});
    std::vector<std::shared_ptr<cAlarm>> events;
    const QStringList names = {"bank", "Apotheke", "bank", "zoo", "apotheke"};
    for (qint32 record = 1; record <= 5; ++record) {
        events.push_back(Event(record));
        events.back()->m_TranslatedIDCode = names[record - 1];
        list.ShowEvent(events.back());
    }
    const QPersistentModelIndex zoo = list.index(3, 1);
    auto keys = [&list] {
        QStringList keys;
        for (int row = 0; row < list.rowCount(); ++row)
            keys << list.KeyAt(row);
        return keys.join(' ');
    };
    list.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(keys(), "K2 K5 K1 K3 K4");
    EXPECT_EQ(zoo.row(), 4);
    EXPECT_EQ(list.RowOfKey("K4"), 4);
    list.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(keys(), "K4 K1 K3 K2 K5");
    // Numbers sort by their text: 10 before 9.
    events.push_back(Event(10));
    list.ShowEvent(events.back());
    events.push_back(Event(9));
    list.ShowEvent(events.back());
    list.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(keys(), "K1 K10 K2 K3 K4 K5 K9");
}

// Rows removed before a sort leave empty slots behind; the sort takes only the rows shown.
TEST(AlarmListModel, SortAfterRemovalsTakesTheRowsShown)
{
    AlarmListModel list;
    list.SetColumns({AlarmFieldKeys::TrIdCode, AlarmFieldKeys::Number});
    std::vector<std::shared_ptr<cAlarm>> events;
    const QStringList names = {"delta", "Alpha", "charlie", "bravo", "echo", "ALPHA"};
    for (qint32 record = 1; record <= 6; ++record) {
        events.push_back(Event(record));
        events.back()->m_TranslatedIDCode = names[record - 1];
        list.ShowEvent(events.back());
    }
    list.RemoveKey("K3");
    list.RemoveKey("K1");
    list.sort(1, Qt::AscendingOrder);
    QStringList keys;
    for (int row = 0; row < list.rowCount(); ++row)
        keys << list.KeyAt(row) + ':' + list.TextAt(row, 2);
    EXPECT_EQ(keys.join(u' '), "K2:0001 K6:0002 K4:0003 K5:0004");
    // The index after the sort: rows are found, removed and added by key.
    EXPECT_EQ(list.RowOfKey("K4"), 2);
    list.RemoveKey("K6");
    events.push_back(Event(7));
    events.back()->m_TranslatedIDCode = "beta";
    EXPECT_EQ(list.ShowEvent(events.back()), 1);
    EXPECT_EQ(list.RowOfKey("K5"), 3);
    EXPECT_EQ(list.KeyAt(2), "K4");
}

QString Keys(const AlarmListModel& list)
{
    QStringList keys;
    for (int row = 0; row < list.rowCount(); ++row)
        keys << list.KeyAt(row);
    return keys.join(' ');
}

// While sorting is on, a new row and a rewritten one go to their place (after the rows equal
// to them), a view's selection follows its row, and the order survives a fill; switched off,
// the rows stay and new ones go to the end.
TEST(AlarmListModel, SortingIsAStateThatPlacesNewAndChangedRows)
{
    AlarmListModel list;
    list.SetColumns({AlarmFieldKeys::TrPrio, AlarmFieldKeys::Number});
    std::vector<std::shared_ptr<cAlarm>> events;
    auto show = [&](qint32 record, const char* prio) {
        events.push_back(Event(record));
        events.back()->m_TranslatedPrio = prio;
        return list.ShowEvent(events.back());
    };
    for (const auto& [record, prio] : {std::pair{1, "4"}, {2, "1"}, {3, "4"}, {4, "3"}})
        show(record, prio);
    list.sort(1, Qt::AscendingOrder);
    ASSERT_EQ(Keys(list), "K2 K4 K1 K3");
    const QPersistentModelIndex selected = list.index(2, 0);  // K1

    EXPECT_EQ(show(5, "3"), 2);
    EXPECT_EQ(show(6, "1"), 1);
    EXPECT_EQ(show(7, "9"), 6);
    EXPECT_EQ(Keys(list), "K2 K6 K4 K5 K1 K3 K7");
    EXPECT_EQ(list.TextAt(1, 2), "0002");
    EXPECT_EQ(list.TextAt(6, 2), "0007");
    EXPECT_EQ(selected.row(), 4);

    // A rewritten row moves only when it no longer fits between its neighbours.
    events[0]->m_TranslatedPrio = "3";
    EXPECT_TRUE(list.RewriteKey("K1", events[0]));
    EXPECT_EQ(Keys(list), "K2 K6 K4 K5 K1 K3 K7");
    events[0]->m_TranslatedPrio = "0";
    EXPECT_TRUE(list.RewriteKey("K1", events[0]));
    EXPECT_EQ(Keys(list), "K1 K2 K6 K4 K5 K3 K7");
    EXPECT_EQ(selected.row(), 0);
    events[0]->m_TranslatedPrio = "5";
    EXPECT_TRUE(list.RewriteKey("K1", events[0]));
    EXPECT_EQ(Keys(list), "K2 K6 K4 K5 K3 K1 K7");
    EXPECT_EQ(list.RowOfKey("K1"), 5);

    list.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(Keys(list), "K7 K1 K3 K4 K5 K2 K6");
    EXPECT_EQ(show(8, "4"), 3);
    EXPECT_EQ(show(9, "99"), 0);  // by its text: "99" after "9"
    EXPECT_EQ(Keys(list), "K9 K7 K1 K3 K8 K4 K5 K2 K6");

    // A fill shows its rows at the end and puts them in order once.
    list.Clear();
    list.BeginFill();
    for (const auto& [record, prio] : {std::pair{10, "2"}, {11, "5"}, {12, "2"}})
        show(record, prio);
    EXPECT_EQ(Keys(list), "K10 K11 K12");
    list.EndFill();
    EXPECT_EQ(Keys(list), "K11 K10 K12");
    EXPECT_EQ(list.SortState().order, ListSortState::Descending);

    list.StopSorting();
    EXPECT_EQ(show(13, "9"), 3);
    events.back()->m_TranslatedPrio = "0";
    EXPECT_TRUE(list.RewriteKey("K13", events.back()));
    EXPECT_EQ(Keys(list), "K11 K10 K12 K13");
}

// Many new, rewritten and removed rows on a sorted list: it stays in order and every key
// finds its row.
TEST(AlarmListModel, ASortedListStaysInOrderOverManySteps)
{
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        AlarmListModel list;
        list.SetColumns({AlarmFieldKeys::TrIdCode});
        std::vector<std::shared_ptr<cAlarm>> events;
        quint32 seed = 777;
        auto next = [&seed](int bound) { return seed = seed * 1103515245u + 12345u, int((seed >> 8) % quint32(bound)); };
        list.sort(1, order);
        for (qint32 record = 1; record <= 3000; ++record) {
            events.push_back(Event(record));
            events.back()->m_TranslatedIDCode = QStringLiteral("Object %1").arg(next(200));
            list.ShowEvent(events.back());
            const auto& some = events[size_t(next(int(events.size())))];
            if (next(3) == 0) {
                some->m_TranslatedIDCode = QStringLiteral("object %1").arg(next(200));
                list.RewriteKey(some->ListKey(), some);
            } else if (next(4) == 0) {
                list.RemoveKey(some->ListKey());
            }
        }
        for (int row = 1; row < list.rowCount(); ++row) {
            const int compared = list.TextAt(row - 1, 1).compare(list.TextAt(row, 1), Qt::CaseInsensitive);
            ASSERT_TRUE(order == Qt::AscendingOrder ? compared <= 0 : compared >= 0) << row;
        }
        for (int row = 0; row < list.rowCount(); ++row)
            ASSERT_EQ(list.RowOfKey(list.KeyAt(row)), row);
    }
}

// Under a pattern with the day first the texts of the dates do not order as the dates: the
// date and time columns sort by the dates and times themselves, an unset one first, equal
// ones in their order.
TEST(AlarmListModel, DateAndTimeColumnsSortByTheirValue)
{
    ResetStationState();
    Config().AlarmDateFormat = "DD.MM.YYYY";
    Config().AlarmTimeFormat = "HH:NN:SS";
    AlarmListModel list;
    using namespace AlarmFieldKeys;
    list.SetColumns({Date, Time, DateTime, AckDateTime, ArrivedDate});
    auto at = [](int year, int month, int day, int hour, int minute) {
        return DateValue(DateValue::DateSerial(year, month, day).Serial() + DateValue::TimeSerial(hour, minute, 0).Serial());
    };
    const DateValue times[] = {at(2024, 3, 2, 9, 0), at(2024, 2, 10, 23, 0), at(2025, 1, 3, 8, 30),
                               at(2024, 3, 2, 7, 15), at(2024, 2, 10, 6, 45)};
    std::vector<std::shared_ptr<cAlarm>> events;
    for (qint32 record = 1; record <= 5; ++record) {
        events.push_back(Event(record));
        events.back()->m_TimeStamp = times[record - 1];
        events.back()->m_ArrivedTime = times[record - 1];
        if (record % 2 == 0)
            events.back()->m_AckedTime = times[5 - record];
        list.ShowEvent(events.back());
    }
    auto keys = [&list] {
        QStringList keys;
        for (int row = 0; row < list.rowCount(); ++row)
            keys << list.KeyAt(row);
        return keys.join(' ');
    };
    struct Sorted {
        int column;
        Qt::SortOrder order;
        const char* keys;
    };
    const Sorted sorts[] = {
        {1, Qt::AscendingOrder, "K2 K5 K1 K4 K3"},   // same day: the order they had
        {2, Qt::AscendingOrder, "K5 K4 K3 K1 K2"},   // time of day alone
        {3, Qt::AscendingOrder, "K5 K2 K4 K1 K3"},
        {3, Qt::DescendingOrder, "K3 K1 K4 K2 K5"},
        {4, Qt::AscendingOrder, "K3 K1 K5 K4 K2"},   // unacknowledged first, in their order
        {5, Qt::DescendingOrder, "K3 K1 K4 K5 K2"},
    };
    for (const Sorted& sort : sorts) {
        list.sort(sort.column, sort.order);
        EXPECT_EQ(keys(), sort.keys) << sort.column;
    }
    ResetStationState();
}

}  // namespace
