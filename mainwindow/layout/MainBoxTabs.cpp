#include "mainwindow/layout/MainBoxTabs.h"

#include "mainwindow/commands/DebugConsole.h"
#include "mainwindow/layout/FormPositions.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/lists/MouseDownFilter.h"

#include "core/log/DebugViewModel.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <cmath>

namespace {
constexpr int CtrlAlone = 2;

int Pixels(double twips, double twipsPerPixel)
{
    return std::max(0, int(std::lround(twips / twipsPerPixel)));
}
}  // namespace

MainBoxTabs::MainBoxTabs(MainBox& window, DebugConsole& console) : QObject(&window), m_window(window), m_console(console)
{
    window.SSTab->tabBar()->installEventFilter(this);
    connect(window.SSTab, &QTabWidget::currentChanged, this, &MainBoxTabs::SSTab_Click);
}

void MainBoxTabs::CalcVisibility()
{
    MainBox& w = m_window;
    const std::array<const char*, 4> shows = {"Menu_Show_SysLog", "Menu_Show_Debug", "Menu_Show_IdCodes",
                                              "Menu_Show_Types"};
    w.SSTab->setTabVisible(MainBox::UnackedTab, true);
    w.SSTab->setTabVisible(MainBox::AckedTab, true);
    for (int tab = MainBox::SysLogTab; tab < MainBox::TabCount; ++tab)
        w.SSTab->setTabVisible(tab, w.Action(shows[size_t(tab - MainBox::SysLogTab)])->isChecked());
    DebugView().SetActive(w.Action("Menu_Show_Debug")->isChecked());
    if (!w.SSTab->isTabVisible(w.SSTab->currentIndex()))
        w.SSTab->setCurrentIndex(MainBox::UnackedTab);

    for (const char* name : {"Menu_Show_TabAutomatic", "Menu_Show_TabAutomatic_Del", "Menu_ShowLast", "Menu_AckAll",
                             "Menu_Del11", "Menu_File_Print", "Menu_Edit_SelectAll", "Menu_Del9",
                             "Menu_Edit_PrinterFont", "Menu_Del5"}) {
        if (QAction* item = w.Action(name))
            item->setVisible(true);
    }

    const int tab = w.SSTab->currentIndex();
    w.ListView_Unacked->setVisible(tab == MainBox::UnackedTab);
    w.ListView_Acked->setVisible(tab == MainBox::AckedTab);
    w.ListView_SysLog->setVisible(tab == MainBox::SysLogTab);
    w.List_Debug->setVisible(tab == MainBox::DebugTab);
    const bool codesTab = tab == MainBox::IdCodesTab || tab == MainBox::TypesTab;
    if (codesTab)
        PlaceTree(tab);
    w.TreeView_Translations->setVisible(codesTab);
    w.ListView_IDCodes->setVisible(tab == MainBox::IdCodesTab);
    w.ListView_Types->setVisible(tab == MainBox::TypesTab);
    const bool alarmTab = tab == MainBox::UnackedTab || tab == MainBox::AckedTab;
    w.Text_AlarmInfo->setVisible(alarmTab && Config().ViewAlarmStatusBar);

    if (codesTab)
        w.TreeView_Translations->setFocus();
    if (alarmTab) {
        QTreeView* list = tab == MainBox::UnackedTab ? w.ListView_Unacked : w.ListView_Acked;
        const QModelIndex current = list->selectionModel()->currentIndex();
        if (!current.isValid())
            w.Text_AlarmInfo->clear();
        else
            w.Lists->ShowSelectedEventInfo(list, current.row());
    }

    const bool debugList = !w.List_Debug->isHidden();
    const bool console = m_console.SendConsoleShown();
    w.Command_Debug_Clear->setVisible(debugList);
    w.Command_Debug_Save->setVisible(debugList);
    w.Combo_Debug_Ports->setVisible(console);
    w.Combo_Debug_Message->setVisible(console);
    for (QCheckBox* box : w.Check_Debug_Port)
        box->setVisible(!box->text().isEmpty() && debugList);
    w.Command_Debug_Send->setVisible(console);
    w.Check_Debug_IgnoreResponse->setVisible(console);
}

