/*
 * Computes the settings editor's layout in twips from the inner size and the divider position: the
 * editor row is pinned above the Save button, and the two frames split the width at the divider.
 */
#include "editors/SetupLayout.h"

namespace {

void SetSize(double& size, double value)
{
    if (value >= 0)
        size = value;
}

}  // namespace

void SetupLayout::Form_Resize(Controls& c, double W, double H, double D, const Shown& shown)
{
    const double h = c.defaultButton.height;
    // Save sits 300 twips above the bottom edge, and the editor row stands one button height plus
    // 100 twips above Save's top.
    c.save.top = H - h - 300;

    const double T = c.save.top - h - 100;
    for (Rect* rect : {&c.defaultButton, &c.setOldValue, &c.colour[0], &c.colour[1], &c.picture[0], &c.picture[1],
                       &c.text, &c.browse, &c.folder, &c.selectInsertion})
        rect->top = T;
    // A list that goes with a value box sits under it.
    c.combo.top = shown.text ? T + c.text.height + 50 : T;
    c.label.top = c.combo.top + 30;

    if (shown.chooser)
        SetSize(c.text.width, c.browse.left - c.text.left - 50);
    else
        SetSize(c.text.width, c.combo.left + c.combo.width - c.text.left);

    SetSize(c.frame[0].height, T - 50 - c.frame[0].top);
    SetSize(c.frame[1].height, c.frame[0].height);
    SetSize(c.tree.height, c.frame[0].height - c.tree.top - 150);
    SetSize(c.description.height, c.tree.height);

    c.frame[0].left = 100;
    // Example: with the divider at 4000 the left frame is 3850 wide and the right frame starts at
    // 4100.
    SetSize(c.frame[0].width, D - 50 - 100);
    c.frame[1].left = D + 100;
    // The right frame keeps the left one's margin to the window's edge.
    SetSize(c.frame[1].width, W - c.frame[1].left - 100);
    SetSize(c.tree.width, c.frame[0].width - 2 * c.tree.left);
    SetSize(c.description.width, c.frame[1].width - 2 * c.description.left);
}
