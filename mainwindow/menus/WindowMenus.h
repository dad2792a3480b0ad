#pragma once

class QAction;
class QMainWindow;
class QMenu;

// The main window's menus and their items and separators, named as the station knows them
// (each also carries its name as object name): those of the menu bar, then the popups that
// never stand in it. Only the separators that are shown or hidden have a member.
struct WindowMenus {
    QMenu* Menu_File = nullptr;
    QAction* Menu_File_Login = nullptr;
    QAction* Menu_File_Logout = nullptr;
    QAction* Menu_Del17 = nullptr;
    QAction* Menu_AckAll = nullptr;
    QAction* Menu_Del11 = nullptr;
    QAction* Menu_File_SoundStop = nullptr;
    QAction* Menu_ShowLast = nullptr;
    QAction* Menu_SetClock = nullptr;
    QAction* Menu_Del1 = nullptr;
    QAction* Menu_File_Print = nullptr;
    QAction* Menu_File_Setup = nullptr;
    QAction* Menu_Exit = nullptr;

    QMenu* Menu_Simulate = nullptr;
    QAction* Menu_SimAlarm = nullptr;
    QAction* Menu_Sim100Alarms = nullptr;
    QAction* Menu_LoadEvents = nullptr;

    QMenu* Menu_Show = nullptr;
    QAction* Menu_Show_SysLog = nullptr;
    QAction* Menu_Show_Debug = nullptr;
    QAction* Menu_Show_IdCodes = nullptr;
    QAction* Menu_Show_Types = nullptr;
    QAction* Menu_Del4 = nullptr;
    QMenu* Menu_Show_Map = nullptr;
    // The first of the maps menu's items; the others come with the maps.
    QAction* Menu_Show_Maps = nullptr;
    QAction* Menu_Show_TabAutomatic_Del = nullptr;
    QAction* Menu_Show_TabAutomatic = nullptr;

    QMenu* Menu_Edit = nullptr;
    QAction* Menu_Update = nullptr;
    QAction* Menu_Del5 = nullptr;
    QAction* Menu_Edit_PrinterFont = nullptr;
    QAction* Menu_Del9 = nullptr;
    QAction* Menu_Edit_SelectAll = nullptr;

    QMenu* Menu_Help = nullptr;
    QAction* Menu_Help_About = nullptr;

    QMenu* Menu_Popup_Unacked = nullptr;
    QAction* Menu_Popup_Unacked_Comments = nullptr;
    QAction* Menu_Popup_Unacked_Copy = nullptr;
    QAction* Menu_Popup_Unacked_Print = nullptr;
    QAction* Menu_Popup_Unacked_Close = nullptr;

    QMenu* Menu_Popup_Acked = nullptr;
    QAction* Menu_Popup_Acked_Comments = nullptr;
    QAction* Menu_Popup_Acked_Copy = nullptr;
    QAction* Menu_Popup_Acked_Print = nullptr;
    QAction* Menu_Popup_Acked_Archive = nullptr;

    QMenu* Menu_Popup_IDCode = nullptr;
    QAction* Menu_Popup_IDCode_Comments = nullptr;
    QAction* Menu_Popup_IDCode_Edit = nullptr;
    QAction* Menu_Popup_IDCode_ResetAliveTestTimer = nullptr;
    QMenu* Menu_Popup_IDCode_Service = nullptr;
    QAction* Menu_Popup_IDCode_Service_InUse = nullptr;
    QAction* Menu_Popup_IDCode_Service_LoggingOnly = nullptr;
    QAction* Menu_Popup_IDCode_Service_Period = nullptr;
    QMenu* Menu_Popup_IDCode_SpecificTypeCode_Edit = nullptr;
    QMenu* Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit = nullptr;

    QMenu* Menu_Popup_Translation = nullptr;
    QAction* Menu_Popup_Translation_Edit = nullptr;

    // The menu bar's menus stand in the window's menu bar. What the items do, their owners
    // connect.
    static WindowMenus Build(QMainWindow& window);
};
