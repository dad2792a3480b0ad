/*
 * Turns a row's colouring mode and its cell values into the number of a colour pair, and a
 * platform colour value into a QColor.
 */
#include "mainwindow/lists/AlarmRowColours.h"

#include "platform/ValueConversion.h"

#include <cmath>

namespace AlarmRowColours {

int StateNumber(int behaviour, int row, int iconNumber, const QString& prioText)
{
    switch (behaviour) {
    case 1:
        // Icon numbers count from 1, so icon 1 takes pair 0; icon 0 gives -1 and keeps the list's
        // colours.
        return iconNumber - 1;
    case 2: {
        // Any priority out of 0..9, however large, keeps the list's colours.
        const double priority = std::nearbyint(Val(prioText));
        return priority >= 0 && priority <= 9 ? int(priority) : -1;
    }
    case 3:
        return row % 2 == 0 ? 8 : 9;
    default:
        return -1;
    }
}

QColor Colour(qint32 platformColour)
{
    const quint32 value = quint32(platformColour);
    // Bytes from the lowest are red, green and blue, and the top byte is dropped: 0x00FF8000 gives
    // red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace AlarmRowColours
