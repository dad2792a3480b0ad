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

// `SaveWindowPosition` and `RestoreWindowPosition`: section "Settings_" and the
// listening port text of the per-user settings, four values named by the window's name and
// "_Left", "_Top", "_Width", "_Height", in twips.
namespace WindowPosition {

QString Section(const QString& portText);
void Save(QSettings& settings, const QString& portText, const QString& windowName, const TwipRect& rect);
// Each value with the window's current one as default.
TwipRect Restore(QSettings& settings, const QString& portText, const QString& windowName, const TwipRect& current);

// 1440 twips an inch: 15 twips a pixel at 96 dots per inch.
int PixelsToTwips(int pixels, double dotsPerInch);
int TwipsToPixels(int twips, double dotsPerInch);

}  // namespace WindowPosition
