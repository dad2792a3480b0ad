// The list commands over a real main window and a real event store in a temporary data
// folder: what moves between the lists, what lands in the stored records, what a refusal
// leaves alone, and what reaches the clipboard.
#include "MainBoxControls.h"
#include "FakeStationLink.h"
#include "RecordingEventObserver.h"
#include "TestSupport.h"
#include "StoreFill.h"

#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "dialogs/MessageBox.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "dialogs/DetailWindows.h"
#include "core/dispatch/DispatchState.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A fixed instant is served as the clock, so acknowledged times and timestamps can be compared
// exactly.
const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));

class ListCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEventStore();
        DetailWindows::CloseAll();
        Clock::SetSource([] { return Now; });
        // Both lists show the id code and the priority. The copy tests rely on these two columns.
        folder.Write("Settings/Quelvar.INI", "[ListView_UnAcked]\r\nColumns=idcode,trprio\r\n"
                                             "[ListView_Acked]\r\nColumns=idcode,trprio\r\n");
        // Events are stored in the single file Events.DAT, which the tests read back.
        Config().StoreEventsAsSingleFiles = false;
        window = std::make_unique<MainBox>();
        window->ListColumns().CreateAlarmListColumns();
    }
    void TearDown() override
    {
        // The window is destroyed before the store is reset, and only then is the clock source
        // restored.
        window.reset();
        DetailWindows::CloseAll();
        ResetEventStore();
        Clock::SetSource({});
    }

    // A stored event with its row in the list its status selects.
    std::shared_ptr<cAlarm> Stored(const QString& idCode, qint16 status)
    {
        // The priority "P" plus the id code makes each event's copied text recognisable. Add must
        // mark the event stored, or the record checks below would be meaningless.
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_IdCode = idCode;
        alarm->m_TranslatedPrio = "P" + idCode;
        alarm->m_Status = status;
        alarm->m_TranslationFile = "Main";
        alarm->m_TimeStamp = DateValue::FromDateTime(Now.addSecs(-600));
        StoredEvents().Add(alarm, false);
        EXPECT_TRUE(alarm->m_IsStored);
        return alarm;
    }

    void Select(QTreeView* list, std::initializer_list<int> rows)
    {
        // Adds rows to the current selection without clearing it first.
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static QStringList Keys(const AlarmListModel* model)
    {
        QStringList keys;
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->KeyAt(row);
        return keys;
    }

    // The next question is answered with this button once it shows; the number of
    // questions asked is counted.
    void AnswerNextQuestion(bool yes)
    {
        // A zero-delay shot runs once the event loop turns, which happens while the question's box
        // waits. When no box is current the shot does nothing and counts nothing.
        QTimer::singleShot(0, [this, yes] {
            MessageBox* box = MessageBox::Current();
            if (!box)
                return;
            ++questions;
            (yes ? box->Command_OkYes : box->Command_No)->click();
        });
    }

    // Events.DAT as it must be after the events changed: each event's record rewritten in place.
    QByteArray Expected(const QByteArray& before, const std::vector<std::shared_ptr<cAlarm>>& changed)
    {
        // Each changed record is overwritten at its file pointer minus one, so pointer 1 starts at
        // byte 0. The record is encoded the same way the store encodes it.
        QByteArray bytes = before;
        for (const auto& alarm : changed) {
            const QByteArray record = EventRecord::Encode(*alarm, Config().SmallCommentSize).bytes;
            bytes.replace(alarm->m_FilePointer - 1, record.size(), record);
        }
        return bytes;
    }

    // The window's controls, models and helpers, by name and type.
    MainBoxControls ui() const { return MainBoxControls(*window); }

    TempDataFolder folder;
    std::unique_ptr<MainBox> window;
    int questions = 0;
};

