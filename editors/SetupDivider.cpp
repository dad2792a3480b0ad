/*
 * Tracks the divider across mouse reports: hovering sets the pointer, and a left-button drag begun
 * on the divider moves it within its limits.
 */
#include "editors/SetupDivider.h"

bool SetupDivider::IsOnDivider(double x, double y, const Area& area) const
{
    const double d = m_DividerPosition;
    // With the usual 15 twips a pixel, the band reaches 60 twips either side of the divider, and
    // only within the frame's height.
    return d - 4 * area.pixel < x && x < d + 4 * area.pixel && area.frameTop < y && y < area.frameTop + area.frameHeight;
}

SetupDivider::Step SetupDivider::DragSplitter(int button, double x, double y, const Area& area)
{
    Step step;
    if (button != 1) {
        // The pointer changes only without the left button, so a drag starts from the divider.
        m_pointer = IsOnDivider(x, y, area) ? Pointer::Sizing : Pointer::Default;
    } else if (m_pointer == Pointer::Sizing && LeftLimit < x && x < area.windowWidth - RightMargin) {
        step.moved = true;
        step.previous = m_DividerPosition;
        m_DividerPosition = x;
    }
    step.released = button == 0 && m_LastDragButton == 1;
    m_LastDragButton = button;
    return step;
}
