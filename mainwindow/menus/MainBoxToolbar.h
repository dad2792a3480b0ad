#pragma once

#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/menus/ToolBarState.h"

#include <QObject>
#include <QString>

class MainBoxMenus;
class MainWindowCalls;
class QMenu;
class QTabWidget;
class QTreeView;
class WindowChoices;
struct IDCodeChoice;
struct ToolbarButtons;
struct WindowMenus;

// The toolbar's buttons: their states from the window's state, and their clicks turned into
// the menu commands they stand for.
class MainBoxToolbar : public QObject {
    Q_OBJECT
public:
    // What the buttons read and drive: the toolbar's buttons, the menu items they stand
    // for, the tabs,
    // the lists and the tree whose choices enable them, the rows and ID code last chosen, the
    // operator's choices, the service popup and the maps the map button opens.
    struct Views {
        const ToolbarButtons& buttons;
        const WindowMenus& menus;
        QTabWidget* tabs = nullptr;
        QTreeView* unacked = nullptr;
        QTreeView* acked = nullptr;
        QTreeView* idCodes = nullptr;
        QTreeView* tree = nullptr;
        const ListCommands::LastClickedRows& lastClicked;
        const IDCodeChoice& idCode;
        WindowChoices& choices;
        QMenu* servicePopup = nullptr;
        MainBoxMenus& menuCommands;
    };

    MainBoxToolbar(const Views& views, MainWindowCalls& calls, QObject* parent);

    ToolBarState::Snapshot Snapshot() const;
    void CalcToolBar();
    void Toolbar_ButtonClick(const QString& key);
    void Toolbar_ButtonDropDown(const QString& key);
    // index counts the entries of the button's menu from 1.
    void Toolbar_ButtonMenuClick(const QString& key, int index);
    // The map menu caption, in upper case, of the current selection; empty when none.
    QString ShowMapTarget() const;

private:
    void ShowMap();

    Views m_views;
    MainWindowCalls& m_calls;
};