TEST_F(ListCommandsTest, DeleteAcknowledgesTheSelectedRowsAndRewritesTheirRecords)
{
    std::vector<std::shared_ptr<cAlarm>> events;
    for (const char* id : {"1", "2", "3", "4", "5"})
        events.push_back(Stored(id, 0));
    const QByteArray before = folder.Read("Data/Events.DAT");
    // Rows 0, 2 and 4 are selected. Row 0 becomes the last clicked row and the info text is
    // filled, and the acknowledgement must clear both.
    Select(ui().ListView_Unacked(), {0, 2, 4});
    ui().Commands()->ListView_ItemClick(ui().ListView_Unacked(), 0);
    ui().Text_AlarmInfo()->setPlainText("info");

    AnswerNextQuestion(true);
    // Delete without modifiers is consumed and asks one question, which is answered Yes.
    EXPECT_TRUE(ui().Commands()->ListView_Unacked_KeyDown(ListCommands::DeleteKey, 0));

    EXPECT_EQ(questions, 1);
    // Rows 1 and 3 stay in the unacknowledged list. The acknowledged list takes events 0, 2 and 4
    // in that order.
    EXPECT_EQ(Keys(ui().UnackedModel()), QStringList({events[1]->ListKey(), events[3]->ListKey()}));
    EXPECT_EQ(Keys(ui().AckedModel()),
              QStringList({events[0]->ListKey(), events[2]->ListKey(), events[4]->ListKey()}));
    for (int k : {0, 2, 4}) {
        EXPECT_EQ(events[size_t(k)]->m_Status, 5);
        EXPECT_EQ(events[size_t(k)]->m_AckedTime, DateValue::FromDateTime(Now));
    }
    // Only the three acknowledged records differ from the file as it was before.
    EXPECT_EQ(folder.Read("Data/Events.DAT"), Expected(before, {events[0], events[2], events[4]}));
    EXPECT_TRUE(State().UnackedListChanged);
    EXPECT_TRUE(State().AckedListChanged);
    EXPECT_TRUE(ui().Commands()->LastClicked().unacked.isEmpty());
    EXPECT_TRUE(ui().Text_AlarmInfo()->toPlainText().isEmpty());
    EXPECT_TRUE(window->isEnabled());
}

// No, another key, a held shift key, a client without login, an open comment window: nothing
// is acknowledged and nothing stored changes.
TEST_F(ListCommandsTest, RefusedOrDeclinedAcknowledgementChangesNothing)
{
    // Each case gives the key, the shift value, whether the station is a client and whether a
    // comment window is open. It also gives whether the key is consumed and how many questions may
    // be asked.
    struct Case { const char* name; int key; qint16 shift; bool client; bool commentOpen; bool taken; int asked; };
    for (const Case& c : {Case{"answered No", ListCommands::DeleteKey, 0, false, false, true, 1},
                          Case{"another key", 65, 0, false, false, false, 0},
                          Case{"with Shift", ListCommands::DeleteKey, 1, false, false, false, 0},
                          Case{"with Ctrl", ListCommands::DeleteKey, 2, false, false, false, 0},
                          Case{"client level 0", ListCommands::DeleteKey, 0, true, false, true, 0},
                          Case{"comment open", ListCommands::DeleteKey, 0, false, true, true, 0}}) {
        // Every case starts from an empty store, list and file, then stores two unacknowledged
        // events with statuses 0 and 2.
        ResetEventStore();
        ui().UnackedModel()->Clear();
        QFile::remove(EventFiles::EventsDat());
        const auto first = Stored("1", 0);
        Stored("2", 2);
        const QByteArray before = folder.Read("Data/Events.DAT");
        Select(ui().ListView_Unacked(), {0, 1});
        State().IsNetworkClient = c.client;
        State().UserLevel = 0;
        // A comment window is opened for row 0, then row 1 is selected, so the acknowledgement
        // meets an open window.
        if (c.commentOpen) {
            ui().ListView_Unacked()->selectionModel()->clearSelection();
            Select(ui().ListView_Unacked(), {0});
            ui().Commands()->LaunchCommentOrMap(ui().ListView_Unacked());
            ASSERT_TRUE(window->CommentWindowsOpen());
            Select(ui().ListView_Unacked(), {1});
        }
        questions = 0;
        AnswerNextQuestion(false);
        // The key is consumed for No, for a client at level 0 and for an open comment window, even
        // though nothing is acknowledged.
        EXPECT_EQ(ui().Commands()->ListView_Unacked_KeyDown(c.key, c.shift), c.taken) << c.name;
        // Lets an answer shot that was not used run now. It finds no box and counts nothing.
        QApplication::processEvents();

        EXPECT_EQ(questions, c.asked) << c.name;
        EXPECT_EQ(ui().UnackedModel()->rowCount(), 2) << c.name;
        EXPECT_EQ(ui().AckedModel()->rowCount(), 0) << c.name;
        EXPECT_EQ(first->m_Status, 0) << c.name;
        EXPECT_EQ(folder.Read("Data/Events.DAT"), before) << c.name;
        DetailWindows::CloseAll();
        // The client flag is reset so the next case starts as a stand-alone station.
        State().IsNetworkClient = false;
    }
}

