/*
 * Creates all of the main window's menus, items and separators. Four helpers give every entry its
 * name as its object name, so each can be found by that name later. Within each menu, the order of
 * the Add calls is the order on screen. Top-level menus are made with the window as parent and no
 * menu bar. Only the five bar menus are then put in the bar; the popups stay out of it. Items that
 * depend on the situation, such as login, logout, set-clock and the maps submenu, start hidden
 * until their owners show them.
 */
#include "mainwindow/menus/WindowMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The name is also the item's text until a later setText replaces it, as happens for the
// simulation items.
QAction* AddItem(QMenu* menu, const QString& name)
{
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    return action;
}

// A separator has no text, so its object name is the only handle for finding it.
QAction* AddSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// A submenu is created by, and belongs to, its parent menu. A top-level menu belongs to the window
// and is not placed anywhere here. The menu and its menuAction both get the name, so either can be
// looked up. Hiding a submenu's entry goes through the menuAction.
QMenu* AddMenu(QWidget& window, QMenu* parentMenu, const QString& name)
{
    QMenu* menu = parentMenu ? parentMenu->addMenu(name) : new QMenu(name, &window);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddCheckItem(QMenu* menu, const QString& name)
{
    QAction* action = AddItem(menu, name);
    action->setCheckable(true);
    return action;
}

}  // namespace

