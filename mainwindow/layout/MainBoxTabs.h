#pragma once

#include "mainwindow/layout/MainBoxGeometry.h"

#include <QObject>
#include <QtGlobal>

class DebugConsole;
class MainBox;

// Which tabs, lists, menu items and debug controls the main window shows, where its parts
// go when it changes size or is minimised, and the tab control's clicks.
class MainBoxTabs : public QObject {
    Q_OBJECT
public:
    MainBoxTabs(MainBox& window, DebugConsole& console);

    void CalcVisibility();
    void Form_Resize();
    void SSTab_Click(int previousTab);
    void SSTab_DblClick();
    void SSTab_MouseDown(qint16 shift);

    // The shift state of the last mouse press on the tabs (1 Shift, 2 Ctrl, 4 Alt).
    qint16 LastTabShift = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainBoxGeometry::Input LayoutInput() const;
    void PlaceTree(int tab);

    MainBox& m_window;
    DebugConsole& m_console;
};
