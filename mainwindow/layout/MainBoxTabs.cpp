/*
 * Keeps the main window's tabs, per-tab lists, menu items and debug controls in step with the
 * current tab and the Show menu items, and sizes the window's parts when it changes size. The
 * constructor routes tab changes to SSTab_Click, the Show items' toggles to CalcVisibility, and
 * the tab bar's presses and double-clicks through the event filter. SSTab_Click runs Form_Resize,
 * then CalcVisibility, then repaints and recalculates the toolbar. Form_Resize measures the window
 * in twips through LayoutInput, lets MainBoxGeometry::Compute place the parts, and turns its twip
 * results back into pixels. The shift state stored by each press decides whether a following
 * double-click on the Debug tab toggles the send console.
 */
#include "mainwindow/layout/MainBoxTabs.h"

#include "mainwindow/commands/DebugConsole.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/menus/WindowMenus.h"

#include "core/calls/MainWindowCalls.h"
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
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <cmath>

namespace {
// With the 1 Shift, 2 Ctrl, 4 Alt numbering, only a press with Ctrl alone gives exactly 2; Ctrl
// with Shift gives 3 and does not match.
constexpr int CtrlAlone = 2;

// The Show items of the tabs from the system log on, in tab order.
std::array<QAction*, 4> ShowItems(const WindowMenus& m)
{
    // The order must follow the tabs from SysLogTab to TypesTab, because CalcVisibility reads this
    // array at index tab - SysLogTab.
    return {m.Menu_Show_SysLog, m.Menu_Show_Debug, m.Menu_Show_IdCodes, m.Menu_Show_Types};
}

// Divides and rounds to the nearest pixel and never goes below 0; for example, 1500 twips at 15
// twips per pixel give 100 pixels, and -30 twips give 0.
int Pixels(double twips, double twipsPerPixel)
{
    return std::max(0, int(std::lround(twips / twipsPerPixel)));
}
}  // namespace

MainBoxTabs::MainBoxTabs(QMainWindow& window, const Views& views, DebugConsole& console, MainWindowCalls& calls)
    : QObject(&window), m_window(window), m_views(views), m_console(console), m_calls(calls)
{
    // The filter only watches presses and double-clicks on the tab bar, and it passes every event
    // on.
    views.tabs->tabBar()->installEventFilter(this);
    connect(views.tabs, &QTabWidget::currentChanged, this, &MainBoxTabs::SSTab_Click);
    for (QAction* item : ShowItems(views.menus))
        connect(item, &QAction::toggled, this, &MainBoxTabs::CalcVisibility);
}