WindowMenus WindowMenus::Build(QMainWindow& window)
{
    WindowMenus m;
    m.Menu_File = AddMenu(window, nullptr, "Menu_File");
    m.Menu_File_Login = AddItem(m.Menu_File, "Menu_File_Login");
    // Login, logout and the separator after them start hidden. Nothing here shows them again.
    m.Menu_File_Login->setVisible(false);
    m.Menu_File_Logout = AddItem(m.Menu_File, "Menu_File_Logout");
    m.Menu_File_Logout->setVisible(false);
    m.Menu_Del17 = AddSeparator(m.Menu_File, "Menu_Del17");
    m.Menu_Del17->setVisible(false);
    m.Menu_AckAll = AddItem(m.Menu_File, "Menu_AckAll");
    m.Menu_AckAll->setShortcut(Qt::Key_F9);
    m.Menu_Del11 = AddSeparator(m.Menu_File, "Menu_Del11");
    m.Menu_File_SoundStop = AddItem(m.Menu_File, "Menu_File_SoundStop");
    m.Menu_File_SoundStop->setShortcut(Qt::Key_F12);
    m.Menu_ShowLast = AddCheckItem(m.Menu_File, "Menu_ShowLast");
    // Separators that are never shown or hidden get no member, only a name.
    AddSeparator(m.Menu_File, "Menu_Del2");
    m.Menu_SetClock = AddItem(m.Menu_File, "Menu_SetClock");
    m.Menu_SetClock->setVisible(false);
    m.Menu_Del1 = AddSeparator(m.Menu_File, "Menu_Del1");
    m.Menu_Del1->setVisible(false);
    m.Menu_File_Print = AddItem(m.Menu_File, "Menu_File_Print");
    AddSeparator(m.Menu_File, "Menu_Del10");
    m.Menu_File_Setup = AddItem(m.Menu_File, "Menu_File_Setup");
    AddSeparator(m.Menu_File, "Menu_Del18");
    m.Menu_Exit = AddItem(m.Menu_File, "Menu_Exit");

    m.Menu_Simulate = AddMenu(window, nullptr, "Menu_Simulate");
    m.Menu_SimAlarm = AddItem(m.Menu_Simulate, "Menu_SimAlarm");
    m.Menu_Sim100Alarms = AddItem(m.Menu_Simulate, "Menu_Sim100Alarms");
    // setText overrides the text taken from the name. The '&' marks the mnemonic letter.
    m.Menu_Sim100Alarms->setText("100 L&arm...");
    m.Menu_LoadEvents = AddItem(m.Menu_Simulate, "Menu_LoadEvents");
    m.Menu_LoadEvents->setText("&LoadEvents (pack and load)");

    m.Menu_Show = AddMenu(window, nullptr, "Menu_Show");
    m.Menu_Show_SysLog = AddCheckItem(m.Menu_Show, "Menu_Show_SysLog");
    m.Menu_Show_Debug = AddCheckItem(m.Menu_Show, "Menu_Show_Debug");
    m.Menu_Show_IdCodes = AddCheckItem(m.Menu_Show, "Menu_Show_IdCodes");
    m.Menu_Show_Types = AddCheckItem(m.Menu_Show, "Menu_Show_Types");
    m.Menu_Del4 = AddSeparator(m.Menu_Show, "Menu_Del4");
    m.Menu_Del4->setVisible(false);
    m.Menu_Show_Map = AddMenu(window, m.Menu_Show, "Menu_Show_Map");
    // The submenu's entry in Menu_Show is its menuAction, so hiding that action removes the whole
    // entry.
    m.Menu_Show_Map->menuAction()->setVisible(false);
    m.Menu_Show_Maps = AddItem(m.Menu_Show_Map, "Menu_Show_Maps");
    m.Menu_Show_Maps->setText("?");
    m.Menu_Show_TabAutomatic_Del = AddSeparator(m.Menu_Show, "Menu_Show_TabAutomatic_Del");
    m.Menu_Show_TabAutomatic = AddCheckItem(m.Menu_Show, "Menu_Show_TabAutomatic");

    m.Menu_Edit = AddMenu(window, nullptr, "Menu_Edit");
    m.Menu_Update = AddItem(m.Menu_Edit, "Menu_Update");
    m.Menu_Del5 = AddSeparator(m.Menu_Edit, "Menu_Del5");
    m.Menu_Edit_PrinterFont = AddItem(m.Menu_Edit, "Menu_Edit_PrinterFont");
    m.Menu_Del9 = AddSeparator(m.Menu_Edit, "Menu_Del9");
    m.Menu_Edit_SelectAll = AddItem(m.Menu_Edit, "Menu_Edit_SelectAll");
    m.Menu_Edit_SelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    m.Menu_Help = AddMenu(window, nullptr, "Menu_Help");
    m.Menu_Help_About = AddItem(m.Menu_Help, "Menu_Help_About");

    // The order of this list is the left-to-right order in the bar.
    for (QMenu* menu : {m.Menu_File, m.Menu_Simulate, m.Menu_Show, m.Menu_Edit, m.Menu_Help})
        window.menuBar()->addMenu(menu);

    // Popups only; they never stand in the menu bar.
    m.Menu_Popup_Unacked = AddMenu(window, nullptr, "Menu_Popup_Unacked");
    m.Menu_Popup_Unacked_Comments = AddItem(m.Menu_Popup_Unacked, "Menu_Popup_Unacked_Comments");
    AddSeparator(m.Menu_Popup_Unacked, "Menu_Del12");
    m.Menu_Popup_Unacked_Copy = AddItem(m.Menu_Popup_Unacked, "Menu_Popup_Unacked_Copy");
    m.Menu_Popup_Unacked_Print = AddItem(m.Menu_Popup_Unacked, "Menu_Popup_Unacked_Print");
    AddSeparator(m.Menu_Popup_Unacked, "Menu_Del13");
    m.Menu_Popup_Unacked_Close = AddItem(m.Menu_Popup_Unacked, "Menu_Popup_Unacked_Close");
    m.Menu_Popup_Acked = AddMenu(window, nullptr, "Menu_Popup_Acked");
    m.Menu_Popup_Acked_Comments = AddItem(m.Menu_Popup_Acked, "Menu_Popup_Acked_Comments");
    AddSeparator(m.Menu_Popup_Acked, "Menu_Del14");
    m.Menu_Popup_Acked_Copy = AddItem(m.Menu_Popup_Acked, "Menu_Popup_Acked_Copy");
    m.Menu_Popup_Acked_Print = AddItem(m.Menu_Popup_Acked, "Menu_Popup_Acked_Print");
    AddSeparator(m.Menu_Popup_Acked, "Menu_Del15");
    m.Menu_Popup_Acked_Archive = AddItem(m.Menu_Popup_Acked, "Menu_Popup_Acked_Archive");
    m.Menu_Popup_IDCode = AddMenu(window, nullptr, "Menu_Popup_IDCode");
    m.Menu_Popup_IDCode_Comments = AddItem(m.Menu_Popup_IDCode, "Menu_Popup_IDCode_Comments");
    m.Menu_Popup_IDCode_Edit = AddItem(m.Menu_Popup_IDCode, "Menu_Popup_IDCode_Edit");
    m.Menu_Popup_IDCode_ResetAliveTestTimer = AddItem(m.Menu_Popup_IDCode, "Menu_Popup_IDCode_ResetAliveTestTimer");
    // The service submenu holds two check items followed by one plain item.
    m.Menu_Popup_IDCode_Service = AddMenu(window, m.Menu_Popup_IDCode, "Menu_Popup_IDCode_Service");
    m.Menu_Popup_IDCode_Service_InUse = AddCheckItem(m.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_InUse");
    m.Menu_Popup_IDCode_Service_LoggingOnly =
        AddCheckItem(m.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_LoggingOnly");
    m.Menu_Popup_IDCode_Service_Period = AddItem(m.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_Period");
    // These two submenus are created empty.
    m.Menu_Popup_IDCode_SpecificTypeCode_Edit =
        AddMenu(window, m.Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificTypeCode_Edit");
    m.Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit =
        AddMenu(window, m.Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit");
    m.Menu_Popup_Translation = AddMenu(window, nullptr, "Menu_Popup_Translation");
    m.Menu_Popup_Translation_Edit = AddItem(m.Menu_Popup_Translation, "Menu_Popup_Translation_Edit");
    // Only pointers are copied out. The menus and actions themselves stay owned by the window or
    // their parent menus.
    return m;
}
