// The main window's alarm lists: which list a row lands in and when it is rewritten, columns
// and widths from the settings and back in twips, header clicks, numbering, the information
// text and the tool tips.
#include "MainBoxControls.h"
#include "dialogs/FormPositions.h"
#include "FakeMainWindow.h"
#include "TestSupport.h"
#include "StoreFill.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "mainwindow/lists/AlarmListLayout.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/MainBoxLists.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class MainBoxListsTest : public ::testing::Test {
protected:
    // The settings file is written before the window is made, so the column creation that follows
    // reads these columns and widths.
    void Build(const QByteArray& settings)
    {
        folder.Write("Settings/Quelvar.INI", settings);
        window = std::make_unique<MainBox>();
        window->ListColumns().CreateAlarmListColumns();
        // These tests make the rows by hand; the store only answers the lists' lookups.
        StoredEvents().Unsubscribe(ui().Lists());
    }

    // The record number becomes the file pointer and so the list key, K7 for record 7. JoinStore
    // puts the event in the store so that the lists' lookups find it.
    std::shared_ptr<cAlarm> Event(qint32 record, qint16 status, const QString& idCode = QString(), int day = 1)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = record;
        alarm->m_Status = status;
        alarm->m_IdCode = idCode;
        alarm->m_TimeStamp = DateValue::DateSerial(2024, 1, day);
        JoinStore(alarm);
        return alarm;
    }

    // Joins one column's texts with spaces, so a whole column is compared as one string in row
    // order.
    QString Column(AlarmListModel* model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->TextAt(row, column);
        return texts.join(' ');
    }

    // The window's controls, models and helpers, by name and type.
    MainBoxControls ui() const { return MainBoxControls(*window); }

    TempDataFolder folder;
    std::unique_ptr<MainBox> window;
};

// In the unacknowledged list the first model column comes before these, so number, date and ID
// code are columns 1, 2 and 3. In the acknowledged list the ID code is column 1.
const QByteArray ThreeColumns = "[ListView_UnAcked]\r\nColumns=number,date,idcode\r\n"
                                "[ListView_Acked]\r\nColumns=idcode,trprio\r\n";

TEST_F(MainBoxListsTest, RowsLandInTheListTheStatusSelectsAndAreWrittenOnce)
{
    Build(ThreeColumns);
    MainBoxLists& lists = *ui().Lists();
    const auto deleted = Event(1, -1, "gone");
    lists.ShowEventInList(deleted, false, false);
    EXPECT_EQ(ui().UnackedModel()->rowCount() + ui().AckedModel()->rowCount(), 0);

    const auto alarm = Event(7, 0, "1234");
    // Shown twice, the event still has one row, keyed by its record and with icon 1 for status 0.
    lists.ShowEventInList(alarm, false, false);
    lists.ShowEventInList(alarm, false, false);
    ASSERT_EQ(ui().UnackedModel()->rowCount(), 1);
    EXPECT_EQ(ui().UnackedModel()->KeyAt(0), "K7");
    EXPECT_EQ(
        ui().UnackedModel()->data(ui().UnackedModel()->index(0, 0), AlarmListModel::IconRole),
        1);

    // Acknowledged, and rewritten in place: the event's own row stays where it is.
    alarm->m_Status = 5;
    lists.ShowEventInList(alarm, false, true);
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 1);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 0);
    EXPECT_EQ(ui().UnackedModel()->data(ui().UnackedModel()->index(0, 0), AlarmListModel::IconRole), 2);
    // Moved by the acknowledge command: a new row in the other list, the old one removed there.
    lists.ShowEventInList(alarm, false, false);
    ui().UnackedModel()->RemoveKey("K7");
    EXPECT_EQ(ui().AckedModel()->KeyAt(0), "K7");
    EXPECT_EQ(ui().AckedModel()->TextAt(0, 1), "1234");
    EXPECT_EQ(ui().AckedModel()->AlarmAt(0), alarm);

    // Looked for and not found: a list whose only row has another key gets a new row.
    const auto other = Event(8, 5, "99");
    lists.ShowEventInList(other, false, true);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 2);
    EXPECT_EQ(ui().AckedModel()->KeyAt(1), "K8");
}

