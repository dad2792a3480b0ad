#pragma once

#include "mainwindow/layout/FormPositions.h"

#include <array>

// Where the parts of the main window go for a client area, in twips; no widget is touched.
// The window's Qt layouts keep this arrangement; the widths and heights that the layouts
// cannot derive (status text, tree, debug source boxes) are taken from here.
struct MainBoxGeometry {
    static constexpr int SourceBoxes = 8;
    static constexpr int MinTreeWidth = 2000;
    static constexpr int MinAlarmColumnWidth = 200;

    using Rect = FormPositions::Twips;

    struct Input {
        double clientWidth = 0;
        double clientHeight = 0;
        int currentTab = 0;
        bool viewAlarmStatusBar = false;
        bool toolbarVisible = false;
        double toolbarHeight = 0;
        double unackedStatusBarHeight = 0;
        double ackedStatusBarHeight = 0;
        double tabStripHeight = 0;
        // Characters of the longest debug source caption, and the width of "e".
        int debugPortCount = 0;
        double widthOfE = 0;
        // What the tree needs to show its widest node whole.
        double treeContentWidth = 0;
        double checkBoxHeight = 225;
        double buttonHeight = 315;
        bool runAsService = false;
        bool minimised = false;
        bool showInTaskBar = true;
    };

    enum class Action { Nothing, HideWindow, Place };

    Action action = Action::Place;
    // The status text is changed only when shown.
    bool statusTextShown = false;
    Rect statusText;
    Rect tab;
    // Page coordinates; the alarm, system-log and ID-code lists share the height and top.
    Rect alarmList;
    Rect debugList;
    std::array<Rect, SourceBoxes> sourceBoxes{};
    double debugButtonTop = 0;
    double debugCheckTop = 0;
    // Window coordinates: the tree stands over the tab control.
    Rect tree;
    Rect idCodeList;

    static MainBoxGeometry Compute(const Input& input);
};
