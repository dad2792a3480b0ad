#include "editors/SetupLayout.h"

#include <gtest/gtest.h>

namespace {

using Rect = SetupLayout::Rect;

// Designed places: buttons 375 high, value box 300, value column from 3800 to 8600.
SetupLayout::Controls Designed()
{
    SetupLayout::Controls c;
    c.frame[0] = {100, 900, 0, 0};
    c.frame[1] = c.frame[0];
    c.tree = {120, 300, 0, 0};
    c.description = c.tree;
    c.defaultButton = {100, 0, 1200, 375};
    c.setOldValue = {1360, 0, 1200, 375};
    c.save = {100, 0, 1200, 375};
    c.label = {2700, 0, 800, 240};
    c.text = {3800, 0, 4800, 300};
    c.combo = {3800, 0, 4800, 330};
    c.browse = {8100, 0, 500, 375};
    c.folder = c.browse;
    c.selectInsertion = c.browse;
    return c;
}

TEST(SetupLayoutTest, FramesFollowTheDividerAndTheEditorRowTheBottom)
{
    SetupLayout::Controls c = Designed();
    SetupLayout::Form_Resize(c, 9000, 7000, 4000, {});
    EXPECT_EQ(c.save.top, 7000 - 375 - 300);
    const double row = c.save.top - 375 - 100;
    for (const Rect& rect : {c.defaultButton, c.setOldValue, c.text, c.browse, c.folder, c.selectInsertion, c.combo})
        EXPECT_EQ(rect.top, row);
    EXPECT_EQ(c.label.top, row + 30);

    EXPECT_EQ(c.frame[0], (Rect{100, 900, 3850, row - 50 - 900}));
    // The right frame keeps the left one's margin of 100 to the window's edge.
    EXPECT_EQ(c.frame[1], (Rect{4100, 900, 4800, row - 50 - 900}));
    EXPECT_EQ(c.tree, (Rect{120, 300, 3850 - 240, c.frame[0].height - 300 - 150}));
    EXPECT_EQ(c.description, (Rect{120, 300, 4800 - 240, c.tree.height}));
    // Designed places stay.
    EXPECT_EQ(c.text.left, 3800);
    EXPECT_EQ(c.browse.left, 8100);
    EXPECT_EQ(c.save.left, 100);
}

TEST(SetupLayoutTest, ValueBoxMakesRoomForTheListAndTheChooser)
{
    struct Case {
        const char* name;
        SetupLayout::Shown shown;
        double comboBelowRow;
        double textWidth;
    };
    const Case cases[] = {
        // Only the list: it stands in the row.
        {"COMBO", {false, false}, 0, 4800},
        // The list goes under the value box, which reaches the list's right edge.
        {"COMBOEDIT", {true, false}, 300 + 50, 4800},
        // The value box ends 50 before the chooser button.
        {"BROWSE", {true, true}, 300 + 50, 8100 - 3800 - 50},
    };
    for (const Case& test : cases) {
        SetupLayout::Controls c = Designed();
        SetupLayout::Form_Resize(c, 12000, 8000, 6000, test.shown);
        EXPECT_EQ(c.combo.top - c.text.top, test.comboBelowRow) << test.name;
        EXPECT_EQ(c.text.width, test.textWidth) << test.name;
    }
}

TEST(SetupLayoutTest, SizesThatWouldBeNegativeKeepTheLastOnes)
{
    SetupLayout::Controls c = Designed();
    SetupLayout::Form_Resize(c, 9000, 7000, 4000, {});
    const SetupLayout::Controls before = c;

    // Narrower than the divider allows for the right frame: its width stays, its place follows.
    SetupLayout::Form_Resize(c, 4150, 7000, 4000, {});
    EXPECT_EQ(c.frame[1].left, 4100);
    EXPECT_EQ(c.frame[1].width, before.frame[1].width);
    EXPECT_EQ(c.description.width, before.description.width);
    EXPECT_EQ(c.frame[0].width, 3850);

    // Lower than the frames' top: the heights stay, the buttons still follow the bottom.
    SetupLayout::Form_Resize(c, 9000, 1000, 4000, {});
    EXPECT_EQ(c.frame[0].height, before.frame[0].height);
    EXPECT_EQ(c.frame[1].height, before.frame[1].height);
    EXPECT_EQ(c.tree.height, before.tree.height);
    EXPECT_EQ(c.save.top, 1000 - 375 - 300);

    // A frame just high enough for itself but not for the tree inside it.
    SetupLayout::Form_Resize(c, 9000, 900 + 200 + 50 + 375 + 100 + 375 + 300, 4000, {});
    EXPECT_EQ(c.frame[0].height, 200);
    EXPECT_EQ(c.tree.height, before.tree.height);
}

}  // namespace