TEST_F(ListCommandsTest, PopupCloseAsksAndOnNoLeavesTheSelectionKnown)
{
    Stored("1", 0);
    Select(ui().ListView_Unacked(), {0});
    ui().Commands()->ListView_ItemClick(ui().ListView_Unacked(), 0);
    AnswerNextQuestion(false);
    ui().Item("Menu_Popup_Unacked_Close")->trigger();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 1);
    // Answering No keeps the row, and the last clicked row is still known.
    EXPECT_EQ(ui().Commands()->LastClicked().unacked, "K1");

    AnswerNextQuestion(true);
    ui().Item("Menu_Popup_Unacked_Close")->trigger();
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 0);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 1);
    EXPECT_TRUE(ui().Commands()->LastClicked().unacked.isEmpty());
}

TEST_F(ListCommandsTest, AcknowledgeAllTakesEveryUnacknowledgedEvent)
{
    const auto a = Stored("1", 0);
    const auto b = Stored("2", 2);
    const auto acked = Stored("3", 5);
    // Statuses 0, 2 and 4 are unacknowledged, while status 5 starts in the acknowledged list. A
    // repeating sound is set so the run can silence it.
    const auto c = Stored("4", 4);
    const QByteArray before = folder.Read("Data/Events.DAT");
    State().SoundState = SoundStates::Repeating;

    AnswerNextQuestion(true);
    ui().Item("Menu_AckAll")->trigger();
    // A slice ends on its clock too, so on a busy machine the run may take more than one.
    Wait::Until([this] { return window->isEnabled() && State().SoundState == SoundStates::Silent; }, 10000);

    for (const auto& alarm : {a, b, c}) {
        EXPECT_EQ(alarm->m_Status, 5);
        EXPECT_EQ(alarm->m_AckedTime, DateValue::FromDateTime(Now));
    }
    EXPECT_EQ(folder.Read("Data/Events.DAT"), Expected(before, {a, b, c}));
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 0);
    // The row that was already acknowledged stays first, and the three new rows follow in store
    // order.
    EXPECT_EQ(Keys(ui().AckedModel()),
              QStringList({acked->ListKey(), a->ListKey(), b->ListKey(), c->ListKey()}));
    EXPECT_TRUE(State().RenumberPending);
    EXPECT_EQ(State().SoundState, SoundStates::Silent);
    EXPECT_FALSE(ui().ListView_Unacked()->isHidden());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ListCommandsTest, ArchiveTakesSelectedEventsOutOfTheStore)
{
    const auto first = Stored("1", 5);
    const auto second = Stored("2", 5);
    const auto third = Stored("3", 5);
    // A row whose event has left the store unseen by the lists stays.
    StoredEvents().Unsubscribe(ui().Lists());
    LeaveStore(second);
    StoredEvents().Subscribe(ui().Lists());
    const QByteArray before = folder.Read("Data/Events.DAT");
    Select(ui().ListView_Acked(), {0, 1, 2});

    AnswerNextQuestion(true);
    ui().Item("Menu_Popup_Acked_Archive")->trigger();

    EXPECT_EQ(Keys(ui().AckedModel()), QStringList{second->ListKey()});
    // The archive emptied the store: first and third were taken, and second was already gone.
    EXPECT_TRUE(EventStore().Alarms.empty());
    // An archived event gets status -1.
    EXPECT_EQ(first->m_Status, -1);
    // Only the archived events' records are rewritten. The second event's record is left as it
    // was.
    EXPECT_EQ(folder.Read("Data/Events.DAT"), Expected(before, {first, third}));
    const QList<QByteArray> lines = folder.Read("Data/Archive.TXT").split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("5;0;")) << lines[0].toStdString();
    EXPECT_FALSE(ui().ListView_Acked()->isHidden());
}