TEST_F(MainBoxListsTest, ANewEventWithShowLastClearsTheUnackedSelection)
{
    Build(ThreeColumns);
    // Triggering the menu item turns ShowLastAlarm on. The first two rows are added with the
    // second argument false and then selected by hand.
    ui().Item("Menu_ShowLast")->trigger();
    ASSERT_TRUE(window->ShowLastAlarm());
    ui().Lists()->ShowEventInList(Event(1, 0), false, false);
    ui().Lists()->ShowEventInList(Event(2, 5), false, false);
    ui().ListView_Unacked()->selectionModel()->select(ui().UnackedModel()->index(0, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ui().ListView_Acked()->selectionModel()->select(ui().AckedModel()->index(0, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // New rows shown with the second argument true clear only the unacknowledged selection. The
    // acknowledged row 0 stays selected, and the new row 1 is not selected.
    ui().Lists()->ShowEventInList(Event(3, 0), true, false);
    ui().Lists()->ShowEventInList(Event(4, 5), true, false);
    EXPECT_FALSE(ui().ListView_Unacked()->selectionModel()->hasSelection());
    EXPECT_TRUE(ui().ListView_Acked()->selectionModel()->isRowSelected(0, {}));
    EXPECT_FALSE(ui().ListView_Acked()->selectionModel()->isRowSelected(1, {}));
}

TEST_F(MainBoxListsTest, HeaderClicksSortAscendingDescendingThenLeaveTheOrder)
{
    Build(ThreeColumns);
    MainBoxLists& lists = *ui().Lists();
    // The dates are 12, 3, 25 and 7 January, so the date order differs from the record order.
    for (const auto& [record, day] : {std::pair{1, 12}, {2, 3}, {3, 25}, {4, 7}})
        lists.ShowEventInList(Event(record, 0, QString(), day), false, false);
    AlarmListModel* model = ui().UnackedModel();
    QTreeView* list = ui().ListView_Unacked();
    const QString numbers = "0001 0002 0003 0004";

    // Sorting moves the dates but not the numbers: the number column reads 0001 to 0004 in every
    // order, as it is written by position.
    list->header()->sectionClicked(2);
    EXPECT_EQ(Column(model, 2), "2024-01-03 2024-01-07 2024-01-12 2024-01-25");
    EXPECT_EQ(Column(model, 1), numbers);
    EXPECT_TRUE(list->header()->isSortIndicatorShown());
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    list->header()->sectionClicked(2);
    EXPECT_EQ(Column(model, 2), "2024-01-25 2024-01-12 2024-01-07 2024-01-03");
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The third click hides the indicator and marks the list unsorted, but keeps the descending
    // rows.
    list->header()->sectionClicked(2);
    EXPECT_EQ(Column(model, 2), "2024-01-25 2024-01-12 2024-01-07 2024-01-03");
    EXPECT_FALSE(list->header()->isSortIndicatorShown());
    EXPECT_EQ(lists.SortState(list).order, ListSortState::Unsorted);
    EXPECT_EQ(Column(model, 1), numbers);

    // The first column and the NUMBER column sort nothing and leave the state alone.
    list->header()->sectionClicked(3);
    const QString byIdCode = Column(model, 2);
    for (int header : {0, 1}) {
        list->header()->sectionClicked(header);
        EXPECT_EQ(Column(model, 2), byIdCode);
        EXPECT_EQ(lists.SortState(list).column, 3);
        EXPECT_EQ(lists.SortState(list).order, ListSortState::Ascending);
    }
    // Another column starts ascending.
    list->header()->sectionClicked(2);
    EXPECT_EQ(lists.SortState(list).order, ListSortState::Ascending);

    // The other lists keep their own state.
    lists.SortListByColumn(ui().ListView_Types(), 1);
    EXPECT_EQ(lists.SortState(ui().ListView_Types()).order, ListSortState::Ascending);
    EXPECT_EQ(lists.SortState(ui().ListView_Types()).column, 1);
}

TEST_F(MainBoxListsTest, RemovalRenumbersTheRowsBelow)
{
    Build(ThreeColumns);
    for (qint32 record = 1; record <= 4; ++record)
        ui().Lists()->ShowEventInList(Event(record, 0), false, false);
    // RenumberEventLists rewrites the number column by row after K2 is removed, and K3 moves up to
    // row 1.
    ui().UnackedModel()->RemoveKey("K2");
    window->RenumberEventLists();
    EXPECT_EQ(Column(ui().UnackedModel(), 1), "0001 0002 0003");
    EXPECT_EQ(ui().UnackedModel()->KeyAt(1), "K3");
}

TEST_F(MainBoxListsTest, ColumnsAndWidthsFromTheSettingsAndBackInTwips)
{
    // Widths in the settings are in twips. Column1 and Column2 give sections 1 and 2, the
    // unreadable x gives width 0, and section 4, which has no setting, gets 200 twips. Section 0
    // keeps its fixed pixel width.
    Build("[ListView_UnAcked]\r\nColumns=date,number,trprio,idcode\r\nColumn1=300\r\nColumn2=450.7\r\nColumn3=x\r\n"
          "[ListView_Acked]\r\nColumns=prio,idcode,prio\r\n"
          "[ListView_SysLog]\r\nColumn1=600\r\nColumn2=1500\r\n");
    const AlarmListLayoutState& layout = AlarmListLayout();
    // PrioColumn holds the model column of the priority. It is 3 for trprio in the unacknowledged
    // list, and 1, the first of the two prio columns, in the acknowledged list.
    EXPECT_EQ(layout.PrioColumn[0], 3);
    EXPECT_EQ(layout.PrioColumn[1], 1);
    EXPECT_TRUE(layout.NumberColumnShown);
    QTreeView* unacked = ui().ListView_Unacked();
    const float twips = float(FormPositions::TwipsPerPixel(*unacked));
    EXPECT_EQ(unacked->model()->columnCount(), 5);
    EXPECT_EQ(unacked->header()->sectionSize(0), MainBoxLists::FirstColumnPixels);
    EXPECT_EQ(unacked->header()->sectionSize(1), qRound(300 / twips));
    EXPECT_EQ(unacked->header()->sectionSize(2), qRound(450.7f / twips));
    EXPECT_EQ(unacked->header()->sectionSize(3), 0);
    EXPECT_EQ(unacked->header()->sectionSize(4), qRound(200 / twips));

    // In the system log Column1 maps to section 0, so its 600 is raised to the 900 minimum while
    // 1500 stays.
    Config().MinColumnWidth = 900;
    ui().Lists()->LoadColumnWidths(ui().ListView_SysLog());
    EXPECT_EQ(ui().ListView_SysLog()->header()->sectionSize(0), qRound(900 / twips));
    EXPECT_EQ(ui().ListView_SysLog()->header()->sectionSize(1), qRound(1500 / twips));
    // Enforcing the minimum widens both the fixed first column and the zero-width column 3 to 900
    // twips.
    ui().Lists()->EnforceMinColumnWidth(unacked);
    EXPECT_EQ(unacked->header()->sectionSize(0), qRound(900 / twips));
    EXPECT_EQ(unacked->header()->sectionSize(3), qRound(900 / twips));

    MainBoxLists::SetWidthTwips(unacked, 4, 1200);
    // Saving converts pixels back to twips. A width set as 900 twips is saved as its rounded pixel
    // width times the twips per pixel; at 15 twips per pixel that is 60 pixels, giving 900 again.
    ui().Lists()->SaveListColumnWidths();
    EXPECT_EQ(ReadIni("ListView_Unacked", "Column4", ""), "1200");
    EXPECT_EQ(ReadIni("ListView_Unacked", "Column3", ""), QString::number(qRound(qRound(900 / twips) * twips)));
    EXPECT_EQ(ReadIni("ListView_SysLog", "Column2", ""), "1500");
    // A fresh window reads back what the last one saved.
    window = std::make_unique<MainBox>();
    // Only the unacknowledged list's columns are created here, and section 4 reads back the width
    // saved as 1200.
    ui().Lists()->CreateListColumns(ui().ListView_Unacked(), "ListView_UnAcked");
    EXPECT_EQ(ui().ListView_Unacked()->header()->sectionSize(4), qRound(1200 / twips));
}

// The smallest width is the setting times the width of "8" in the window's font; every other
// list takes its widths from the settings, none narrower.
TEST_F(MainBoxListsTest, OtherListsLoadTheirWidthsNoNarrowerThanTheSmallest)
{
    // MinColumnWidth=3 counts characters. After loading, Config holds it in twips, for example 3 ×
    // 7 pixels × 15 twips per pixel = 315 twips.
    Build("[General]\r\nMinColumnWidth=3\r\n[ListView_SysLog]\r\nColumn1=1\r\nColumn2=20000\r\n");
    ui().Lists()->LoadListColumnWidths();
    const float twips = float(FormPositions::TwipsPerPixel(*window));
    const float smallest = 3 * float(QFontMetrics(window->font()).horizontalAdvance(u'8')) * twips;
    EXPECT_FLOAT_EQ(Config().MinColumnWidth, smallest);
    EXPECT_EQ(ui().ListView_SysLog()->header()->sectionSize(0), qRound(smallest / twips));
    // 20000 is well above the minimum and is used as given.
    EXPECT_EQ(ui().ListView_SysLog()->header()->sectionSize(1), qRound(20000 / twips));
    // The ID code and type lists have no settings section here, so their first section gets the
    // minimum.
    for (QTreeView* list : {ui().ListView_IDCodes(), ui().ListView_Types()})
        EXPECT_EQ(list->header()->sectionSize(0), qRound(smallest / twips)) << list->objectName().toStdString();
}

TEST_F(MainBoxListsTest, RowColoursByPriorityNeedAPriorityColumn)
{
    // Neither list has a priority column, so colour behaviour 2 cannot be used.
    folder.Write("Settings/Quelvar.INI", "[ListView_UnAcked]\r\nColumns=date\r\n[ListView_Acked]\r\nColumns=date\r\n");
    window = std::make_unique<MainBox>();
    FakeMainWindow fake;
    Config().AlarmColorBehaviour = 2;
    ui().Lists()->CreateListColumns(ui().ListView_Unacked(), "ListView_UnAcked");
    ui().Lists()->CreateListColumns(ui().ListView_Acked(), "ListView_Acked");
    // Creating both lists gives one message in all, and the behaviour falls back to 0.
    EXPECT_EQ(fake.calls.filter("ShowMessage").size(), 1);
    EXPECT_TRUE(fake.calls.value(0).startsWith("ShowMessage 48: ")) << fake.calls.value(0).toStdString();
    EXPECT_EQ(Config().AlarmColorBehaviour, 0);
}

TEST_F(MainBoxListsTest, InformationTextAndToolTipsOfTheRows)
{
    Build(ThreeColumns);
    Config().ViewAlarmStatusBar = true;
    Config().ViewAlarmToolTip = true;
    // For event 5 with ID code 1234, this format gives the text "1234\n5" expected after the click
    // on K5.
    Config().UnackedStatusBarFormat = "[IDCODE][10][FILEPOINTER]";
    ui().Lists()->CreateListColumns(ui().ListView_Unacked(), "ListView_UnAcked");
    ui().Lists()->ShowEventInList(Event(5, 0, "1234"), false, false);
    const auto notStored = Event(6, 0, "77");
    ui().Lists()->ShowEventInList(notStored, false, false);
    window->ListView_Unacked_ItemClick("K5");
    EXPECT_EQ(ui().Text_AlarmInfo()->toPlainText(), "1234\n5");
    // A row whose event is not in the store leaves the text as it is.
    LeaveStore(notStored);
    ui().Lists()->ShowSelectedEventInfo(ui().ListView_Unacked(), 1);
    EXPECT_EQ(ui().Text_AlarmInfo()->toPlainText(), "1234\n5");

    // The window must be shown and laid out so the cells have valid rectangles for the hit tests.
    window->show();
    QTreeView* list = ui().ListView_Unacked();
    list->doItemsLayout();
    const QRect idCell = list->visualRect(ui().UnackedModel()->index(1, 3));
    ASSERT_TRUE(idCell.isValid());
    ASSERT_EQ(list->indexAt(idCell.center()), ui().UnackedModel()->index(1, 3));
    // The tool tip of the ID code cell in row 1 is that cell's text.
    ui().Lists()->ShowListToolTip(list, idCell.center());
    EXPECT_EQ(ui().Lists()->ListToolTip(list), "77");
    // A point near the bottom of the viewport, below both rows, still gives 77.
    ui().Lists()->ShowListToolTip(list, QPoint(idCell.center().x(), list->viewport()->height() - 2));
    EXPECT_EQ(ui().Lists()->ListToolTip(list), "77");
    // The first column shows the row's own text, empty without the status as a number.
    ui().Lists()->ShowListToolTip(list, list->visualRect(ui().UnackedModel()->index(0, 0)).center());
    EXPECT_EQ(ui().Lists()->ListToolTip(list), "");
}

}  // namespace
