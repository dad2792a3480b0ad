#pragma once

#include "mainwindow/layout/WindowListViews.h"

class AlarmListModel;
class QCheckBox;
class QMainWindow;
class QTextEdit;
class QToolBar;
struct WindowMenus;

// The view values of the settings onto the main window's controls, once at start-up.
namespace MainBoxView {

// The controls the settings go on; the window's font measures the status bar.
struct Views {
    QMainWindow* window = nullptr;
    const WindowMenus& menus;
    QToolBar* toolbar = nullptr;
    WindowListViews lists;
    QTextEdit* alarmInfo = nullptr;
    QCheckBox* debugHexCode = nullptr;
    QCheckBox* debugShowLastRow = nullptr;
};

// Toolbar, check marks, list options, colours and fonts, then the status-bar heights measured
// with those fonts, and "show last alarm" run once when it is always wanted.
void Apply(const Views& views);

// Rows of the two alarm lists coloured by the current colouring mode; off with false. True
// when the rows are coloured now.
bool SetRowColouring(AlarmListModel& unacked, AlarmListModel& acked, bool on);

}  // namespace MainBoxView
