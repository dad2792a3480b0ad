/*
 * Checks the divider between the setup window's two frames. A move with no button shows the sizing
 * pointer only near the divider and within the frame's height. A left-button move begun from that
 * pointer drags the divider between limits, and the first no-button move afterwards reports the
 * release once.
 */
#include "editors/SetupDivider.h"

#include <gtest/gtest.h>

namespace {

// A window 9000 wide, the tree frame from 900 to 5900, 15 twips a pixel.
const SetupDivider::Area Window{9000, 900, 5000, 15};
// Button codes as DragSplitter takes them: none, left and right.
constexpr int NoButton = 0;
constexpr int Left = 1;
constexpr int Right = 2;

// A divider at the given position whose pointer no move has set yet.
SetupDivider At(double position)
{
    SetupDivider divider;
    divider.SetDividerPosition(position);
    return divider;
}

// Four pixels of 15 twips make 60, so x from 3941 to 4059 and y from 901 to 5899 count as on the
// divider.
TEST(SetupDividerTest, PointerShowsTheDividerOnlyWithinFourPixels)
{
    struct Case {
        double x;
        double y;
        bool on;
    };
    // All bounds are strict.
    const Case cases[] = {{4000, 3000, true},  {4059, 3000, true},  {3941, 3000, true}, {4060, 3000, false},
                          {3940, 3000, false}, {4000, 900, false},  {4000, 901, true},  {4000, 5900, false},
                          {4000, 5899, true}};
    for (const Case& test : cases) {
        SetupDivider divider = At(4000);
        divider.DragSplitter(NoButton, test.x, test.y, Window);
        EXPECT_EQ(divider.MousePointer() == SetupDivider::Pointer::Sizing, test.on) << test.x << "," << test.y;
    }
    // A right-button move sets the pointer back to the default one.
    SetupDivider divider = At(4000);
    divider.DragSplitter(NoButton, 4000, 3000, Window);
    divider.DragSplitter(Right, 6000, 3000, Window);
    EXPECT_EQ(divider.MousePointer(), SetupDivider::Pointer::Default);
}

TEST(SetupDividerTest, DragStartsOnlyFromTheSizingPointerAndStopsAtItsLimits)
{
    SetupDivider divider = At(4000);
    // The button held down away from the divider moves nothing.
    EXPECT_FALSE(divider.DragSplitter(Left, 3000, 3000, Window).moved);
    EXPECT_EQ(divider.DividerPosition(), 4000);
    divider.DragSplitter(NoButton, 3000, 3000, Window);

    // The sizing pointer has to be shown first; only then does the left button start a drag.
    divider.DragSplitter(NoButton, 4000, 3000, Window);
    SetupDivider::Step step = divider.DragSplitter(Left, 3000, 3000, Window);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.previous, 4000);
    EXPECT_FALSE(step.released);
    // Holding the button, the pointer stays the sizing one even far from the divider.
    EXPECT_EQ(divider.MousePointer(), SetupDivider::Pointer::Sizing);
    // 1500 and 1400 are refused, so the last position taken, 1501, stays; at the right end 8700
    // and beyond are refused the same way.
    for (double x : {2000.0, 1501.0, 1500.0, 1400.0})
        divider.DragSplitter(Left, x, 3000, Window);
    EXPECT_EQ(divider.DividerPosition(), 1501);
    for (double x : {8699.0, 8700.0, 9500.0})
        divider.DragSplitter(Left, x, 3000, Window);
    EXPECT_EQ(divider.DividerPosition(), 8699);

    step = divider.DragSplitter(NoButton, 8699, 3000, Window);
    EXPECT_TRUE(step.released);
    EXPECT_FALSE(step.moved);
    // The release is reported only once; the second no-button move reports nothing.
    EXPECT_FALSE(divider.DragSplitter(NoButton, 8699, 3000, Window).released);
}

}  // namespace
