// The colour state of alarm-list rows per mode, and the colours the list model gives them.
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/AlarmRowColours.h"

#include <QBrush>
#include <QColor>

#include <gtest/gtest.h>

namespace {

// StateNumber picks one of the ten colour states 0 to 9 from the mode, the row, the icon and the
// priority text, or -1 for no colour.
TEST(AlarmRowColours, StateNumberPerMode)
{
    struct Case {
        int behaviour;
        int row;
        int icon;
        const char* prio;
        int state;
    };
    // Mode 1 takes the icon minus one: icon 1 gives 0, 10 gives 9 and 0 gives -1. Mode 2 reads the
    // priority text as a number: halves round to even (2.5 gives 2, 3.5 gives 4), a leading number
    // such as "7 high" counts, empty text is 0, and values outside 0 to 9 give -1. Mode 3
    // alternates 8 and 9 by row parity, whatever the icon. Modes 0 and 4 give -1.
    const Case cases[] = {
        {1, 0, 1, "", 0},        {1, 0, 10, "", 9},      {1, 0, 0, "", -1},
        {2, 0, 0, "3", 3},       {2, 0, 0, "12", -1},    {2, 0, 0, "", 0},
        {2, 0, 0, "2.5", 2},     {2, 0, 0, "3.5", 4},    {2, 0, 0, "7 high", 7},
        {2, 0, 0, "99999999999", -1}, {2, 0, 0, "-1", -1},
        {3, 0, 5, "1", 8},       {3, 1, 5, "1", 9},      {3, 4, 0, "", 8},
        {0, 0, 1, "1", -1},      {4, 0, 1, "1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmRowColours::StateNumber(c.behaviour, c.row, c.icon, c.prio), c.state)
            << c.behaviour << " row " << c.row << " icon " << c.icon << " prio '" << c.prio << "'";
}

TEST(AlarmRowColours, PlatformColourHasRedInTheLowestByte)
{
    // Colour reads red from the lowest byte, then green, then blue from the third byte, so
    // 0x0000FF is pure red.
    EXPECT_EQ(AlarmRowColours::Colour(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(AlarmRowColours::Colour(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(AlarmRowColours::Colour(0), QColor(0, 0, 0));
}

class RowColourModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each state gets its own foreground and background value, so a returned colour shows
        // which state chose it. For state 3, foreground 0x40 is red 64 and background 0x400000 is
        // blue 64.
        for (int n = 0; n < 10; ++n) {
            fore[size_t(n)] = 0x000010 * (n + 1);
            back[size_t(n)] = 0x100000 * (n + 1);
        }
        list.SetColumns({AlarmFieldKeys::TrIdCode, AlarmFieldKeys::TrPrio});
        // Three rows: status New with priority "3", WaitingForReset with "12", and ResetOrClosed
        // with empty text.
        const std::pair<qint16, const char*> events[] = {
            {EventStatus::New, "3"}, {EventStatus::WaitingForReset, "12"}, {EventStatus::ResetOrClosed, ""}};
        qint32 record = 1;
        for (const auto& [status, prio] : events) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_FilePointer = record++;
            alarm->m_Status = status;
            alarm->m_TranslatedPrio = prio;
            alarms.push_back(alarm);
            list.ShowEvent(alarm);
        }
    }
    // Column 1 is the first configured column.
    QVariant Fore(int row, int column = 1) const { return list.data(list.index(row, column), Qt::ForegroundRole); }
    QVariant Back(int row, int column = 1) const { return list.data(list.index(row, column), Qt::BackgroundRole); }
    QColor Pair(int state, bool foreground) const
    {
        return AlarmRowColours::Colour((foreground ? fore : back)[size_t(state)]);
    }

    std::array<qint32, 10> fore{};
    std::array<qint32, 10> back{};
    AlarmListModel list;
    std::vector<std::shared_ptr<cAlarm>> alarms;
};

TEST_F(RowColourModel, ModeOffGivesTheListsOwnColours)
{
    // In mode 0 the model returns no colour in either role, leaving the view its own colours.
    list.SetRowColours(0, 2, fore, back);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(Fore(row).isValid());
        EXPECT_FALSE(Back(row).isValid());
    }
}

TEST_F(RowColourModel, ByStatusIcon)
{
    list.SetRowColours(1, 2, fore, back);
    // Icons 1, 5 and 3: states 0, 4 and 2, on every column of the row.
    const int states[] = {0, 4, 2};
    // Column 0 is included: the colours hold for every column of the row.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(Fore(row, column).value<QColor>(), Pair(states[row], true)) << row << "/" << column;
            EXPECT_EQ(Back(row, column).value<QColor>(), Pair(states[row], false)) << row << "/" << column;
        }
    }
}

TEST_F(RowColourModel, ByPriorityCell)
{
    list.SetRowColours(2, 2, fore, back);
    // "3" picks state 3, "12" lies outside the ten states so the row gets no background, and empty
    // text counts as state 0.
    EXPECT_EQ(Back(0).value<QColor>(), Pair(3, false));
    EXPECT_FALSE(Back(1).isValid());  // "12"
    EXPECT_EQ(Back(2).value<QColor>(), Pair(0, false));  // empty
}

TEST_F(RowColourModel, AlternatingRowsWhateverTheEvent)
{
    list.SetRowColours(3, 2, fore, back);
    // Rows 0 and 2 get state 8 and row 1 gets state 9, whatever their status or priority.
    EXPECT_EQ(Fore(0).value<QColor>(), Pair(8, true));
    EXPECT_EQ(Fore(1).value<QColor>(), Pair(9, true));
    EXPECT_EQ(Fore(2).value<QColor>(), Pair(8, true));
    // A removed row moves the colours with the positions.
    list.RemoveKey("K1");
    // K2 had state 9 at row 1; at row 0 it now takes state 8.
    EXPECT_EQ(Fore(0).value<QColor>(), Pair(8, true));
    EXPECT_EQ(list.KeyAt(0), "K2");
}

}  // namespace
