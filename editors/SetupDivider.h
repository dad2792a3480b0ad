#pragma once

// The divider between the settings editor's parameter tree and its description: where it is,
// the mouse pointer over it, and dragging it with the left button. Lengths in twips.
class SetupDivider {
public:
    static constexpr double LeftLimit = 1500;
    static constexpr double RightMargin = 300;

    enum class Pointer { Default, Sizing };

    // What the divider is measured against: the window's inner width, the tree frame's top
    // and height, and the width of one screen pixel.
    struct Area {
        double windowWidth = 0;
        double frameTop = 0;
        double frameHeight = 0;
        double pixel = 15;
    };

    // What a mouse report asks of the window.
    struct Step {
        // The divider moved: lay the window out, and show the drag mark at Previous.
        bool moved = false;
        double previous = 0;
        // The left button was let go after a drag: repaint the divider normally.
        bool released = false;
    };

    double DividerPosition() const { return m_DividerPosition; }
    void SetDividerPosition(double position) { m_DividerPosition = position; }
    Pointer MousePointer() const { return m_pointer; }

    // One mouse report in window coordinates; Button is the buttons held, 1 the left alone.
    Step DragSplitter(int button, double x, double y, const Area& area);
    bool IsOnDivider(double x, double y, const Area& area) const;

private:
    double m_DividerPosition = 0;
    int m_LastDragButton = 0;
    Pointer m_pointer = Pointer::Default;
};
