#include "mainwindow/menus/MainBoxToolbar.h"

#include "mainwindow/MainBox.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/tree/TranslationTreeModel.h"

#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/StationState.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

MainBoxToolbar::MainBoxToolbar(MainBox& window) : QObject(&window), m_window(window)
{
    const QStringList keys = {"CloseAll",     "CloseAlarm", "SoundStop",   "ShowLast",  "PrintSelected", "Update",
                              "ShowMap",      "ShowComments", "EditIDCodes", "EditTypes", "SetService"};
    for (const QString& key : keys)
        connect(m_window.ToolbarButton(key), &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(key); });
    QMenu* maps = m_window.ToolbarButton("ShowMap")->menu();
    connect(maps, &QMenu::triggered, this,
            [this, maps](QAction* entry) { Toolbar_ButtonMenuClick("ShowMap", int(maps->actions().indexOf(entry)) + 1); });
    // The arrow only asks; the service menu opens where the rights allow it.
    QMenu* dropDown = m_window.ToolbarButton("SetService")->menu();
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
    state.tab = m_window.SSTab->currentIndex();
    state.unackedRows = m_window.UnackedModel->rowCount();
    state.unackedHasCurrent = m_window.ListView_Unacked->currentIndex().isValid();
    state.ackedHasCurrent = m_window.ListView_Acked->currentIndex().isValid();
    state.idCodeHasCurrent = m_window.ListView_IDCodes->currentIndex().isValid();
    state.lastSelectedUnacked = !m_window.LastSelectedUnackedItem.isEmpty();
    state.lastSelectedAcked = !m_window.LastSelectedAckedItem.isEmpty();
    const QModelIndex node = m_window.TreeView_Translations->currentIndex();
    state.translationNodeSelected = node.isValid() && !m_window.TranslationTree->hasChildren(node);
    state.soundState = State().SoundState;
    state.tabAutomaticChecked = m_window.Action("Menu_Show_TabAutomatic")->isChecked();
    state.showLastChecked = m_window.Action("Menu_ShowLast")->isChecked();
    return state;
}

void MainBoxToolbar::CalcToolBar()
{
    const ToolBarState::Buttons buttons = ToolBarState::Calc(Snapshot());
    auto button = [this](const char* key) { return m_window.ToolbarButton(key); };
    button("CloseAll")->setEnabled(buttons.closeAll);
    button("CloseAlarm")->setEnabled(buttons.closeAlarm);
    button("SoundStop")->setEnabled(buttons.soundStop);
    QAction* showLast = button("ShowLast");
    showLast->setChecked(buttons.showLastPressed);
    if (showLast->property("Image").toInt() != buttons.showLastImage) {
        showLast->setProperty("Image", buttons.showLastImage);
        showLast->setIcon(m_window.style()->standardIcon(buttons.showLastPressed ? QStyle::SP_MediaSeekForward
                                                                                 : QStyle::SP_ArrowDown));
    }
    button("PrintSelected")->setEnabled(buttons.printSelected);
    button("ShowComments")->setEnabled(buttons.showComments);
    button("EditIDCodes")->setEnabled(buttons.editIDCodes);
    button("EditTypes")->setEnabled(buttons.editTypes);
    button("SetService")->setEnabled(buttons.setService);
}

void MainBoxToolbar::RunItem(const char* name)
{
    if (QAction* item = m_window.Action(name))
        item->trigger();
}

void MainBoxToolbar::Toolbar_ButtonClick(const QString& key)
{
    const int tab = m_window.SSTab->currentIndex();
    if (key == u"CloseAll") {
        RunItem("Menu_AckAll");
    } else if (key == u"CloseAlarm") {
        RunItem("Menu_Popup_Unacked_Close");
    } else if (key == u"SoundStop") {
        State().SoundState = SoundStates::Silent;
    } else if (key == u"ShowLast") {
        const bool pressed = m_window.ToolbarButton("ShowLast")->isChecked();
        m_window.Action("Menu_ShowLast")->setChecked(pressed);
        m_window.Action("Menu_Show_TabAutomatic")->setChecked(pressed);
        m_window.ShowLastAlarm = pressed;
    } else if (key == u"PrintSelected") {
        if (tab == MainBox::UnackedTab || tab == MainBox::AckedTab)
            m_window.PrintEventList(m_window.SSTab->tabText(tab),
                                    tab == MainBox::UnackedTab ? m_window.ListView_Unacked : m_window.ListView_Acked,
                                    true, false, DateValue(), DateValue());
    } else if (key == u"ShowComments") {
        if (tab == MainBox::UnackedTab)
            RunItem("Menu_Popup_Unacked_Comments");
        else if (tab == MainBox::AckedTab)
            RunItem("Menu_Popup_Acked_Comments");
        else if (tab == MainBox::IdCodesTab)
            RunItem("Menu_Popup_IDCode_Comments");
    } else if (key == u"EditIDCodes" || key == u"EditTypes") {
        RunItem("Menu_Popup_Translation_Edit");
    } else if (key == u"Update") {
        RunItem("Menu_Update");
    } else if (key == u"ShowMap") {
        ShowMap();
    }
    CalcToolBar();
}

QString MainBoxToolbar::ShowMapTarget() const
{
    const int tab = m_window.SSTab->currentIndex();
    if (tab == MainBox::IdCodesTab) {
        const std::shared_ptr<cTranslate>& translation = m_window.CurrentTranslation;
        // CurrentIDCodeIndex counts from 1 as the row keys do.
        const int index = m_window.CurrentIDCodeIndex;
        if (!translation || index < 1 || index > translation->m_IdCodes.Count())
            return QString();
        return ToolBarState::MapTarget(translation->m_FileName, translation->m_IdCodes.At(index - 1)->m_MapName);
    }
    if (tab != MainBox::UnackedTab && tab != MainBox::AckedTab)
        return QString();
    const QString& key = tab == MainBox::UnackedTab ? m_window.LastSelectedUnackedItem : m_window.LastSelectedAckedItem;
    if (key.isEmpty())
        return QString();
    const std::shared_ptr<cAlarm> alarm = FindAlarmByKey(key);
    if (!alarm)
        return QString();
    return ToolBarState::MapTarget(alarm->m_TranslationFile, alarm->m_TranslatedMapName);
}

void MainBoxToolbar::ShowMap()
{
    QStringList captions;
    for (const QAction* entry : m_window.ToolbarButton("ShowMap")->menu()->actions())
        captions.append(entry->text());
    const int entry = ToolBarState::FindMapEntry(captions, ShowMapTarget());
    if (entry > 0)
        m_window.Menus->Menu_Show_Maps_Click(entry - 1);
}

void MainBoxToolbar::Toolbar_ButtonDropDown(const QString& key)
{
    if (key != u"SetService")
        return;
    if (!ToolBarState::MayOpenServiceMenu(m_window.CurrentTranslation != nullptr,
                                          m_window.CurrentIDCodeItem.isValid(), State().IsNetworkClient,
                                          State().UserLevel))
        return;
    QToolBar* bar = m_window.Toolbar;
    QWidget* button = bar->widgetForAction(m_window.ToolbarButton(key));
    if (!button)
        return;
    const QPoint under(button->x(), button->height() + (bar->height() - button->height()) / 2 + 1);
    m_window.Menu_Popup_IDCode_Service->popup(bar->mapToGlobal(under));
}

void MainBoxToolbar::Toolbar_ButtonMenuClick(const QString& key, int index)
{
    if (key == u"ShowMap")
        m_window.Menus->Menu_Show_Maps_Click(index - 1);
}
