/*
 * Works out the main window's placement in twips from measured sizes and settings, without
 * touching any widget. When running as a service nothing is placed; when minimised, the window is
 * hidden if it is not shown in the taskbar. Otherwise the status text, toolbar and tab control are
 * stacked, and the lists, debug source boxes and tree are derived from the tab's size.
 */
#include "mainwindow/layout/MainBoxGeometry.h"

#include <algorithm>
#include <cmath>

MainBoxGeometry MainBoxGeometry::Compute(const Input& in)
{
    MainBoxGeometry g;
    if (in.runAsService) {
        g.action = Action::Nothing;
        return g;
    }
    if (in.minimised) {
        g.action = in.showInTaskBar ? Action::Nothing : Action::HideWindow;
        return g;
    }

    double y = 0;
    // Tabs 0 and 1 are the alarm tabs; 0 takes the unacknowledged status bar height and 1 the
    // acknowledged one.
    const bool alarmTab = in.currentTab == 0 || in.currentTab == 1;
    g.statusTextShown = alarmTab && in.viewAlarmStatusBar;
    if (g.statusTextShown) {
        g.statusText.height = in.currentTab == 0 ? in.unackedStatusBarHeight : in.ackedStatusBarHeight;
        y = std::round(g.statusText.height);
        g.statusText.width = in.clientWidth;
    }
    if (in.toolbarVisible) {
        y += in.toolbarHeight;
        g.statusText.top = in.toolbarHeight;
    }
    g.tab.top = y;
    g.tab.width = in.clientWidth;
    // A client height of 6000, a status height of 300 and a toolbar of 400 give a tab height of
    // 5300.
    g.tab.height = in.clientHeight - (g.statusTextShown ? std::round(g.statusText.height) : 0.0) -
                   (in.toolbarVisible ? in.toolbarHeight : 0.0);

    g.alarmList = {50, 40, g.tab.width - 100, g.tab.height - 100 - in.tabStripHeight};
    g.debugList = g.alarmList;
    g.debugList.height = g.tab.height - 100 - in.tabStripHeight - in.checkBoxHeight - in.buttonHeight - 100 - 100;

    // Each source box is one "e" wide per caption character plus 500; for 10 characters and an "e"
    // of 90, that is 1400.
    const double boxWidth = in.debugPortCount * in.widthOfE + 500;
    for (int i = 0; i < SourceBoxes; ++i)
        g.sourceBoxes[size_t(i)] = {g.debugList.left + i * boxWidth + 200,
                                    g.debugList.top + g.debugList.height + 50, boxWidth, in.checkBoxHeight};
    g.debugButtonTop = g.sourceBoxes[0].top + in.checkBoxHeight + 50;
    g.debugCheckTop = g.debugButtonTop + (in.buttonHeight - in.checkBoxHeight) / 2;

    g.tree.left = g.alarmList.left;
    // Wide enough for its port and translation names, but never more than half of the list.
    g.tree.width = std::max({g.alarmList.width / 6, double(MinTreeWidth), std::min(in.treeContentWidth, g.alarmList.width / 2)});
    g.tree.top = g.tab.top + g.alarmList.top;
    g.tree.height = g.alarmList.height;
    g.idCodeList = {g.tree.left + g.tree.width + 50, g.alarmList.top, g.alarmList.width - g.tree.width,
                    g.alarmList.height};
    return g;
}
