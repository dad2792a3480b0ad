/*
 * Keeps the toolbar in step with the window. Snapshot gathers the tab, the lists, the tree, the
 * sound state and the menu checks into a ToolBarState::Snapshot, and CalcToolBar applies
 * ToolBarState::Calc's result to the buttons. A button click arrives in Toolbar_ButtonClick as the
 * button's object name; most keys trigger the matching menu item, and every key then causes a
 * recalculation. The map button and its menu go through MainBoxMenus::Menu_Show_Maps_Click, which
 * needs the button menu to list the same captions in the same order as the maps menu. The service
 * button's arrow is rerouted to the window's service popup.
 */
#include "mainwindow/menus/MainBoxToolbar.h"

#include "mainwindow/commands/IDCodeChoice.h"
#include "mainwindow/WindowTabs.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/menus/ToolbarButtons.h"
#include "mainwindow/menus/WindowMenus.h"
#include "mainwindow/lists/WindowChoices.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/StationState.h"
#include "intake/translations/cTranslate.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

MainBoxToolbar::MainBoxToolbar(const Views& views, MainWindowCalls& calls, QObject* parent)
    : QObject(parent), m_views(views), m_calls(calls)
{
    const ToolbarButtons& b = views.buttons;
    // A button's key is its object name.
    for (QAction* button : {b.CloseAll, b.CloseAlarm, b.SoundStop, b.ShowLast, b.PrintSelected, b.Update, b.ShowMap,
                            b.ShowComments, b.EditIDCodes, b.EditTypes, b.SetService})
        connect(button, &QAction::triggered, this, [this, key = button->objectName()] { Toolbar_ButtonClick(key); });
    QMenu* maps = b.ShowMap->menu();
    // The entry's position plus 1 gives the 1-based index Toolbar_ButtonMenuClick expects. An
    // entry not found gives 0, which becomes -1 and is ignored by Menu_Show_Maps_Click.
    connect(maps, &QMenu::triggered, this,
            [this, maps](QAction* entry) { Toolbar_ButtonMenuClick("ShowMap", int(maps->actions().indexOf(entry)) + 1); });
    // The arrow only asks; the service menu opens where the rights allow it.
    QMenu* dropDown = b.SetService->menu();
    // A zero-delay timer runs the hide after the menu has begun to show, then opens the service
    // popup instead if the rights allow it.
    connect(dropDown, &QMenu::aboutToShow, this, [this, dropDown] {
        QTimer::singleShot(0, this, [this, dropDown] {
            dropDown->hide();
            Toolbar_ButtonDropDown("SetService");
        });
    });
}

ToolBarState::Snapshot MainBoxToolbar::Snapshot() const
{
    ToolBarState::Snapshot state;
    state.tab = m_views.tabs->currentIndex();
    // Counts only the model's top-level rows.
    state.unackedRows = m_views.unacked->model()->rowCount();
    state.unackedHasCurrent = m_views.unacked->currentIndex().isValid();
    state.ackedHasCurrent = m_views.acked->currentIndex().isValid();
    state.idCodeHasCurrent = m_views.idCodes->currentIndex().isValid();
    state.lastSelectedUnacked = !m_views.lastClicked.unacked.isEmpty();
    state.lastSelectedAcked = !m_views.lastClicked.acked.isEmpty();
    const QModelIndex node = m_views.tree->currentIndex();
    // Only a node without children counts as a selected translation; a folder node leaves the edit
    // buttons off.
    state.translationNodeSelected = node.isValid() && !m_views.tree->model()->hasChildren(node);
    state.soundState = State().SoundState;
    state.tabAutomaticChecked = m_views.menus.Menu_Show_TabAutomatic->isChecked();
    state.showLastChecked = m_views.menus.Menu_ShowLast->isChecked();
    return state;
}

void MainBoxToolbar::CalcToolBar()
{
    const ToolBarState::Buttons buttons = ToolBarState::Calc(Snapshot());
    const ToolbarButtons& b = m_views.buttons;
    b.CloseAll->setEnabled(buttons.closeAll);
    b.CloseAlarm->setEnabled(buttons.closeAlarm);
    b.SoundStop->setEnabled(buttons.soundStop);
    QAction* showLast = b.ShowLast;
    showLast->setChecked(buttons.showLastPressed);
    // The icon is replaced only when the image number changes. An unset "Image" property reads as
    // 0.
    if (showLast->property("Image").toInt() != buttons.showLastImage) {
        showLast->setProperty("Image", buttons.showLastImage);
        showLast->setIcon(b.bar->style()->standardIcon(
            buttons.showLastPressed ? QStyle::SP_MediaSeekForward : QStyle::SP_ArrowDown));
    }
    b.PrintSelected->setEnabled(buttons.printSelected);
    b.ShowComments->setEnabled(buttons.showComments);
    b.EditIDCodes->setEnabled(buttons.editIDCodes);
    b.EditTypes->setEnabled(buttons.editTypes);
    b.SetService->setEnabled(buttons.setService);
}

