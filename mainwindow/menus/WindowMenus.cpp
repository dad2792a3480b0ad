#include "mainwindow/menus/WindowMenus.h"

#include "mainwindow/NamedActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

QAction* AddItem(NamedActions& named, QMenu* menu, const QString& name)
{
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    named.AddItem(name, action);
    return action;
}

QAction* AddSeparator(NamedActions& named, QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    named.AddItem(name, separator);
    return separator;
}

QMenu* AddMenu(NamedActions& named, QWidget& window, QMenu* parentMenu, const QString& name)
{
    QMenu* menu = parentMenu ? parentMenu->addMenu(name) : new QMenu(name, &window);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    named.AddItem(name, menu->menuAction());
    return menu;
}

}  // namespace

WindowMenus WindowMenus::Build(QMainWindow& window, NamedActions& named)
{
    WindowMenus menus;
    menus.Menu_File = AddMenu(named, window, nullptr, "Menu_File");
    AddItem(named, menus.Menu_File, "Menu_File_Login");
    named.Action("Menu_File_Login")->setVisible(false);
    AddItem(named, menus.Menu_File, "Menu_File_Logout");
    named.Action("Menu_File_Logout")->setVisible(false);
    AddSeparator(named, menus.Menu_File, "Menu_Del17")->setVisible(false);
    AddItem(named, menus.Menu_File, "Menu_AckAll")->setShortcut(Qt::Key_F9);
    AddSeparator(named, menus.Menu_File, "Menu_Del11");
    AddItem(named, menus.Menu_File, "Menu_File_SoundStop")->setShortcut(Qt::Key_F12);
    AddItem(named, menus.Menu_File, "Menu_ShowLast")->setCheckable(true);
    AddSeparator(named, menus.Menu_File, "Menu_Del2");
    AddItem(named, menus.Menu_File, "Menu_SetClock")->setVisible(false);
    AddSeparator(named, menus.Menu_File, "Menu_Del1")->setVisible(false);
    AddItem(named, menus.Menu_File, "Menu_File_Print");
    AddSeparator(named, menus.Menu_File, "Menu_Del10");
    AddItem(named, menus.Menu_File, "Menu_File_Setup");
    AddSeparator(named, menus.Menu_File, "Menu_Del18");
    AddItem(named, menus.Menu_File, "Menu_Exit");

    menus.Menu_Simulate = AddMenu(named, window, nullptr, "Menu_Simulate");
    AddItem(named, menus.Menu_Simulate, "Menu_SimAlarm");
    AddItem(named, menus.Menu_Simulate, "Menu_Sim100Alarms")->setText("100 L&arm...");
    AddItem(named, menus.Menu_Simulate, "Menu_LoadEvents")->setText("&LoadEvents (pack and load)");

    menus.Menu_Show = AddMenu(named, window, nullptr, "Menu_Show");
    for (const char* name : {"Menu_Show_SysLog", "Menu_Show_Debug", "Menu_Show_IdCodes", "Menu_Show_Types"})
        AddItem(named, menus.Menu_Show, name)->setCheckable(true);
    AddSeparator(named, menus.Menu_Show, "Menu_Del4")->setVisible(false);
    menus.Menu_Show_Map = AddMenu(named, window, menus.Menu_Show, "Menu_Show_Map");
    menus.Menu_Show_Map->menuAction()->setVisible(false);
    AddItem(named, menus.Menu_Show_Map, "Menu_Show_Maps")->setText("?");
    AddSeparator(named, menus.Menu_Show, "Menu_Show_TabAutomatic_Del");
    menus.Menu_Show_TabAutomatic = AddItem(named, menus.Menu_Show, "Menu_Show_TabAutomatic");
    menus.Menu_Show_TabAutomatic->setCheckable(true);

    menus.Menu_Edit = AddMenu(named, window, nullptr, "Menu_Edit");
    AddItem(named, menus.Menu_Edit, "Menu_Update");
    AddSeparator(named, menus.Menu_Edit, "Menu_Del5");
    AddItem(named, menus.Menu_Edit, "Menu_Edit_PrinterFont");
    AddSeparator(named, menus.Menu_Edit, "Menu_Del9");
    AddItem(named, menus.Menu_Edit, "Menu_Edit_SelectAll")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    menus.Menu_Help = AddMenu(named, window, nullptr, "Menu_Help");
    AddItem(named, menus.Menu_Help, "Menu_Help_About");

    for (QMenu* menu : {menus.Menu_File, menus.Menu_Simulate, menus.Menu_Show, menus.Menu_Edit, menus.Menu_Help})
        window.menuBar()->addMenu(menu);

    // Popups only; they never stand in the menu bar.
    menus.Menu_Popup_Unacked = AddMenu(named, window, nullptr, "Menu_Popup_Unacked");
    AddItem(named, menus.Menu_Popup_Unacked, "Menu_Popup_Unacked_Comments");
    AddSeparator(named, menus.Menu_Popup_Unacked, "Menu_Del12");
    AddItem(named, menus.Menu_Popup_Unacked, "Menu_Popup_Unacked_Copy");
    AddItem(named, menus.Menu_Popup_Unacked, "Menu_Popup_Unacked_Print");
    AddSeparator(named, menus.Menu_Popup_Unacked, "Menu_Del13");
    AddItem(named, menus.Menu_Popup_Unacked, "Menu_Popup_Unacked_Close");
    menus.Menu_Popup_Acked = AddMenu(named, window, nullptr, "Menu_Popup_Acked");
    AddItem(named, menus.Menu_Popup_Acked, "Menu_Popup_Acked_Comments");
    AddSeparator(named, menus.Menu_Popup_Acked, "Menu_Del14");
    AddItem(named, menus.Menu_Popup_Acked, "Menu_Popup_Acked_Copy");
    AddItem(named, menus.Menu_Popup_Acked, "Menu_Popup_Acked_Print");
    AddSeparator(named, menus.Menu_Popup_Acked, "Menu_Del15");
    AddItem(named, menus.Menu_Popup_Acked, "Menu_Popup_Acked_Archive");
    menus.Menu_Popup_IDCode = AddMenu(named, window, nullptr, "Menu_Popup_IDCode");
    AddItem(named, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_Comments");
    AddItem(named, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_Edit");
    AddItem(named, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_ResetAliveTestTimer");
    menus.Menu_Popup_IDCode_Service = AddMenu(named, window, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_Service");
    AddItem(named, menus.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_InUse");
    AddItem(named, menus.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_LoggingOnly");
    AddItem(named, menus.Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_Period");
    // The popup's helper comes with the tree it reads, after the tabs.
    AddMenu(named, window, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificTypeCode_Edit");
    AddMenu(named, window, menus.Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit");
    menus.Menu_Popup_Translation = AddMenu(named, window, nullptr, "Menu_Popup_Translation");
    AddItem(named, menus.Menu_Popup_Translation, "Menu_Popup_Translation_Edit");
    return menus;
}

QToolBar* WindowMenus::BuildToolbar(QMainWindow& window, NamedActions& named)
{
    QToolBar* toolbar = window.addToolBar("Toolbar");
    toolbar->setObjectName("Toolbar");
    const QList<std::pair<const char*, QStyle::StandardPixmap>> buttons = {
        {"CloseAll", QStyle::SP_DialogApplyButton},  {"CloseAlarm", QStyle::SP_DialogOkButton},
        {"SoundStop", QStyle::SP_MediaVolumeMuted},  {"ShowLast", QStyle::SP_ArrowDown},
        {"PrintSelected", QStyle::SP_FileIcon},      {"Update", QStyle::SP_BrowserReload},
        {"ShowMap", QStyle::SP_DirHomeIcon},         {"ShowComments", QStyle::SP_FileDialogDetailedView},
        {"EditIDCodes", QStyle::SP_FileDialogListView}, {"EditTypes", QStyle::SP_FileDialogContentsView},
        {"SetService", QStyle::SP_ComputerIcon}};
    for (const auto& [key, icon] : buttons) {
        QAction* button = toolbar->addAction(window.style()->standardIcon(icon), key);
        button->setObjectName(key);
        named.AddButton(key, button);
    }
    named.ToolbarButton("ShowLast")->setCheckable(true);
    named.ToolbarButton("ShowMap")->setMenu(new QMenu(&window));
    named.ToolbarButton("SetService")->setMenu(new QMenu(&window));
    return toolbar;
}
