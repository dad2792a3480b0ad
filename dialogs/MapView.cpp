/*
 * Computes the map window's geometry without touching widgets. SetFrame and SetPicture supply
 * sizes; SetZoom scales the picture and keeps the middle fixed; Layout picks the bars; ScrollH,
 * ScrollV and FindAlarmCenter turn bar positions into offsets of 0 or less.
 */
#include "dialogs/MapView.h"

#include <cmath>

namespace {

// Half to the even neighbour, as the platform rounds.
int Whole(double value)
{
    return int(std::nearbyint(value));
}

// A bar position from an offset; false where the division is undefined or the result is
// outside the bar's range, and the bar then keeps its place.
bool BarValue(double offset, double spare, int& value)
{
    const double perCent = spare / 100.0;
    if (perCent == 0.0)
        return false;
    // For example, an offset of -150 with a spare of -300 gives -150 / -3 = 50.
    const double result = std::nearbyint(offset / perCent);
    if (!std::isfinite(result) || result < 0 || result > 100)
        return false;
    value = int(result);
    return true;
}

}  // namespace

void MapView::SetFrame(int insideWidth, int insideHeight, int statusBarHeight, int hScrollHeight, int vScrollWidth)
{
    m_insideWidth = insideWidth;
    m_insideHeight = insideHeight;
    m_statusBarHeight = statusBarHeight;
    m_hScrollHeight = hScrollHeight;
    m_vScrollWidth = vScrollWidth;
}

void MapView::SetPicture(double width, double height)
{
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_width = Whole(width);
    m_height = Whole(height);
}

bool MapView::SetZoom(int zoom)
{
    if (zoom < MinZoom || zoom > MaxZoom || zoom == m_previousZoom)
        return false;
    // For example, an 800-pixel-wide picture at zoom 150 becomes 1200 wide.
    m_width = Whole(m_pictureWidth * zoom / 100.0);
    m_height = Whole(m_pictureHeight * zoom / 100.0);
    int left = m_left;
    int top = m_top;
    // The first zoom keeps the offsets and skips Layout, so its bar values use the last Layout's
    // view size.
    if (m_previousZoom > 0) {
        Layout();
        // The picture point at the middle of the inside stays there.
        const double ratio = double(zoom) / m_previousZoom;
        left = Whole(double(left) * zoom / m_previousZoom);
        // For example, going from 100 to 200 at left 0 with an inside width of 600 gives left =
        // -300.
        left = Whole(left - (m_insideWidth / 2.0) * (ratio - 1));
        // If the picture would leave a gap at the right or bottom, the offset goes back to 0
        // instead.
        if (m_width + left < m_viewWidth)
            left = 0;
        top = Whole(double(top) * zoom / m_previousZoom);
        top = Whole(top - (m_insideHeight / 2.0) * (ratio - 1));
        if (m_height + top < m_viewHeight)
            top = 0;
        left = qMin(left, 0);
        top = qMin(top, 0);
    }
    BarValue(top, m_viewHeight - m_height, m_vValue);
    BarValue(left, m_viewWidth - m_width, m_hValue);
    m_left = left;
    m_top = top;
    m_previousZoom = zoom;
    m_currentZoom = zoom;
    return true;
}

void MapView::Layout()
{
    int spareWidth = m_insideWidth - m_width;
    int spareHeight = m_insideHeight - m_statusBarHeight - m_height;
    m_hShown = spareWidth < 0;
    // A second pass is needed because one bar's space can make the other side overflow. For
    // example, a picture 7 pixels narrower than the inside overflows once a 17-pixel vertical bar
    // shows.
    if (m_hShown)
        spareHeight -= m_hScrollHeight;
    m_vShown = spareHeight < 0;
    if (m_vShown)
        spareWidth -= m_vScrollWidth;
    if (!m_hShown && spareWidth < 0) {
        m_hShown = true;
        spareHeight -= m_hScrollHeight;
    }
    if (!m_vShown && spareHeight < 0) {
        m_vShown = true;
        spareWidth -= m_vScrollWidth;
    }
    m_viewWidth = m_insideWidth - (m_vShown ? m_vScrollWidth : 0);
    m_viewHeight = m_insideHeight - m_statusBarHeight - (m_hShown ? m_hScrollHeight : 0);
}

void MapView::ScrollH(int value)
{
    m_hValue = value;
    const int visible = m_insideWidth - (m_vShown ? m_vScrollWidth : 0);
    // For example, value 50 with width 1200 and 600 visible gives left -300.
    m_left = Whole(-double(value) * (m_width - visible) / 100.0);
}

void MapView::ScrollV(int value)
{
    m_vValue = value;
    const int visible = m_insideHeight - m_statusBarHeight - (m_hShown ? m_hScrollHeight : 0);
    m_top = Whole(-double(value) * (m_height - visible) / 100.0);
}

void MapView::FindAlarmCenter()
{
    int value = 0;
    // For example, location X 400 at zoom 200 in a 600-wide view gives offset 500 and spare 600,
    // so the bar goes to 83. A location near the edge gives a negative offset, and the bar stays.
    if (m_hShown && m_locationX > 0 && m_pictureWidth > 0 &&
        BarValue(m_locationX * m_currentZoom / 100.0 - m_viewWidth / 2.0, m_width - m_viewWidth, value))
        ScrollH(value);
    if (m_vShown && m_locationY > 0 && m_pictureHeight > 0 &&
        BarValue(m_locationY * m_currentZoom / 100.0 - m_viewHeight / 2.0, m_height - m_viewHeight, value))
        ScrollV(value);
}

QPoint MapView::CrossCenter() const
{
    // The result is in view coordinates, where the overlay sits; e.g. 400 at zoom 200 with left
    // -498 gives 302.
    return QPoint(Whole(m_locationX * m_currentZoom / 100.0 + m_left), Whole(m_locationY * m_currentZoom / 100.0 + m_top));
}

QPoint MapView::MapPoint(int x, int y) const
{
    // The division is by m_currentZoom, which is 100 at first and otherwise only a value from 10
    // to 1000.
    return QPoint(int(std::floor(double(x) * 100 / m_currentZoom)), int(std::floor(double(y) * 100 / m_currentZoom)));
}
