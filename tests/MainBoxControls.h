/*
 * Gives tests access to a MainBox's private parts through Qt's object tree. Controls are found by
 * object name and type, models by casting each view's model, and helpers as direct children found
 * by type alone. A missing control or helper records a non-fatal test failure and returns null, so
 * the test goes on. The object holds only a reference, so it must not outlive the window it was
 * made for.
 */
#pragma once

#include "mainwindow/MainBox.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/layout/MainBoxTabs.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/lists/TypeCodeListModel.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/menus/MainBoxToolbar.h"
#include "mainwindow/tree/CodeTabs.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "platform/SoundDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

// The main window's controls, models and helpers as tests reach them: controls by their
// object names, models through their views, helpers by type. The window keeps them private.
class MainBoxControls {
public:
    explicit MainBoxControls(const MainBox& window) : m_window(window) {}

    QTabWidget* SSTab() const { return Named<QTabWidget>("SSTab"); }
    QToolBar* Toolbar() const { return Named<QToolBar>("Toolbar"); }
    // Relies on SSTab's lookup. QTabWidget::widget gives null for an index outside the tabs.
    QWidget* TabPage(int tab) const { return SSTab()->widget(tab); }
    QTreeView* ListView_Unacked() const { return Named<QTreeView>("ListView_Unacked"); }
    QTreeView* ListView_Acked() const { return Named<QTreeView>("ListView_Acked"); }
    QTreeView* ListView_SysLog() const { return Named<QTreeView>("ListView_SysLog"); }
    QTreeView* ListView_IDCodes() const { return Named<QTreeView>("ListView_IDCodes"); }
    QTreeView* ListView_Types() const { return Named<QTreeView>("ListView_Types"); }
    QTreeView* TreeView_Translations() const { return Named<QTreeView>("TreeView_Translations"); }
    QTreeView* List_Debug() const { return Named<QTreeView>("List_Debug"); }
    QTextEdit* Text_AlarmInfo() const { return Named<QTextEdit>("Text_AlarmInfo"); }
    QCheckBox* Check_Debug_Port(int index) const
    {
        // The object name is built from the index, for example Check_Debug_Port_0 for index 0.
        return Named<QCheckBox>(QStringLiteral("Check_Debug_Port_%1").arg(index));
    }
    QCheckBox* Check_Debug_HexCode() const { return Named<QCheckBox>("Check_Debug_HexCode"); }
    QCheckBox* Check_Debug_ShowLastRow() const { return Named<QCheckBox>("Check_Debug_ShowLastRow"); }
    QCheckBox* Check_Debug_IgnoreResponse() const { return Named<QCheckBox>("Check_Debug_IgnoreResponse"); }
    QPushButton* Command_Debug_Send() const { return Named<QPushButton>("Command_Debug_Send"); }
    QComboBox* Combo_Debug_Ports() const { return Named<QComboBox>("Combo_Debug_Ports"); }
    QComboBox* Combo_Debug_Message() const { return Named<QComboBox>("Combo_Debug_Message"); }
    // A menu item, menu or separator by its name ("Menu_AckAll").
    QAction* Item(const QString& name) const { return Named<QAction>(name); }
    // A toolbar button by its key ("CloseAll").
    QAction* Button(const QString& key) const { return Named<QAction>(key); }
    QMenu* Menu_Show_Map() const { return Named<QMenu>("Menu_Show_Map"); }
    QMenu* Menu_Popup_Acked() const { return Named<QMenu>("Menu_Popup_Acked"); }
    QMenu* Menu_Popup_IDCode() const { return Named<QMenu>("Menu_Popup_IDCode"); }
    QMenu* Menu_Popup_IDCode_Service() const { return Named<QMenu>("Menu_Popup_IDCode_Service"); }
    QMenu* Menu_Popup_Translation() const { return Named<QMenu>("Menu_Popup_Translation"); }
    // Null until the window first shows it.
    QSystemTrayIcon* TrayArea() const { return m_window.findChild<QSystemTrayIcon*>("TrayArea"); }
    QTimer* Timer_Open() const { return Named<QTimer>("Timer_Open"); }
    QTimer* Timer_System() const { return Named<QTimer>("Timer_System"); }
    QTimer* Timer_Timer() const { return Named<QTimer>("Timer_Timer"); }
    QTimer* Timer_HTTP() const { return Named<QTimer>("Timer_HTTP"); }
    QTimer* Timer_KeepAlive() const { return Named<QTimer>("Timer_KeepAlive"); }
    SoundDevice* MMControl() const { return Named<SoundDevice>("MMControl"); }

    AlarmListModel* UnackedModel() const { return Model<AlarmListModel>(ListView_Unacked()); }
    AlarmListModel* AckedModel() const { return Model<AlarmListModel>(ListView_Acked()); }
    HeaderCaptionModel* SysLogHeaders() const { return Model<HeaderCaptionModel>(ListView_SysLog()); }
    HeaderCaptionModel* IDCodeHeaders() const { return Model<HeaderCaptionModel>(ListView_IDCodes()); }
    HeaderCaptionModel* TypeHeaders() const { return Model<HeaderCaptionModel>(ListView_Types()); }
    // The header model wraps the list model as its source, so the list model is reached through
    // sourceModel and a wrong type gives null.
    IDCodeListModel* IDCodeModel() const { return qobject_cast<IDCodeListModel*>(IDCodeHeaders()->sourceModel()); }
    TypeCodeListModel* TypeModel() const { return qobject_cast<TypeCodeListModel*>(TypeHeaders()->sourceModel()); }
    TranslationTreeModel* TranslationTree() const { return Model<TranslationTreeModel>(TreeView_Translations()); }

    MainBoxLists* Lists() const { return Helper<MainBoxLists>(); }
    ListCommands* Commands() const { return Helper<ListCommands>(); }
    MainBoxMenus* Menus() const { return Helper<MainBoxMenus>(); }
    MainBoxToolbar* ToolbarCommands() const { return Helper<MainBoxToolbar>(); }
    MainBoxTabs* Tabs() const { return Helper<MainBoxTabs>(); }
    CodeTabs* Codes() const { return Helper<CodeTabs>(); }

private:
    template <class T>
    T* Named(const QString& name) const
    {
        // findChild searches recursively and returns the first child that matches both the type
        // and the name.
        T* control = m_window.findChild<T*>(name);
        // EXPECT rather than ASSERT: the failure carries the missing name, and the test continues
        // with a null pointer.
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    template <class T>
    static T* Model(const QTreeView* view)
    {
        // A missing model or one of another type gives null with no recorded failure, unlike Named
        // and Helper.
        return qobject_cast<T*>(view->model());
    }
    template <class T>
    T* Helper() const
    {
        // The empty name matches any object name, so the first direct child of the type is
        // returned; helpers placed deeper in the tree are not found.
        T* helper = m_window.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(helper, nullptr);
        return helper;
    }

    // Borrowed, not owned; each lookup reads the window's current children.
    const MainBox& m_window;
};

inline MainBoxControls Controls(const MainBox& window)
{
    // Returned by value, so a test can chain it, as in Controls(window).SSTab().
    return MainBoxControls(window);
}