// The two alarm tabs are always shown, and each later tab follows its Show item. If the current
// tab is now hidden, the window falls back to the unacknowledged tab before anything below reads
// currentIndex.
void MainBoxTabs::CalcVisibility()
{
    const Views& w = m_views;
    w.tabs->setTabVisible(WindowTabs::UnackedTab, true);
    w.tabs->setTabVisible(WindowTabs::AckedTab, true);
    const WindowMenus& m = w.menus;
    const std::array<QAction*, 4> shows = ShowItems(m);
    for (int tab = WindowTabs::SysLogTab; tab < WindowTabs::TabCount; ++tab)
        w.tabs->setTabVisible(tab, shows[size_t(tab - WindowTabs::SysLogTab)]->isChecked());
    DebugView().SetActive(m.Menu_Show_Debug->isChecked());
    // setCurrentIndex emits currentChanged when the index changes, so SSTab_Click runs and calls
    // this method again for the new tab.
    if (!w.tabs->isTabVisible(w.tabs->currentIndex()))
        w.tabs->setCurrentIndex(WindowTabs::UnackedTab);

    // These items are shown on every call, whatever the tab.
    for (QAction* item : {m.Menu_Show_TabAutomatic, m.Menu_Show_TabAutomatic_Del, m.Menu_ShowLast, m.Menu_AckAll,
                          m.Menu_Del11, m.Menu_File_Print, m.Menu_Edit_SelectAll, m.Menu_Del9, m.Menu_Edit_PrinterFont,
                          m.Menu_Del5})
        item->setVisible(true);

    const int tab = w.tabs->currentIndex();
    w.lists.unacked->setVisible(tab == WindowTabs::UnackedTab);
    w.lists.acked->setVisible(tab == WindowTabs::AckedTab);
    w.lists.sysLog->setVisible(tab == WindowTabs::SysLogTab);
    w.lists.debugList->setVisible(tab == WindowTabs::DebugTab);
    // The one tree is moved onto the current code tab's page before it is shown.
    const bool codesTab = tab == WindowTabs::IdCodesTab || tab == WindowTabs::TypesTab;
    if (codesTab)
        PlaceTree(tab);
    w.lists.tree->setVisible(codesTab);
    w.lists.idCodes->setVisible(tab == WindowTabs::IdCodesTab);
    w.lists.types->setVisible(tab == WindowTabs::TypesTab);
    const bool alarmTab = tab == WindowTabs::UnackedTab || tab == WindowTabs::AckedTab;
    w.alarmInfo->setVisible(alarmTab && Config().ViewAlarmStatusBar);

    if (codesTab)
        w.lists.tree->setFocus();
    // The status box follows the current row of the alarm list being shown, and it is cleared when
    // that list has no current row.
    if (alarmTab) {
        QTreeView* list = tab == WindowTabs::UnackedTab ? w.lists.unacked : w.lists.acked;
        const QModelIndex current = list->selectionModel()->currentIndex();
        if (!current.isValid())
            w.alarmInfo->clear();
        else
            w.listLayout.ShowSelectedEventInfo(list, current.row());
    }

    // isHidden reads the flag set just above; isVisible would also be false while the whole window
    // is hidden or minimised.
    const bool debugList = !w.lists.debugList->isHidden();
    const bool console = m_console.SendConsoleShown();
    w.debugClear->setVisible(debugList);
    w.debugSave->setVisible(debugList);
    w.debugPorts->setVisible(console);
    w.debugMessage->setVisible(console);
    // A source box with no text stays hidden even on the debug tab.
    for (QCheckBox* box : w.debugSources)
        box->setVisible(!box->text().isEmpty() && debugList);
    w.debugSend->setVisible(console);
    w.debugIgnoreResponse->setVisible(console);
}

// Moving the tree reparents it into the page's layout at index 0, which is its leftmost place. If
// the tree is already on that page, or the page has no box layout, the tree stays where it is.
void MainBoxTabs::PlaceTree(int tab)
{
    // One tree serves both code tabs; it stands left of the tab's list.
    QWidget* page = m_views.pages[size_t(tab)];
    if (m_views.lists.tree->parentWidget() == page)
        return;
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->insertWidget(0, m_views.lists.tree);
}

// Widths are scaled by the horizontal twips-per-pixel factor and heights by the vertical one. For
// example, a 600-pixel-high window with a 22-pixel menu bar at 15 twips per pixel gives a client
// height of 8670.
MainBoxGeometry::Input MainBoxTabs::LayoutInput() const
{
    const QMainWindow& w = m_window;
    const Views& v = m_views;
    const double k = FormPositions::TwipsPerPixel(w);
    const double ky = FormPositions::TwipsPerPixelY(w);
    MainBoxGeometry::Input in;
    in.clientWidth = w.width() * k;
    in.clientHeight = (w.height() - (w.menuBar()->isHidden() ? 0 : w.menuBar()->height())) * ky;
    in.currentTab = v.tabs->currentIndex();
    in.viewAlarmStatusBar = Config().ViewAlarmStatusBar;
    in.toolbarVisible = !v.toolbar->isHidden();
    in.toolbarHeight = v.toolbar->sizeHint().height() * ky;
    in.unackedStatusBarHeight = Config().UnackedStatusBarHeight;
    in.ackedStatusBarHeight = Config().AckedStatusBarHeight;
    in.tabStripHeight = v.tabs->tabBar()->sizeHint().height() * ky;
    in.debugPortCount = State().DebugSourceNameWidth;
    in.widthOfE = QFontMetrics(w.font()).horizontalAdvance(u'e') * k;
    // Public only through the view's base.
    const QAbstractItemView* tree = v.lists.tree;
    // The tree's width is its widest first-column entry plus a frame on each side and a vertical
    // scroll bar, so its entries fit even when the scroll bar appears.
    in.treeContentWidth = (tree->sizeHintForColumn(0) + 2 * v.lists.tree->frameWidth() +
                           tree->verticalScrollBar()->sizeHint().width()) * k;
    in.runAsService = State().RunAsService;
    in.minimised = w.isMinimized();
    // Without a tray icon a hidden window could not be reached again.
    in.showInTaskBar = Config().ShowInTaskBar || !v.trayArea->isVisible();
    return in;
}