void MainBoxToolbar::Toolbar_ButtonClick(const QString& key)
{
    const int tab = m_views.tabs->currentIndex();
    const WindowMenus& m = m_views.menus;
    if (key == u"CloseAll") {
        m.Menu_AckAll->trigger();
    } else if (key == u"CloseAlarm") {
        m.Menu_Popup_Unacked_Close->trigger();
    } else if (key == u"SoundStop") {
        State().SoundState = SoundStates::Silent;
    } else if (key == u"ShowLast") {
        // The button's check has already toggled. setChecked on the menu items does not emit
        // triggered, so the choice is also stored here directly.
        const bool pressed = m_views.buttons.ShowLast->isChecked();
        m.Menu_ShowLast->setChecked(pressed);
        m.Menu_Show_TabAutomatic->setChecked(pressed);
        m_views.choices.SetShowLastAlarm(pressed);
    } else if (key == u"PrintSelected") {
        if (tab == WindowTabs::UnackedTab || tab == WindowTabs::AckedTab)
            m_calls.PrintSelectedEventRows(tab == WindowTabs::AckedTab ? AlarmList::Acked : AlarmList::Unacked,
                                           m_views.tabs->tabText(tab));
    } else if (key == u"ShowComments") {
        if (tab == WindowTabs::UnackedTab)
            m.Menu_Popup_Unacked_Comments->trigger();
        else if (tab == WindowTabs::AckedTab)
            m.Menu_Popup_Acked_Comments->trigger();
        else if (tab == WindowTabs::IdCodesTab)
            m.Menu_Popup_IDCode_Comments->trigger();
    } else if (key == u"EditIDCodes" || key == u"EditTypes") {
        m.Menu_Popup_Translation_Edit->trigger();
    } else if (key == u"Update") {
        m.Menu_Update->trigger();
    } else if (key == u"ShowMap") {
        ShowMap();
    }
    // Recalculated after every key, including keys that match no branch.
    CalcToolBar();
}

QString MainBoxToolbar::ShowMapTarget() const
{
    const int tab = m_views.tabs->currentIndex();
    // On the ID-codes tab the chosen ID code gives the target. On the alarm tabs the target comes
    // from the alarm of that list's last clicked row, looked up by key. Every other tab gives no
    // target.
    if (tab == WindowTabs::IdCodesTab) {
        const IDCodeMenuCommands::Target target = m_views.idCode.Target();
        if (!target.idCode)
            return QString();
        return ToolBarState::MapTarget(target.translation->m_FileName, target.idCode->m_MapName);
    }
    if (tab != WindowTabs::UnackedTab && tab != WindowTabs::AckedTab)
        return QString();
    const QString& key = tab == WindowTabs::UnackedTab ? m_views.lastClicked.unacked : m_views.lastClicked.acked;
    if (key.isEmpty())
        return QString();
    const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(key);
    // The alarm may no longer exist for the stored key.
    if (!alarm)
        return QString();
    return ToolBarState::MapTarget(alarm->m_TranslationFile, alarm->m_TranslatedMapName);
}

void MainBoxToolbar::ShowMap()
{
    QStringList captions;
    for (const QAction* entry : m_views.buttons.ShowMap->menu()->actions())
        captions.append(entry->text());
    const int entry = ToolBarState::FindMapEntry(captions, ShowMapTarget());
    // FindMapEntry counts from 1 and gives 0 for no match. A target matching the third entry gives
    // 3, which opens Menu_Show_Maps_Click(2).
    if (entry > 0)
        m_views.menuCommands.Menu_Show_Maps_Click(entry - 1);
}

void MainBoxToolbar::Toolbar_ButtonDropDown(const QString& key)
{
    if (key != u"SetService")
        return;
    // Needs a chosen translation, a valid ID-code row and sufficient rights.
    if (!ToolBarState::MayOpenServiceMenu(m_views.idCode.translation != nullptr, m_views.idCode.item.isValid(),
                                          State().IsNetworkClient, State().UserLevel))
        return;
    QToolBar* bar = m_views.buttons.bar;
    QWidget* button = bar->widgetForAction(m_views.buttons.SetService);
    if (!button)
        return;
    // The point is the button's left edge and, vertically, just below the button, shifted by half
    // the gap between bar and button height plus one pixel. A bar of 40 and a button of 30 give y
    // = 30 + 5 + 1 = 36.
    const QPoint under(button->x(), button->height() + (bar->height() - button->height()) / 2 + 1);
    m_views.servicePopup->popup(bar->mapToGlobal(under));
}

void MainBoxToolbar::Toolbar_ButtonMenuClick(const QString& key, int index)
{
    // Turns the 1-based menu index into the 0-based item index.
    if (key == u"ShowMap")
        m_views.menuCommands.Menu_Show_Maps_Click(index - 1);
}