void MainBoxTabs::PlaceTree(int tab)
{
    // One tree serves both code tabs; it stands left of the tab's list.
    QWidget* page = m_window.TabPages[size_t(tab)];
    if (m_window.TreeView_Translations->parentWidget() == page)
        return;
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->insertWidget(0, m_window.TreeView_Translations);
}

MainBoxGeometry::Input MainBoxTabs::LayoutInput() const
{
    const MainBox& w = m_window;
    const double k = FormPositions::TwipsPerPixel(w);
    const double ky = FormPositions::TwipsPerPixelY(w);
    MainBoxGeometry::Input in;
    in.clientWidth = w.width() * k;
    in.clientHeight = (w.height() - (w.menuBar()->isHidden() ? 0 : w.menuBar()->height())) * ky;
    in.currentTab = w.SSTab->currentIndex();
    in.viewAlarmStatusBar = Config().ViewAlarmStatusBar;
    in.toolbarVisible = !w.Toolbar->isHidden();
    in.toolbarHeight = w.Toolbar->sizeHint().height() * ky;
    in.unackedStatusBarHeight = Config().UnackedStatusBarHeight;
    in.ackedStatusBarHeight = Config().AckedStatusBarHeight;
    in.tabStripHeight = w.SSTab->tabBar()->sizeHint().height() * ky;
    in.debugPortCount = State().DebugSourceNameWidth;
    in.widthOfE = QFontMetrics(w.font()).horizontalAdvance(u'e') * k;
    in.runAsService = State().RunAsService;
    in.minimised = w.isMinimized();
    // Without a tray icon a hidden window could not be reached again.
    in.showInTaskBar = Config().ShowInTaskBar || !w.TrayArea || !w.TrayArea->isVisible();
    return in;
}

void MainBoxTabs::Form_Resize()
{
    MainBox& w = m_window;
    const MainBoxGeometry geometry = MainBoxGeometry::Compute(LayoutInput());
    if (geometry.action == MainBoxGeometry::Action::HideWindow)
        w.hide();
    if (geometry.action != MainBoxGeometry::Action::Place)
        return;
    const double k = FormPositions::TwipsPerPixel(w);
    if (geometry.statusTextShown)
        w.Text_AlarmInfo->setFixedHeight(std::max(1, Pixels(std::round(geometry.statusText.height), k)));
    w.TreeView_Translations->setFixedWidth(Pixels(geometry.tree.width, k));
    for (size_t i = 0; i < w.Check_Debug_Port.size(); ++i)
        w.Check_Debug_Port[i]->setFixedWidth(Pixels(geometry.sourceBoxes[i].width, k));
    for (QTreeView* list : {w.ListView_Unacked, w.ListView_Acked})
        MainBoxLists::RaiseColumnWidths(list, MainBoxGeometry::MinAlarmColumnWidth, 1);
}

void MainBoxTabs::SSTab_Click(int /*previousTab*/)
{
    MainBox& w = m_window;
    Form_Resize();
    CalcVisibility();
    w.repaint();
    const int tab = w.SSTab->currentIndex();
    if (tab == MainBox::UnackedTab || tab == MainBox::AckedTab) {
        QTreeView* list = tab == MainBox::UnackedTab ? w.ListView_Unacked : w.ListView_Acked;
        w.Lists->EnforceMinColumnWidth(list);
        list->setFocus();
    }
    w.CalcToolBar();
}

void MainBoxTabs::SSTab_DblClick()
{
    if (m_window.SSTab->currentIndex() != MainBox::DebugTab || LastTabShift != CtrlAlone)
        return;
    m_console.ToggleSendConsole();
    CalcVisibility();
}

void MainBoxTabs::SSTab_MouseDown(qint16 shift)
{
    LastTabShift = shift;
}

// The tab bar outlives the window's own members while the window is destroyed, so only its
// mouse events may reach the window.
bool MainBoxTabs::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    if (watched == m_window.SSTab->tabBar()) {
        if (type == QEvent::MouseButtonPress)
            SSTab_MouseDown(MouseDownFilter::ShiftNumber(static_cast<QMouseEvent*>(event)->modifiers()));
        else
            SSTab_DblClick();
    }
    return QObject::eventFilter(watched, event);
}
