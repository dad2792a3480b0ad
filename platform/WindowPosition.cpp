/*
 * Writes a window's rectangle into a settings group as four numeric strings and reads it back.
 * Each key is the window name with a suffix from Parts. Save syncs the settings at once, and
 * Restore leaves any value that has no key as given. The pixel and twip helpers round to the
 * nearest whole unit.
 */
#include "platform/WindowPosition.h"

#include "platform/ValueConversion.h"

#include <QSettings>

#include <cmath>

namespace WindowPosition {

namespace {
const char* const Parts[] = {"_Left", "_Top", "_Width", "_Height"};
}

void Save(QSettings& settings, const QString& section, const QString& windowName, const TwipRect& rect)
{
    const int values[] = {rect.Left, rect.Top, rect.Width, rect.Height};
    settings.beginGroup(section);
    for (int i = 0; i < 4; ++i)
        settings.setValue(windowName + QLatin1String(Parts[i]), QString::number(values[i]));
    settings.endGroup();
    settings.sync();
}

TwipRect Restore(QSettings& settings, const QString& section, const QString& windowName, const TwipRect& current)
{
    int values[] = {current.Left, current.Top, current.Width, current.Height};
    settings.beginGroup(section);
    for (int i = 0; i < 4; ++i) {
        const QString key = windowName + QLatin1String(Parts[i]);
        if (settings.contains(key))
            values[i] = CLng(Val(settings.value(key).toString()));
    }
    settings.endGroup();
    return {values[0], values[1], values[2], values[3]};
}

double TwipsPerPixel(double dotsPerInch)
{
    return 1440.0 / (dotsPerInch > 0 ? dotsPerInch : 96.0);
}

int PixelsToTwips(int pixels, double dotsPerInch)
{
    // At 120 dots per inch a pixel is 12 twips, so 10 pixels become 120 twips; lround rounds
    // halves away from zero.
    return static_cast<int>(std::lround(pixels * TwipsPerPixel(dotsPerInch)));
}

int TwipsToPixels(int twips, double dotsPerInch)
{
    // At 144 dots per inch a pixel is 10 twips, so 1005 twips give 100.5, which rounds to 101
    // pixels.
    return static_cast<int>(std::lround(twips / TwipsPerPixel(dotsPerInch)));
}

}  // namespace WindowPosition
