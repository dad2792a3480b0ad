#pragma once

class QAction;
class QMainWindow;
class QToolBar;

// The main window's toolbar and its buttons, named by their keys (each also the button's
// object name); the map and service buttons carry a menu.
struct ToolbarButtons {
    QToolBar* bar = nullptr;
    QAction* CloseAll = nullptr;
    QAction* CloseAlarm = nullptr;
    QAction* SoundStop = nullptr;
    QAction* ShowLast = nullptr;
    QAction* PrintSelected = nullptr;
    QAction* Update = nullptr;
    QAction* ShowMap = nullptr;
    QAction* ShowComments = nullptr;
    QAction* EditIDCodes = nullptr;
    QAction* EditTypes = nullptr;
    QAction* SetService = nullptr;

    static ToolbarButtons Build(QMainWindow& window);
};
