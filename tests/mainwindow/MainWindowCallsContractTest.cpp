// Every call of the logic into the window, made on the real main window of a started station:
// each has its effect on the window's own controls, none is left without one.
#include "MainBoxControls.h"
#include "MessageBoxAnswer.h"
#include "PdfTools.h"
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
#include "core/templates/PagePrinter.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/AlarmPicture.h"
#include "dialogs/LoginBox.h"
#include "dialogs/MapBox.h"
#include "dialogs/MessageBox.h"
#include "dialogs/StartupInfo.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/Bell.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/DebugPage.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// Acknowledged events `first` to `last`, joined in one go: more rows than the list shows at once.
void StoredAckedEvents(qint32 first, qint32 last)
{
    std::vector<std::shared_ptr<cAlarm>> events;
    for (qint32 record = first; record <= last; ++record) {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = record;
        alarm->m_Status = EventStatus::Acknowledged;
        events.push_back(alarm);
    }
    JoinStore(events);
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

// Counts the events of one type a widget gets while it lives.
class EventCount : public QObject {
public:
    EventCount(QWidget* widget, QEvent::Type type) : m_widget(widget), m_type(type) { widget->installEventFilter(this); }
    ~EventCount() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QEvent::Type m_type;
};

// Whether `change` makes the widget paint again: what was already due is laid out and painted
// first, and after the change only the window's own update requests are handed out (no timer runs).
bool Repaints(QWidget* widget, const std::function<void()>& change)
{
    QCoreApplication::processEvents();
    widget->window()->repaint();
    EventCount paints(widget, QEvent::Paint);
    change();
    QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
    return paints.count > 0;
}

// The rows of a list model that dataChanged named.
QList<int> RewrittenRows(const QSignalSpy& spy)
{
    QList<int> rows;
    for (const QList<QVariant>& signal : spy) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        const auto bottomRight = signal.at(1).value<QModelIndex>();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            rows << row;
    }
    return rows;
}

QString PdfText(const QString& pdf)
{
    return RunPdfTool("pdftotext", {"-layout", pdf, "-"});
}

class MainWindowCallsContract : public StartedWindowTest {
protected:
    void SetUp() override
    {
        // Both event lists show the number column, so renumbering has something to show.
        station.Write("Settings/Quelvar.INI", station.Read("Settings/Quelvar.INI") +
                                                  "[ListView_UnAcked]\r\nColumns=number,idcode\r\n"
                                                  "[ListView_Acked]\r\nColumns=number,idcode\r\n");
        Start();
        window->show();
    }
};