// Form_Resize hides the window when Compute asks for that, and it does nothing more unless the
// action is Place.
void MainBoxTabs::Form_Resize()
{
    QMainWindow& w = m_window;
    const Views& v = m_views;
    const MainBoxGeometry geometry = MainBoxGeometry::Compute(LayoutInput());
    if (geometry.action == MainBoxGeometry::Action::HideWindow)
        w.hide();
    if (geometry.action != MainBoxGeometry::Action::Place)
        return;
    const double k = FormPositions::TwipsPerPixel(w);
    if (geometry.statusTextShown)
        v.alarmInfo->setFixedHeight(std::max(1, Pixels(std::round(geometry.statusText.height), k)));
    v.lists.tree->setFixedWidth(Pixels(geometry.tree.width, k));
    // This loop expects geometry.sourceBoxes to hold an entry for every debug source box.
    for (qsizetype i = 0; i < v.debugSources.size(); ++i)
        v.debugSources[i]->setFixedWidth(Pixels(geometry.sourceBoxes[size_t(i)].width, k));
    for (QTreeView* list : {v.lists.unacked, v.lists.acked})
        MainBoxLists::RaiseColumnWidths(list, MainBoxGeometry::MinAlarmColumnWidth, 1);
}

// Form_Resize comes first because Compute reads the current tab, and CalcVisibility then shows the
// parts that were just sized. The alarm tabs also get their minimum column widths and the keyboard
// focus, and the toolbar is recalculated for the new tab last.
void MainBoxTabs::SSTab_Click(int /*previousTab*/)
{
    const Views& w = m_views;
    Form_Resize();
    CalcVisibility();
    m_window.repaint();
    const int tab = w.tabs->currentIndex();
    if (tab == WindowTabs::UnackedTab || tab == WindowTabs::AckedTab) {
        QTreeView* list = tab == WindowTabs::UnackedTab ? w.lists.unacked : w.lists.acked;
        w.listLayout.EnforceMinColumnWidth(list);
        list->setFocus();
    }
    m_calls.CalcToolBar();
}

void MainBoxTabs::SSTab_DblClick()
{
    // A double-click arrives after the press of the same click pair, so m_lastTabShift holds that
    // press's modifiers.
    if (m_views.tabs->currentIndex() != WindowTabs::DebugTab || m_lastTabShift != CtrlAlone)
        return;
    m_console.ToggleSendConsole();
    CalcVisibility();
}

void MainBoxTabs::SSTab_MouseDown(qint16 shift)
{
    m_lastTabShift = shift;
}

// The tab bar outlives the window's own members while the window is destroyed, so only its
// mouse events may reach the window.
bool MainBoxTabs::eventFilter(QObject* watched, QEvent* event)
{
    // Any other event goes straight to the base class.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    if (watched == m_views.tabs->tabBar()) {
        if (type == QEvent::MouseButtonPress)
            SSTab_MouseDown(MouseDownFilter::ShiftNumber(static_cast<QMouseEvent*>(event)->modifiers()));
        else
            SSTab_DblClick();
    }
    // The filter never consumes an event; the base returns false, so the tab bar still switches
    // tabs on the same click.
    return QObject::eventFilter(watched, event);
}
