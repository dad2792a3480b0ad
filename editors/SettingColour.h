#pragma once

#include <QColor>
#include <QString>

// Colour settings in the editor: six hexadecimal digits RRGGBB; a colour pair is two of them
// joined by ";". What the editor shows is what the station reads (SettingValue).
class SettingColour {
public:
    static QColor ToColour(qint32 value);
    // Colour Index (0 or 1) of a value, as the station reads it: a text shorter than six
    // digits is read all the same ("FF" is red), a pair by its fixed character places.
    static QColor Shown(const QString& value, int index, bool pair);
    static QString ToText(const QColor& colour);
    // The value after colour Index (0 or 1) of a setting became Chosen. A pair keeps its other
    // colour; Pair says the setting is a pair even when its value has no ";" yet.
    static QString Replace(const QString& oldValue, int index, const QColor& chosen, bool pair);
};
