#include "editors/SettingColour.h"

#include "core/settings/SettingValue.h"

QColor SettingColour::ToColour(qint32 value)
{
    // The platform's colour value holds red in its lowest byte.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor SettingColour::Shown(const QString& value, int index, bool pair)
{
    if (!pair)
        return ToColour(SettingValue::Colour(value));
    const SettingValue::ColourPair colours = SettingValue::ColourPairOf(value);
    return ToColour(index == 0 ? colours.fore : colours.back);
}

QString SettingColour::ToText(const QColor& colour)
{
    return SettingValue::ColourText(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QString SettingColour::Replace(const QString& oldValue, int index, const QColor& chosen, bool pair)
{
    const QString h = ToText(chosen);
    if (!pair && !oldValue.contains(u';'))
        return h;
    // The other colour is written as the station reads it now, so a pair of odd length mends
    // into one that reads as shown.
    const QString other = ToText(Shown(oldValue, 1 - index, true));
    return index == 0 ? h + u';' + other : other + u';' + h;
}