TEST_F(MainWindowCallsContract, EveryCallReachesTheRealWindow)
{
    MainWindowCalls& calls = MainWindow();
    ASSERT_EQ(&calls, static_cast<MainWindowCalls*>(window));
    Config().ViewAlarmStatusBar = true;
    Config().UnackedStatusBarFormat = "[IDCODE] [FILEPOINTER]";
    Config().DumpPrinterFormat = "Record [FILEPOINTER]";

    // The lists: emptied and hidden for a fill from the store, walked by position.
    StoredEvent(1, EventStatus::New);
    StoredEvent(2, EventStatus::ResetOrClosed);
    StoredEvent(3, EventStatus::Acknowledged);
    StoredAckedEvents(4, 200);
    ASSERT_EQ(ui().AckedModel()->rowCount(), 198);
    calls.BeginEventListFill();
    EXPECT_TRUE(ui().ListView_Unacked()->isHidden());
    EXPECT_TRUE(ui().ListView_Acked()->isHidden());
    EXPECT_EQ(ui().UnackedModel()->rowCount(), 0);
    EXPECT_EQ(ui().AckedModel()->rowCount(), 0);
    StoredEvents().Reload(EventStore().Alarms);
    // In each list the last row comes into view and the first is no longer selected.
    QTreeView* acked = ui().ListView_Acked();
    for (QTreeView* list : {ui().ListView_Unacked(), acked})
        list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    calls.ScrollEventListsToEnd();
    for (QTreeView* list : {ui().ListView_Unacked(), acked})
        EXPECT_FALSE(list->selectionModel()->isSelected(list->model()->index(0, 0))) << list->objectName().toStdString();
    EXPECT_GT(acked->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(acked->verticalScrollBar()->value(), acked->verticalScrollBar()->maximum());
    // The number column of every row is shown afresh.
    QSignalSpy renumbered(ui().UnackedModel(), &QAbstractItemModel::dataChanged);
    calls.RenumberEventLists();
    EXPECT_EQ(RewrittenRows(renumbered), QList<int>({0, 1}));
    EXPECT_EQ(ui().UnackedModel()->TextAt(1, 1), "0002");
    calls.EndEventListFill();
    EXPECT_TRUE(ui().ListView_Unacked()->isVisible());
    EXPECT_FALSE(acked->isHidden());
    EXPECT_TRUE(Repaints(ui().ListView_Unacked()->viewport(), [&] { calls.RedrawEventList(AlarmList::Unacked); }));
    ASSERT_EQ(ui().UnackedModel()->rowCount(), 2);
    EXPECT_EQ(ui().UnackedModel()->KeyAt(0), "K1");
    EXPECT_EQ(ui().UnackedModel()->KeyAt(1), "K2");
    calls.ListView_Unacked_ItemClick("K1");

    EXPECT_EQ(ui().Text_AlarmInfo()->toPlainText(), "1001 1");
    // A list printed for a period: every row within it, under the tab's caption.
    const QString unackedPdf = station.Path() + "Printouts/unacked.pdf";
    ASSERT_TRUE(PagePrinter::Shared().SelectPrinter(unackedPdf));
    calls.PrintEventList(AlarmList::Unacked, DateValue(), DateValue().AddSeconds(1));
    const QString unackedPrintout = PdfText(unackedPdf);
    EXPECT_TRUE(unackedPrintout.contains(ui().SSTab()->tabText(MainBox::UnackedTab))) << unackedPrintout.toStdString();
    EXPECT_TRUE(unackedPrintout.contains("Record 1") && unackedPrintout.contains("Record 2"))
        << unackedPrintout.toStdString();
    // The selected rows under a title, and the operator is told where they went.
    const QString ackedPdf = station.Path() + "Printouts/acked.pdf";
    ASSERT_TRUE(PagePrinter::Shared().SelectPrinter(ackedPdf));
    acked->selectionModel()->select(ui().AckedModel()->index(ui().AckedModel()->RowOfKey("K3"), 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QString printedMessage;
    AnswerNextMessageBox(&printedMessage);
    calls.PrintSelectedEventRows(AlarmList::Acked, "Acknowledged");
    EXPECT_TRUE(printedMessage.contains("acked.pdf")) << printedMessage.toStdString();
    const QString ackedPrintout = PdfText(ackedPdf);
    EXPECT_TRUE(ackedPrintout.contains("Acknowledged") && ackedPrintout.contains("Record 3"))
        << ackedPrintout.toStdString();
    EXPECT_FALSE(ackedPrintout.contains("Record 4")) << ackedPrintout.toStdString();

    // A question gets the answer given to its own box.
    QTimer::singleShot(0, [] { MessageBox::Current()->Command_OkYes->click(); });
    EXPECT_EQ(calls.ShowMessage("Go on?", MsgBox::YesNo | MsgBox::Question), MsgBox::Yes);

    // Tabs, window state, focus.
    calls.SetCurrentTab(1);
    EXPECT_EQ(calls.CurrentTab(), 1);
    EXPECT_TRUE(Repaints(acked->viewport(), [&] { calls.RedrawEventList(AlarmList::Acked); }));
    for (const bool automatic : {true, false}) {
        ui().Item("Menu_Show_TabAutomatic")->setChecked(automatic);
        EXPECT_EQ(calls.TabAutomatic(), automatic);
    }
    calls.SetWindowState(1);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(calls.WindowState(), 1);
    calls.SetWindowState(0);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(calls.WindowState(), 0);
    window->hide();
    calls.ShowAndFocus();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Wait::Until([&] { return window->isActiveWindow(); }, 5000));
    {
        // Brought forward at every new alarm: the window on screen stays there meanwhile.
        EventCount hides(window, QEvent::Hide);
        calls.SetTopMost(MainWindowCalls::Form::MainBox, true);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        calls.SetTopMost(MainWindowCalls::Form::MainBox, false);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(hides.count, 0);
    }
    // A hidden window takes the flag and stays hidden.
    window->hide();
    calls.SetTopMost(MainWindowCalls::Form::MainBox, true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->isVisible());
    calls.SetTopMost(MainWindowCalls::Form::MainBox, false);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    calls.ShowAndFocus();
    EXPECT_TRUE(window->isVisible());
    calls.SetStartupProgress(50);
    ASSERT_NE(OpenTopLevel<StartupInfo>(), nullptr);
    EXPECT_EQ(OpenTopLevel<StartupInfo>()->ProgressBar->value(), 50);
    window->CloseStartupInfo();
    // The platform's bell, listened to in its place: the offscreen platform has none to hear.
    int rings = 0;
    Bell::SetListener([&rings] { ++rings; });
    calls.Beep();
    EXPECT_EQ(rings, 1);
    Bell::SetListener({});
    // Only a repeating sound has a stop button; nothing else recalculates it.
    State().SoundState = SoundStates::Repeating;
    calls.CalcToolBar();
    EXPECT_TRUE(ui().Button("SoundStop")->isEnabled());
    State().SoundState = SoundStates::Silent;
    calls.CalcToolBar();
    EXPECT_FALSE(ui().Button("SoundStop")->isEnabled());
    Config().ToolBar = false;
    Config().ShowTabAutomatic = true;
    calls.ApplyConfigView();
    EXPECT_TRUE(ui().Toolbar()->isHidden());
    EXPECT_TRUE(calls.TabAutomatic());
    Config().ToolBar = true;
    calls.ApplyConfigView();
    EXPECT_FALSE(ui().Toolbar()->isHidden());
    // A server's title counts its connected clients.
    State().IsNetworkServer = true;
    window->SetConnectedClientCount([] { return 3; });
    calls.UpdateWindowTitle();
    EXPECT_TRUE(window->windowTitle().contains("3/8")) << window->windowTitle().toStdString();
    State().IsNetworkServer = false;
    calls.UpdateWindowTitle();
    EXPECT_FALSE(window->windowTitle().isEmpty());
    EXPECT_FALSE(window->windowTitle().contains("3/8"));
    // A user without a level may change nothing; a second level may edit.
    State().UserLevel = 0;
    calls.ApplyUserLevelRights();
    EXPECT_FALSE(ui().Item("Menu_Update")->isEnabled());
    EXPECT_FALSE(ui().Item("Menu_AckAll")->isEnabled());
    EXPECT_FALSE(ui().Toolbar()->isEnabled());
    State().UserLevel = 2;
    calls.ApplyUserLevelRights();
    EXPECT_TRUE(ui().Item("Menu_Update")->isEnabled());
    EXPECT_TRUE(ui().Item("Menu_AckAll")->isEnabled());
    EXPECT_TRUE(ui().Toolbar()->isEnabled());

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
    ASSERT_NE(OpenTopLevel<MapBox>(), nullptr);
    EXPECT_EQ(OpenTopLevel<MapBox>()->m_CompleteMapName, "Kdm\\Hall");
    calls.ShowAlarmPicture();
    calls.SetAlarmPictureCaption("Alarm!");
    calls.SetTopMost(MainWindowCalls::Form::AlarmPicture, true);
    ASSERT_NE(OpenTopLevel<AlarmPicture>(), nullptr);
    EXPECT_EQ(OpenTopLevel<AlarmPicture>()->windowTitle(), "Alarm!");
    EXPECT_TRUE(OpenTopLevel<AlarmPicture>()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    calls.Menu_File_Login_Click();
    EXPECT_NE(OpenTopLevel<LoginBox>(), nullptr);

    // A client's tree from the server, and the ID-code list of the chosen translation.
    calls.BuildTranslationTree({"Port 1", "\\Kdm"});
    EXPECT_EQ(ui().TranslationTree()->rowCount(), 1);
    EXPECT_TRUE(calls.SelectTranslationNode("Kdm", false));
    EXPECT_EQ(calls.SelectedTranslationNodeText(), "Kdm");
    TranslationViewCalls& view = TranslationView();
    ASSERT_EQ(&view, static_cast<TranslationViewCalls*>(window));
    const auto translation = TranslationData().Translations.at(0);
    ASSERT_GT(translation->m_IdCodes.Count(), 0);
    const auto idCode = translation->m_IdCodes.At(0);
    QSignalSpy rewritten(ui().IDCodeModel(), &QAbstractItemModel::dataChanged);
    view.UpdateIDCodeItem(*translation, *idCode);
    EXPECT_EQ(RewrittenRows(rewritten), QList<int>({0}));
    // The overdue alive test marks the translation's node and its port's.
    Config().ViewAliveTestStatusInTree = true;
    idCode->m_AliveTestIntervalHasExceeded = true;
    view.UpdateTranslationTreeIcons();
    const QModelIndex kdmNode = ui().TranslationTree()->FindLinkNodeText("Kdm");
    EXPECT_EQ(kdmNode.data(TranslationTreeModel::ImageRole).toInt(), TranslationTreeModel::AliveTestOverdueImage);
    EXPECT_EQ(kdmNode.parent().data(TranslationTreeModel::ImageRole).toInt(),
              TranslationTreeModel::AliveTestOverdueImage);
    // Only the chosen ID code's row shows its expiry.
    rewritten.clear();
    view.ShowAliveTestExpiredIfSelected(*translation, *idCode);
    EXPECT_TRUE(rewritten.isEmpty());
    ui().ListView_IDCodes()->setCurrentIndex(ui().ListView_IDCodes()->model()->index(0, 0));
    rewritten.clear();
    view.ShowAliveTestExpiredIfSelected(*translation, *idCode);
    EXPECT_EQ(RewrittenRows(rewritten), QList<int>({0}));
    if (!ui().Item("Menu_Show_IdCodes")->isChecked())
        ui().Item("Menu_Show_IdCodes")->trigger();
    calls.SetCurrentTab(MainBox::IdCodesTab);
    ASSERT_EQ(calls.CurrentTab(), MainBox::IdCodesTab);
    EXPECT_TRUE(Repaints(ui().ListView_IDCodes()->viewport(), [&] { view.RedrawIDCodeList(); }));
    EXPECT_GT(ui().IDCodeModel()->rowCount(), 0);
    EXPECT_EQ(calls.ClearTranslationTree(), "Port 1\\Kdm");
    EXPECT_EQ(ui().IDCodeModel()->rowCount(), 0);
    EXPECT_EQ(ui().TranslationTree()->rowCount(), 0);
    EXPECT_FALSE(calls.SelectTranslationNode("Kdm", true));
    // The reload rebuilds the tree from the station's own ports.
    calls.ReloadTranslations();
    EXPECT_GT(ui().TranslationTree()->rowCount(), 0);
    EXPECT_TRUE(SysLogEntries().contains("2;" + GetText(1048)));

    // A client's own close: nobody asked, the stop reason logged, then only the end is left.
    State().IsNetworkClient = true;
    QDir().mkpath(station.Path() + "LogFiles_Client");
    ASSERT_FALSE(State().QuitRequested);
    ASSERT_FALSE(State().ClosingByProgram);
    calls.CloseStation();
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_FALSE(window->isVisible());
    // A client keeps its log apart from the server's.
    const QStringList log = SysLogEntries();
    const qsizetype stopped = log.indexOf("2;" + GetText(1019));
    ASSERT_GE(stopped, 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.value(stopped + 1), "0;" + QString(60, u'-'));
    calls.EndProgram();
    EXPECT_FALSE(State().ClosingByProgram);
}

// The program's own close after a failed start: the window goes and the timers stop, nobody
// is asked, and neither the stop reason nor the view is written.
TEST_F(MainWindowCallsContract, TheProgramsOwnCloseAsksAndWritesNothing)
{
    const QByteArray settings = station.Read("Settings/Quelvar.INI");
    ASSERT_TRUE(ui().Timer_Open()->isActive());
    MainWindow().EndProgram();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(ui().Timer_Open()->isActive());
    EXPECT_EQ(MessageBox::Current(), nullptr);
    EXPECT_TRUE(State().ClosingByProgram);
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_FALSE(SysLogEntries().contains("2;" + GetText(1019)));
    EXPECT_EQ(station.Read("Settings/Quelvar.INI"), settings);
}

// The automatic acknowledgement takes the stored resets whose time is up: each is acknowledged
// and its row moves to the other list of the real window; the new alarm stays.
TEST_F(MainWindowCallsContract, AutomaticAcknowledgementMovesTheRealRows)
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
    ASSERT_EQ(MainBoxControls(*window).UnackedModel()->rowCount(), 1);
    EXPECT_EQ(MainBoxControls(*window).UnackedModel()->KeyAt(0), "K1");
    EXPECT_EQ(MainBoxControls(*window).AckedModel()->RowOfKey("K2"), 0);
}

}  // namespace
