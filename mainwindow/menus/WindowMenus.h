#pragma once

class NamedActions;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's menus, named as the station knows them: those of the menu bar, then the
// popups that never stand in it.
struct WindowMenus {
    QMenu* Menu_File = nullptr;
    QMenu* Menu_Simulate = nullptr;
    QMenu* Menu_Show = nullptr;
    QMenu* Menu_Show_Map = nullptr;
    QMenu* Menu_Edit = nullptr;
    QMenu* Menu_Help = nullptr;
    QMenu* Menu_Popup_Unacked = nullptr;
    QMenu* Menu_Popup_Acked = nullptr;
    QMenu* Menu_Popup_IDCode = nullptr;
    QMenu* Menu_Popup_IDCode_Service = nullptr;
    QMenu* Menu_Popup_Translation = nullptr;
    // Read for every event that arrives.
    QAction* Menu_Show_TabAutomatic = nullptr;

    // Every menu, item and separator filed under its name in named; the menu bar's menus
    // stand in the window's menu bar. What the items do, their owners connect.
    static WindowMenus Build(QMainWindow& window, NamedActions& named);
    // The toolbar's buttons filed under their keys.
    static QToolBar* BuildToolbar(QMainWindow& window, NamedActions& named);
};
