#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Position and size of a window per user, in twips, under "Settings/<form name>_Left" and
// the like; the form name is the window's object name.
namespace FormPositions {

struct Twips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Twips&) const = default;
};

// A stored window placed on a screen: moved and shrunk so that it lies wholly inside.
Twips ClampToScreen(const Twips& window, const Twips& screen);
// Left and top that centre a window; never below 0.
Twips Centred(const Twips& window, double screenWidth, double screenHeight);

// Across and down the window's screen.
double TwipsPerPixel(const QWidget& window);
double TwipsPerPixelY(const QWidget& window);

}  // namespace FormPositions

// Left and top from the store plus offset x 100 twips (cascaded windows), width and height
// from the store; each missing or unreadable value keeps the window's own. A window never
// placed before opens centred over the main window, cascaded by the offset.
void RestoreFormPosition(QWidget& window, int offset);
// Nothing for a minimised window.
void SaveFormPosition(const QWidget& window);
// Whether a position of the window is kept.
bool HasFormPosition(const QWidget& window);
// Left and top only, for a window whose size follows its content; nothing when minimised.
void SaveFormLocation(const QWidget& window);
void CenterForm(QWidget& window);
// Centred over the shown main window, else over the screen; inside the screen in any case.
void CentreOverMainWindow(QWidget& window);
