#include "mainwindow/FormPosition.h"

#include "platform/WindowPosition.h"

#include <QSettings>
#include <QWidget>

namespace {

const QString Section = QStringLiteral("Settings");
constexpr int CascadeTwips = 100;

// Left and top are the frame's, as move() takes them; width and height the client area's.
TwipRect TwipsOf(const QWidget& window)
{
    const double dpi = window.logicalDpiX();
    const auto twips = [dpi](int pixels) { return WindowPosition::PixelsToTwips(pixels, dpi); };
    return {twips(window.x()), twips(window.y()), twips(window.width()), twips(window.height())};
}

}  // namespace

void SaveFormPosition(const QWidget& window)
{
    if (window.isMinimized())
        return;
    QSettings settings;
    WindowPosition::Save(settings, Section, window.objectName(), TwipsOf(window));
}

void RestoreFormPosition(QWidget& window, int offset)
{
    QSettings settings;
    const TwipRect current = TwipsOf(window);
    const TwipRect stored = WindowPosition::Restore(settings, Section, window.objectName(), current);
    // Without stored values the window manager still places the window.
    if (stored == current && offset == 0)
        return;
    const double dpi = window.logicalDpiX();
    const auto pixels = [dpi](int twips) { return WindowPosition::TwipsToPixels(twips, dpi); };
    window.move(pixels(stored.Left + offset * CascadeTwips), pixels(stored.Top + offset * CascadeTwips));
    // A size the window cannot take is left as it is.
    if (stored.Width > 0 && stored.Height > 0)
        window.resize(pixels(stored.Width), pixels(stored.Height));
}
