#pragma once

#include <QColor>
#include <QString>

// Colour settings: six hexadecimal digits RRGGBB; a colour pair is two of them joined by ";".
class SettingColour {
public:
    // A text shorter than six digits is read all the same: "FF" is red.
    static QColor ToColour(const QString& text);
    static QString ToText(const QColor& colour);
    // The value after colour Index (0 or 1) of a setting became Chosen. A pair keeps its other
    // colour; Pair says the setting is a pair even when its value has no ";" yet.
    static QString Replace(const QString& oldValue, int index, const QColor& chosen, bool pair);
};
