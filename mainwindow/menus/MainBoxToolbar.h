#pragma once

#include "mainwindow/menus/ToolBarState.h"

#include <QObject>
#include <QString>

class MainBox;

// The toolbar's buttons: their states from the window's state, and their clicks turned into
// the menu commands they stand for.
class MainBoxToolbar : public QObject {
    Q_OBJECT
public:
    explicit MainBoxToolbar(MainBox& window);

    ToolBarState::Snapshot Snapshot() const;
    void CalcToolBar();
    void Toolbar_ButtonClick(const QString& key);
    void Toolbar_ButtonDropDown(const QString& key);
    // index counts the entries of the button's menu from 1.
    void Toolbar_ButtonMenuClick(const QString& key, int index);
    // The map menu caption, in upper case, of the current selection; empty when none.
    QString ShowMapTarget() const;

private:
    // Runs a menu item's command as if it had been clicked.
    void RunItem(const char* name);
    void ShowMap();

    MainBox& m_window;
};