// An archive that cannot be written must not cost the event.
TEST_F(ListCommandsTest, EventStaysWhenItsArchiveLineCannotBeWritten)
{
    const auto alarm = Stored("1", 5);
    const QByteArray before = folder.Read("Data/Events.DAT");
    // A folder at the archive file's path makes the archive write fail.
    ASSERT_TRUE(QDir().mkpath(folder.File("Data/Archive.TXT")));
    Select(ui().ListView_Acked(), {0});
    AnswerNextQuestion(true);
    ui().Commands()->Menu_Popup_Acked_Archive_Click();
    // The event keeps its status, its place in the store, its row and its stored record.
    EXPECT_EQ(alarm->m_Status, 5);
    EXPECT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 1);
    EXPECT_EQ(folder.Read("Data/Events.DAT"), before);
}

TEST_F(ListCommandsTest, CopyPutsTheSelectedRowsOnTheClipboard)
{
    Stored("11", 0);
    Stored("22", 0);
    Stored("33", 0);
    Select(ui().ListView_Unacked(), {2, 0});
    struct Case { qint32 delimiter; QString text; };
    // Delimiters 9 and 59 give tab and semicolon separated lines. Each line begins with the
    // delimiter and ends with CRLF, and rows come in list order even though row 2 was selected
    // first.
    for (const Case& c : {Case{9, "\t11\tP11\r\n\t33\tP33\r\n"}, Case{59, ";11;P11\r\n;33;P33\r\n"}}) {
        Config().AlarmCopyDelimiter = c.delimiter;
        ui().Item("Menu_Popup_Unacked_Copy")->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), c.text) << c.delimiter;
    }
    ui().ListView_Unacked()->clearSelection();
    // With no selected row, the copy leaves the clipboard with empty text.
    ui().Commands()->CopySelectedRowsToClipboard(ui().ListView_Unacked());
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

// Each list's popup items work on the row chosen in that list, not in the other.
TEST_F(ListCommandsTest, EachListsPopupItemsWorkOnItsOwnRow)
{
    const auto unacked = Stored("1", 0);
    const auto acked = Stored("2", 5);
    Select(ui().ListView_Unacked(), {0});
    Select(ui().ListView_Acked(), {0});
    Config().AlarmCopyDelimiter = 9;
    struct Case { const char* copy; const char* comments; std::shared_ptr<cAlarm> alarm; };
    for (const Case& c : {Case{"Menu_Popup_Unacked_Copy", "Menu_Popup_Unacked_Comments", unacked},
                          Case{"Menu_Popup_Acked_Copy", "Menu_Popup_Acked_Comments", acked}}) {
        QApplication::clipboard()->clear();
        ui().Item(c.copy)->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), "\t" + c.alarm->m_IdCode + "\tP" + c.alarm->m_IdCode + "\r\n")
            << c.copy;
        // CurrentListItem is cleared so the check sees only this trigger's row.
        Dispatch().CurrentListItem.clear();
        ui().Item(c.comments)->trigger();
        EXPECT_EQ(Dispatch().CurrentListItem, c.alarm->ListKey()) << c.comments;
        EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 1) << c.comments;
        DetailWindows::CloseAll();
    }
}

