/*
 * Stores and restores window places per user in twips, under keys built from each window's object
 * name, and converts through the DPI of the window's screen. Restoring reads the four stored
 * numbers through the current locale, adds the cascade offset and clamps the result into the
 * screen's available area. A window with no stored left or top is then centred over the visible
 * main window. Saving writes either all four values or only left and top, and skips a minimised
 * window.
 */
#include "dialogs/FormPositions.h"

#include "platform/WindowPosition.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
const char* const Suffixes[] = {"_Left", "_Top", "_Width", "_Height"};
// How far each further cascaded window lies from the one before.
constexpr double CascadeTwips = 100;

QString Key(const QWidget& window, int part)
{
    return "Settings/" + window.objectName() + Suffixes[part];
}

QScreen* ScreenOf(const QWidget& window)
{
    QScreen* screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

FormPositions::Twips ScreenTwips(const QWidget& window)
{
    QScreen* screen = ScreenOf(window);
    // With no screen at all the area stays at its zero defaults, which RestoreFormPosition takes
    // as nothing to clamp to.
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    const double k = FormPositions::TwipsPerPixel(window);
    return {area.left() * k, area.top() * k, area.width() * k, area.height() * k};
}

FormPositions::Twips WindowTwips(const QWidget& window)
{
    const double k = FormPositions::TwipsPerPixel(window);
    return {window.x() * k, window.y() * k, window.width() * k, window.height() * k};
}

void Place(QWidget& window, const FormPositions::Twips& twips)
{
    const double k = FormPositions::TwipsPerPixel(window);
    // Each size is at least one pixel, so a stored width or height of 0 still leaves a window on
    // screen.
    window.resize(std::max(1, int(std::lround(twips.width / k))), std::max(1, int(std::lround(twips.height / k))));
    window.move(int(std::lround(twips.left / k)), int(std::lround(twips.top / k)));
}
}  // namespace

namespace FormPositions {

Twips ClampToScreen(const Twips& window, const Twips& screen)
{
    Twips placed = window;
    // Shrinking first keeps each clamp's upper bound at or above its lower one. For example, a
    // window 3000 twips wide at left 18000, on a screen from 0 spanning 19200, stays 3000 wide and
    // moves to left 16200.
    placed.width = std::min(window.width, screen.width);
    placed.height = std::min(window.height, screen.height);
    placed.left = std::clamp(window.left, screen.left, screen.left + screen.width - placed.width);
    placed.top = std::clamp(window.top, screen.top, screen.top + screen.height - placed.height);
    return placed;
}

Twips Centred(const Twips& window, double screenWidth, double screenHeight)
{
    Twips placed = window;
    // Only the screen's size counts, not its origin: a 3000-twip window on a 19200-twip screen
    // gets left (19200 - 3000) / 2 = 8100.
    placed.left = std::max(0.0, (screenWidth - window.width) / 2);
    placed.top = std::max(0.0, (screenHeight - window.height) / 2);
    return placed;
}

double TwipsPerPixel(const QWidget& window)
{
    return WindowPosition::TwipsPerPixel(window.logicalDpiX());
}

double TwipsPerPixelY(const QWidget& window)
{
    return WindowPosition::TwipsPerPixel(window.logicalDpiY());
}

}  // namespace FormPositions

void RestoreFormPosition(QWidget& window, int offset)
{
    const QSettings store;
    FormPositions::Twips twips = WindowTwips(window);
    double* parts[] = {&twips.left, &twips.top, &twips.width, &twips.height};
    const QLocale locale;
    bool placedBefore = false;
    for (int part = 0; part < 4; ++part) {
        bool ok = false;
        // Parsed with the current locale, matching how SaveParts writes the values.
        const double value = locale.toDouble(store.value(Key(window, part)).toString(), &ok);
        if (ok)
            *parts[part] = value;
        // Only a stored left or top counts as having been placed; a stored size alone still leads
        // to centring.
        placedBefore = placedBefore || (ok && part < 2);
    }
    twips.left += offset * CascadeTwips;
    twips.top += offset * CascadeTwips;
    // A screen that has become smaller must not leave the window out of reach.
    const FormPositions::Twips screen = ScreenTwips(window);
    if (screen.width > 0 && screen.height > 0)
        twips = FormPositions::ClampToScreen(twips, screen);
    Place(window, twips);
    // Never placed before: over the main window rather than at the screen's corner.
    if (!placedBefore) {
        CentreOverMainWindow(window);
        const int step = int(std::lround(offset * CascadeTwips / FormPositions::TwipsPerPixel(window)));
        window.move(window.pos() + QPoint(step, step));
    }
}

namespace {
void SaveParts(const QWidget& window, int parts)
{
    if (window.isMinimized())
        return;
    QSettings store;
    const FormPositions::Twips twips = WindowTwips(window);
    QLocale locale;
    // Whole twips without group separators, such as 12345, so the locale parse in
    // RestoreFormPosition reads them back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double values[] = {twips.left, twips.top, twips.width, twips.height};
    for (int part = 0; part < parts; ++part)
        store.setValue(Key(window, part), locale.toString(qint64(std::llround(values[part]))));
}
}  // namespace

void SaveFormPosition(const QWidget& window)
{
    SaveParts(window, 4);
}

bool HasFormPosition(const QWidget& window)
{
    // Only the left key is checked.
    return QSettings().contains(Key(window, 0));
}

void SaveFormLocation(const QWidget& window)
{
    // Width and height keep whatever was stored before.
    SaveParts(window, 2);
}

void CentreOverMainWindow(QWidget& window)
{
    const QWidget* mainWindow = nullptr;
    for (const QWidget* candidate : QApplication::topLevelWidgets()) {
        // The last visible top-level window named MainBox wins, and the window being placed is
        // skipped so it never centres over itself.
        if (candidate != &window && candidate->isVisible() && candidate->objectName() == u"MainBox")
            mainWindow = candidate;
    }
    QScreen* screen = mainWindow ? ScreenOf(*mainWindow) : ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame size, never smaller than the client size, is what gets centred, so the frame is
    // placed as well as the content.
    QRect placed(QPoint(), window.frameGeometry().size().expandedTo(window.size()));
    placed.moveCenter(mainWindow ? mainWindow->frameGeometry().center() : area.center());
    // Never beyond the screen's edges, whatever the main window's place.
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height())));
    window.move(placed.topLeft());
}

void CenterForm(QWidget& window)
{
    const FormPositions::Twips screen = ScreenTwips(window);
    Place(window, FormPositions::Centred(WindowTwips(window), screen.width, screen.height));
}
