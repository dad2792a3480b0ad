#pragma once

#include <QPoint>
#include <QtGlobal>

// Where the map picture, its scroll bars and the location cross stand inside the map
// window, in pixels. The picture's top-left corner never moves into the view (offsets are 0
// or less); the bars give the scrolled-past share of what does not fit, 0 to 100.
class MapView {
public:
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 1000;
    static constexpr int ZoomStep = 20;

    // The window's inside and the fixed sizes of its status bar and scroll bars.
    void SetFrame(int insideWidth, int insideHeight, int statusBarHeight, int hScrollHeight, int vScrollWidth);
    void SetPicture(double width, double height);
    void SetLocation(qint32 x, qint32 y) { m_locationX = x; m_locationY = y; }

    // False, and nothing changed, outside 10 to 1000 % or at the current zoom.
    bool SetZoom(int zoom);
    // Which bars show and how large the view is.
    void Layout();
    void ScrollH(int value);
    void ScrollV(int value);
    // Scrolls the location to the middle of the view, on each axis where it can.
    void FindAlarmCenter();

    // The middle of the cross.
    QPoint CrossCenter() const;
    // The map pixel under a point of the picture element.
    QPoint MapPoint(int x, int y) const;

    int CurrentZoom() const { return m_currentZoom; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ViewWidth() const { return m_viewWidth; }
    int ViewHeight() const { return m_viewHeight; }
    bool HScrollShown() const { return m_hShown; }
    bool VScrollShown() const { return m_vShown; }
    int HScrollValue() const { return m_hValue; }
    int VScrollValue() const { return m_vValue; }

private:
    int m_insideWidth = 0;
    int m_insideHeight = 0;
    int m_statusBarHeight = 0;
    int m_hScrollHeight = 0;
    int m_vScrollWidth = 0;
    double m_pictureWidth = 0;
    double m_pictureHeight = 0;
    qint32 m_locationX = 0;
    qint32 m_locationY = 0;
    int m_currentZoom = 100;
    int m_previousZoom = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    bool m_hShown = false;
    bool m_vShown = false;
    int m_hValue = 0;
    int m_vValue = 0;
};