TEST_F(ListCommandsTest, RightClickShowsThePopupUnlessRefused)
{
    Stored("1", 5);
    // A press with button 2 lets the next click show the popup. The press with button 1 at the end
    // makes the next click show nothing.
    ui().Commands()->ListView_MouseDown(2, 0);
    Select(ui().ListView_Acked(), {0});
    // An open comment window keeps the popup hidden.
    ui().Commands()->LaunchCommentOrMap(ui().ListView_Acked());
    ASSERT_TRUE(window->CommentWindowsOpen());
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_FALSE(ui().Menu_Popup_Acked()->isVisible());

    DetailWindows::CloseAll();
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_TRUE(ui().Menu_Popup_Acked()->isVisible());
    ui().Menu_Popup_Acked()->hide();

    // As a client, the popup stays hidden until the user level is set to 1.
    State().IsNetworkClient = true;
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_FALSE(ui().Menu_Popup_Acked()->isVisible());
    State().UserLevel = 1;
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_TRUE(ui().Menu_Popup_Acked()->isVisible());
    ui().Menu_Popup_Acked()->hide();

    ui().Commands()->ListView_MouseDown(1, 0);
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_FALSE(ui().Menu_Popup_Acked()->isVisible());
}

TEST_F(ListCommandsTest, OnlyTheUnacknowledgedListSilencesTheSound)
{
    State().SoundState = SoundStates::Repeating;
    ui().Commands()->ListView_Click(ui().ListView_Acked());
    EXPECT_EQ(State().SoundState, SoundStates::Repeating);
    ui().Commands()->ListView_Click(ui().ListView_Unacked());
    EXPECT_EQ(State().SoundState, SoundStates::Silent);
}

// Enter and a double click open the one selected row's comments; a press beside the rows,
// a client without login, no translation or two selected rows open nothing.
TEST_F(ListCommandsTest, EnterAndDoubleClickOpenTheCommentsOfOneRow)
{
    const auto alarm = Stored("1", 0);
    const auto untranslated = Stored("2", 0);
    untranslated->m_TranslationFile.clear();
    QTreeView* list = ui().ListView_Unacked();

    Select(list, {0, 1});
    // With two rows selected, Enter is consumed and opens no window, but it still points the
    // dispatch at the first row's key.
    EXPECT_TRUE(ui().Commands()->ListView_KeyPress(list, ListCommands::EnterKey));
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 0);
    EXPECT_EQ(Dispatch().CurrentListItem, alarm->ListKey());

    list->clearSelection();
    Select(list, {1});
    // The untranslated row alone opens no comment window.
    ui().Commands()->ListView_KeyPress(list, ListCommands::EnterKey);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 0);

    list->clearSelection();
    Select(list, {0});
    ui().Commands()->ListView_MouseDown(1, 0);
    ui().Commands()->ListView_DblClick(list);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 0) << "the press hit no row";
    // The item click records row 0 as the last clicked row after the press that missed.
    ui().Commands()->ListView_ItemClick(list, 0);
    EXPECT_EQ(ui().Commands()->LastClicked().unacked, alarm->ListKey());
    State().IsNetworkClient = true;
    // A client without a login opens nothing. Once the flag is cleared, the same double click
    // opens one window.
    ui().Commands()->ListView_DblClick(list);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 0);
    State().IsNetworkClient = false;
    ui().Commands()->ListView_DblClick(list);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 1);
    DetailWindows::CloseAll();

    // Escape is consumed, clears the selection and forgets the last clicked row.
    EXPECT_TRUE(ui().Commands()->ListView_KeyPress(list, ListCommands::EscapeKey));
    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(ui().Commands()->LastClicked().unacked.isEmpty());
}

TEST_F(ListCommandsTest, SelectAllFollowsTheTab)
{
    Stored("1", 0);
    Stored("2", 5);
    Stored("3", 5);
    ui().SSTab()->setCurrentIndex(MainBox::AckedTab);
    ui().Item("Menu_Edit_SelectAll")->trigger();
    // Select all works on the tab shown: both acknowledged rows are selected and the
    // unacknowledged list is untouched.
    EXPECT_EQ(ui().ListView_Acked()->selectionModel()->selectedRows().size(), 2);
    EXPECT_TRUE(ui().ListView_Unacked()->selectionModel()->selectedRows().isEmpty());
}

