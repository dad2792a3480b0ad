// Where the main window's parts go for a client area, tab and status-bar heights, in twips.
#include "mainwindow/layout/MainBoxGeometry.h"

#include <gtest/gtest.h>

namespace {

using G = MainBoxGeometry;

// Builds a 15000 by 9000 twip client with a 420 toolbar, a 360 tab strip, a 600.4 unacked and a
// 900 acked status height, and the status bar and toolbar both on.
G::Input Window(int tab)
{
    G::Input in;
    in.clientWidth = 15000;
    in.clientHeight = 9000;
    in.currentTab = tab;
    in.viewAlarmStatusBar = true;
    in.toolbarVisible = true;
    in.toolbarHeight = 420;
    // The cases expect 600 here, so the fraction never reaches the placed rectangles.
    in.unackedStatusBarHeight = 600.4f;
    in.ackedStatusBarHeight = 900;
    in.tabStripHeight = 360;
    return in;
}

TEST(MainBoxGeometry, TabStartsUnderToolbarAndTheStatusTextOfItsTab)
{
    struct Case {
        const char* what;
        int tab;
        bool statusBar;
        bool toolbar;
        bool statusShown;
        double tabTop;
        double tabHeight;
        double statusTop;
    };
    // Example, first row: the status text sits at 420 under the toolbar, and the tab starts at 420
    // + 600 = 1020 with height 9000 - 600 - 420 = 7980. Tabs 2 and 5 show no status text, so there
    // the tab starts right under the toolbar.
    const Case cases[] = {
        {"unacked: status 600 under the toolbar", 0, true, true, true, 420 + 600, 9000 - 600 - 420, 420},
        {"acked: its own status height", 1, true, true, true, 420 + 900, 9000 - 900 - 420, 420},
        {"system log: no status text", 2, true, true, false, 420, 9000 - 420, 0},
        {"types: no status text", 5, true, true, false, 420, 9000 - 420, 0},
        {"status bar off", 0, false, true, false, 420, 9000 - 420, 0},
        {"no toolbar: status at the top", 0, true, false, true, 600, 9000 - 600, 0},
        {"neither", 3, false, false, false, 0, 9000, 0},
    };
    for (const Case& c : cases) {
        G::Input in = Window(c.tab);
        in.viewAlarmStatusBar = c.statusBar;
        in.toolbarVisible = c.toolbar;
        const G g = G::Compute(in);
        EXPECT_EQ(g.action, G::Action::Place) << c.what;
        EXPECT_EQ(g.statusTextShown, c.statusShown) << c.what;
        EXPECT_DOUBLE_EQ(g.tab.top, c.tabTop) << c.what;
        EXPECT_DOUBLE_EQ(g.tab.height, c.tabHeight) << c.what;
        EXPECT_DOUBLE_EQ(g.tab.width, 15000) << c.what;
        // The status text position is only checked when it is shown, because otherwise its
        // rectangle is not meaningful.
        if (c.statusShown) {
            EXPECT_DOUBLE_EQ(g.statusText.top, c.statusTop) << c.what;
            EXPECT_DOUBLE_EQ(g.statusText.width, 15000) << c.what;
        }
    }
}

TEST(MainBoxGeometry, ServiceAndMinimisedWindowsArePlacedNowhere)
{
    struct Case {
        const char* what;
        bool service;
        bool minimised;
        bool taskBar;
        G::Action action;
    };
    // A service is never placed, whether minimised or not. A minimised window is hidden only when
    // it is off the task bar; in the task bar it is left as it is.
    const Case cases[] = {
        {"service", true, false, true, G::Action::Nothing},
        {"service minimised off the task bar", true, true, false, G::Action::Nothing},
        {"minimised in the task bar", false, true, true, G::Action::Nothing},
        {"minimised off the task bar", false, true, false, G::Action::HideWindow},
        {"normal", false, false, false, G::Action::Place},
    };
    for (const Case& c : cases) {
        G::Input in = Window(0);
        in.runAsService = c.service;
        in.minimised = c.minimised;
        in.showInTaskBar = c.taskBar;
        EXPECT_EQ(G::Compute(in).action, c.action) << c.what;
    }
}

TEST(MainBoxGeometry, ListsTreeAndIdCodesShareThePage)
{
    struct Case {
        double clientWidth;
        double treeWidth;
        double idCodeLeft;
        double contentWidth = 0;
    };
    // The tree is a sixth of the list, never below 2000, and as wide as its widest node up to
    // half of the list.
    const Case cases[] = {{15000, (15000 - 100) / 6.0, 50 + (15000 - 100) / 6.0 + 50},
                          {9000, 2000, 2100},
                          {9000, 3000, 3100, 3000},
                          {9000, (9000 - 100) / 2.0, 50 + (9000 - 100) / 2.0 + 50, 6000},
                          {15000, (15000 - 100) / 6.0, 50 + (15000 - 100) / 6.0 + 50, 1500}};
    for (const Case& c : cases) {
        G::Input in = Window(4);
        in.clientWidth = c.clientWidth;
        in.treeContentWidth = c.contentWidth;
        const G g = G::Compute(in);
        // The alarm list is inset 50 on each side and 40 from the top, so it is 9000 - 420 - 100 -
        // 360 = 8120 high on the page.
        EXPECT_EQ(g.alarmList, (G::Rect{50, 40, c.clientWidth - 100, 9000 - 420 - 100 - 360}));
        EXPECT_DOUBLE_EQ(g.tree.width, c.treeWidth);
        EXPECT_DOUBLE_EQ(g.tree.top, 420 + 40);
        EXPECT_DOUBLE_EQ(g.tree.height, g.alarmList.height);
        EXPECT_DOUBLE_EQ(g.idCodeList.left, c.idCodeLeft);
        // The ID code list starts 50 right of the tree and takes the list width the tree leaves.
        EXPECT_DOUBLE_EQ(g.idCodeList.width, g.alarmList.width - c.treeWidth);
    }
}

TEST(MainBoxGeometry, DebugSourceBoxesStandInOneRowUnderTheList)
{
    G::Input in = Window(3);
    in.debugPortCount = 8;
    in.widthOfE = 90;
    const G g = G::Compute(in);
    // The page is the client height less the toolbar, 8580.
    const double pageHeight = 9000 - 420;
    // 8580 - 100 - 360 - 225 - 315 - 100 - 100 = 7380 is left for the debug list.
    EXPECT_DOUBLE_EQ(g.debugList.height, pageHeight - 100 - 360 - 225 - 315 - 100 - 100);
    // The boxes are 1220 wide and touch each other: 250 + 1220 = 1470, and 1470 + 1220 = 2690.
    // Only the first three of the eight ports are checked.
    const double lefts[] = {250, 1470, 2690};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(g.sourceBoxes[size_t(i)].left, lefts[i]);
        EXPECT_DOUBLE_EQ(g.sourceBoxes[size_t(i)].width, 1220);
        EXPECT_DOUBLE_EQ(g.sourceBoxes[size_t(i)].top, 40 + g.debugList.height + 50);
    }
    // The buttons sit 50 below the 225-high source boxes, and the check box sits 45 lower than the
    // buttons.
    EXPECT_DOUBLE_EQ(g.debugButtonTop, g.sourceBoxes[0].top + 225 + 50);
    EXPECT_DOUBLE_EQ(g.debugCheckTop, g.debugButtonTop + 45);
}

}  // namespace
