#pragma once

#include <QString>

class QSettings;

// A window's position and size in twips, as the settings keep them.
struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// Window positions in the per-user settings: four values of a section, named by the window's
// name and "_Left", "_Top", "_Width", "_Height", in twips, so stored positions keep their meaning across screens.
namespace WindowPosition {

void Save(QSettings& settings, const QString& section, const QString& windowName, const TwipRect& rect);
// Each value with the window's current one as default.
TwipRect Restore(QSettings& settings, const QString& section, const QString& windowName, const TwipRect& current);

// 1440 twips an inch: 15 twips a pixel at 96 dots per inch, which an unknown resolution is taken for.
double TwipsPerPixel(double dotsPerInch);
int PixelsToTwips(int pixels, double dotsPerInch);
int TwipsToPixels(int twips, double dotsPerInch);

}  // namespace WindowPosition
