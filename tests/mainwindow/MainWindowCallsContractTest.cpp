// Every call of the logic into the window, made on the real main window of a started station:
// each has its effect on the window's own controls, none is left without one.
#include "MainBoxControls.h"
#include "StartedWindowTest.h"

#include "SysLogLines.h"
#include "StoreFill.h"

#include "app/AutoAckResetEvents.h"
#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventStatus.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/AlarmPicture.h"
#include "dialogs/LoginBox.h"
#include "dialogs/MessageBox.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/DebugPage.h"
#include "platform/Clock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<cAlarm> StoredEvent(qint32 record, qint16 status)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_FilePointer = record;
    alarm->m_Status = status;
    alarm->m_AlarmCode = "10010312";
    alarm->m_TranslationFile = "Kdm";
    alarm->m_IdCode = "1001";
    JoinStore(alarm);
    return alarm;
}

template <class Widget>
Widget* OpenTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Widget*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

class MainWindowCallsContract : public StartedWindowTest {
protected:
    void SetUp() override
    {
        Start();
        window->show();
    }
};

TEST_F(MainWindowCallsContract, EveryCallReachesTheRealWindow)
{
    MainWindowCalls& calls = MainWindow();
    ASSERT_EQ(&calls, static_cast<MainWindowCalls*>(window));

    // The lists: filled from the store, walked by position.
    calls.BeginEventListFill();
    StoredEvent(1, EventStatus::New);
    StoredEvent(2, EventStatus::ResetOrClosed);
    StoredEvent(3, EventStatus::Acknowledged);
    StoredEvents().Reload(EventStore().Alarms);
    calls.ScrollEventListsToEnd();
    calls.RenumberEventLists();
    calls.EndEventListFill();
    calls.RedrawEventList(AlarmList::Unacked);
    calls.RedrawEventList(AlarmList::Acked);
    ASSERT_EQ(calls.UnackedRowCount(), 2);
    EXPECT_EQ(calls.UnackedRowKey(0), "K1");
    EXPECT_EQ(calls.UnackedRowKey(1), "K2");
    calls.ListView_Unacked_ItemClick("K1");
    calls.PrintEventList(AlarmList::Unacked, DateValue(), DateValue().AddSeconds(1));
    calls.PrintSelectedEventRows(AlarmList::Acked, "Acknowledged");

    // A question gets the answer given to its own box.
    QTimer::singleShot(0, [] { MessageBox::Current()->Command_OkYes->click(); });
    EXPECT_EQ(calls.ShowMessage("Go on?", MsgBox::YesNo | MsgBox::Question), MsgBox::Yes);

    // Tabs, window state, focus.
    calls.SetCurrentTab(1);
    EXPECT_EQ(calls.CurrentTab(), 1);
    for (const bool automatic : {true, false}) {
        ui().Item("Menu_Show_TabAutomatic")->setChecked(automatic);
        EXPECT_EQ(calls.TabAutomatic(), automatic);
    }
    calls.SetWindowState(0);
    EXPECT_EQ(calls.WindowState(), 0);
    calls.ShowAndFocus();
    EXPECT_TRUE(window->isVisible());
    calls.SetTopMost(MainWindowCalls::Form::MainBox, true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    calls.SetTopMost(MainWindowCalls::Form::MainBox, false);
    calls.SetStartupProgress(50);
    calls.Beep();
    calls.CalcToolBar();
    calls.ApplyConfigView();
    calls.UpdateWindowTitle();
    EXPECT_FALSE(window->windowTitle().isEmpty());
    calls.ApplyUserLevelRights();

    // The debug console as the ports read it.
    window->Debug().AddPortItem("1/Kdm/Receiver");
    ui().Combo_Debug_Ports()->setCurrentIndex(ui().Combo_Debug_Ports()->count() - 1);
    EXPECT_EQ(calls.DebugPortText(), "1/Kdm/Receiver");
    ui().Combo_Debug_Message()->setEditText("ATZ");
    EXPECT_EQ(calls.DebugMessageText(), "ATZ");
    EXPECT_FALSE(calls.DebugIgnoreResponse());

    // Detail windows of the current event.
    DispatchState& current = Dispatch();
    current.CurrentTranslationFile = "Kdm";
    current.CurrentCommentKey = "Kdm\\1001";
    current.CurrentMapName = "Hall";
    EXPECT_FALSE(calls.CommentWindowsOpen());
    calls.ShowCommentBox(true);
    EXPECT_TRUE(calls.CommentWindowsOpen());
    calls.ShowMapBox();
    calls.ShowAlarmPicture();
    calls.SetAlarmPictureCaption("Alarm!");
    calls.SetTopMost(MainWindowCalls::Form::AlarmPicture, true);
    ASSERT_NE(OpenTopLevel<AlarmPicture>(), nullptr);
    EXPECT_EQ(OpenTopLevel<AlarmPicture>()->windowTitle(), "Alarm!");
    calls.Menu_File_Login_Click();
    EXPECT_NE(OpenTopLevel<LoginBox>(), nullptr);

    // A client's tree from the server, and the ID-code list of the chosen translation.
    calls.BuildTranslationTree({"Port 1", "\\Kdm"});
    EXPECT_TRUE(calls.SelectTranslationNode("Kdm", false));
    EXPECT_EQ(calls.SelectedTranslationNodeText(), "Kdm");
    TranslationViewCalls& view = TranslationView();
    ASSERT_EQ(&view, static_cast<TranslationViewCalls*>(window));
    const auto translation = TranslationData().Translations.at(0);
    ASSERT_GT(translation->m_IdCodes.Count(), 0);
    const auto idCode = translation->m_IdCodes.At(0);
    view.UpdateIDCodeItem(*translation, *idCode);
    view.UpdateTranslationTreeIcons();
    view.ShowAliveTestExpiredIfSelected(*translation, *idCode);
    view.RedrawIDCodeList();
    EXPECT_GT(ui().IDCodeModel()->rowCount(), 0);
    EXPECT_EQ(calls.ClearTranslationTree(), "Port 1\\Kdm");
    EXPECT_EQ(ui().IDCodeModel()->rowCount(), 0);
    EXPECT_FALSE(calls.SelectTranslationNode("Kdm", true));
    calls.ReloadTranslations();

    // A client's own close: nobody asked, the stop reason logged, then only the end is left.
    State().IsNetworkClient = true;
    QDir().mkpath(station.Path() + "LogFiles_Client");
    ASSERT_FALSE(State().QuitRequested);
    ASSERT_FALSE(State().ClosingByProgram);
    calls.CloseStation();
    EXPECT_TRUE(State().QuitRequested);
    // A client keeps its log apart from the server's.
    const QStringList log = SysLogEntries();
    const qsizetype stopped = log.indexOf("2;" + GetText(1019));
    ASSERT_GE(stopped, 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.value(stopped + 1), "0;" + QString(60, u'-'));
    calls.EndProgram();
    EXPECT_FALSE(State().ClosingByProgram);
}

// The automatic acknowledgement walks the window's own rows: the reset whose time is up is
// acknowledged and moves to the other list; the new alarm stays.
TEST_F(MainWindowCallsContract, AutomaticAcknowledgementWalksTheRealRows)
{
    Config().AutoAckResetEvents = 2;
    Config().AutoAckResetEventsTimeout = 1;
    const auto fresh = StoredEvent(1, EventStatus::New);
    const auto reset = StoredEvent(2, EventStatus::ResetOrClosed);
    reset->m_AckedTime = Clock::Now().AddSeconds(-120);
    StoredEvents().Reload(EventStore().Alarms);

    AutoAckResetEvents();

    EXPECT_EQ(reset->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(fresh->m_Status, EventStatus::New);
    ASSERT_EQ(MainWindow().UnackedRowCount(), 1);
    EXPECT_EQ(MainWindow().UnackedRowKey(0), "K1");
    EXPECT_EQ(MainBoxControls(*window).AckedModel()->RowOfKey("K2"), 0);
}

}  // namespace
