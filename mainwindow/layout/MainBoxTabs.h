#pragma once

#include "mainwindow/layout/MainBoxGeometry.h"
#include "mainwindow/layout/WindowListViews.h"
#include "mainwindow/WindowTabs.h"

#include <QList>
#include <QObject>
#include <QtGlobal>
#include <array>

class DebugConsole;
class MainBoxLists;
class MainWindowCalls;
class QCheckBox;
class QComboBox;
class QMainWindow;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeView;
class QWidget;
struct WindowMenus;

// Which tabs, lists, menu items and debug controls the main window shows, where its parts
// go when it changes size or is minimised, and the tab control's clicks.
class MainBoxTabs : public QObject {
    Q_OBJECT
public:
    // The menus whose Show items the tabs follow, the controls the tabs show, hide and size, and the tray icon whose showing keeps a
    // minimised window out of the task bar.
    struct Views {
        const WindowMenus& menus;
        QTabWidget* tabs = nullptr;
        std::array<QWidget*, WindowTabs::TabCount> pages{};
        WindowListViews lists;
        QTextEdit* alarmInfo = nullptr;
        MainBoxLists& listLayout;
        QToolBar* toolbar = nullptr;
        const QSystemTrayIcon* trayArea = nullptr;
        QList<QCheckBox*> debugSources;
        QPushButton* debugClear = nullptr;
        QPushButton* debugSave = nullptr;
        QPushButton* debugSend = nullptr;
        QComboBox* debugPorts = nullptr;
        QComboBox* debugMessage = nullptr;
        QCheckBox* debugIgnoreResponse = nullptr;
    };

    // window: the main window whose size and state place the parts.
    MainBoxTabs(QMainWindow& window, const Views& views, DebugConsole& console, MainWindowCalls& calls);

    void CalcVisibility();
    void Form_Resize();
    void SSTab_Click(int previousTab);
    void SSTab_DblClick();
    void SSTab_MouseDown(qint16 shift);

    // The shift state of the last mouse press on the tabs (1 Shift, 2 Ctrl, 4 Alt).
    qint16 LastTabShift() const { return m_lastTabShift; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainBoxGeometry::Input LayoutInput() const;
    void PlaceTree(int tab);

    QMainWindow& m_window;
    Views m_views;
    DebugConsole& m_console;
    MainWindowCalls& m_calls;
    qint16 m_lastTabShift = 0;
};