// A second command while the first one's question waits does not run.
TEST_F(ListCommandsTest, CommandEnteredWhileAQuestionWaitsDoesNotRun)
{
    const auto selected = Stored("1", 0);
    const auto other = Stored("2", 0);
    Select(ui().ListView_Unacked(), {0});
    // While Close's question waits the window is disabled. The Acknowledge-all call made then does
    // nothing, and Yes then completes only the Close.
    QTimer::singleShot(0, [this] {
        EXPECT_FALSE(window->isEnabled());
        ui().Commands()->Menu_AckAll_Click();
        MessageBox::Current()->Command_OkYes->click();
    });
    ui().Commands()->Menu_Popup_Unacked_Close_Click();
    EXPECT_EQ(selected->m_Status, 5);
    EXPECT_EQ(other->m_Status, 0);
    EXPECT_TRUE(window->isEnabled());
}

// Keys and clicks on the real views reach the commands.
TEST_F(ListCommandsTest, InputOnTheViewsReachesTheCommands)
{
    Stored("1", 0);
    Stored("2", 5);
    // No splash on activation and no question window: a service answers No by itself.
    State().RunAsService = true;
    window->show();
    QTreeView* unacked = ui().ListView_Unacked();
    // The centre of row 0's second column is a point that lies on the row.
    const QPoint row = unacked->visualRect(unacked->model()->index(0, 1)).center();
    QTest::mouseClick(unacked->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QApplication::processEvents();
    EXPECT_EQ(ui().Commands()->LastClicked().unacked, "K1");
    // A click on a row leaves the missed flag clear.
    EXPECT_FALSE(ui().Commands()->ListClickMissedItem);
    QTest::mouseDClick(unacked->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QApplication::processEvents();
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 1);
    DetailWindows::CloseAll();

    // As a service the question answers No by itself. The row stays, but the last clicked row is
    // forgotten.
    QTest::keyClick(unacked, Qt::Key_Delete);
    EXPECT_TRUE(ui().Commands()->LastClicked().unacked.isEmpty());
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 1);

    ui().SSTab()->setCurrentIndex(MainBox::AckedTab);
    QTreeView* acked = ui().ListView_Acked();
    // A point 20 pixels below the first row is empty viewport. A right click there sets the missed
    // flag and still shows the popup.
    const QPoint below(5, acked->visualRect(acked->model()->index(0, 1)).bottom() + 20);
    QTest::mouseClick(acked->viewport(), Qt::RightButton, Qt::NoModifier, below);
    QApplication::processEvents();
    EXPECT_TRUE(ui().Commands()->ListClickMissedItem);
    EXPECT_TRUE(ui().Menu_Popup_Acked()->isVisible());
    ui().Menu_Popup_Acked()->hide();
}

// A client's acknowledgement carries its user's stamp and is stored nowhere here (the link
// sends it to the server); its rows move at once.
TEST_F(ListCommandsTest, ClientSendsTheAcknowledgementToItsServer)
{
    const auto alarm = Stored("1", 0);
    alarm->m_AlarmId = 31;
    const QByteArray before = folder.Read("Data/Events.DAT");
    FakeStationLink link;
    link.signature = "Operator";
    State().IsNetworkClient = true;
    State().UserLevel = 1;
    Select(ui().ListView_Unacked(), {0});
    AnswerNextQuestion(true);
    RecordingEventObserver observer;
    ui().Commands()->ListView_Unacked_KeyDown(ListCommands::DeleteKey, 0);
    // The observer hears one change, from status 0 to 5. The user stamp is the first three
    // characters of the link's signature.
    EXPECT_EQ(observer.told, QStringList{"Changed K1 0>5"});
    EXPECT_EQ(alarm->m_User, "Ope");
    // The client leaves Events.DAT unchanged, yet its rows move between the lists at once.
    EXPECT_EQ(folder.Read("Data/Events.DAT"), before);
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 0);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 1);
}

}  // namespace
