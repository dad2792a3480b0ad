#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// The colour state of an alarm-list row under a colouring mode: 1 by status icon, 2 by the
// priority cell, 3 alternating rows (pairs 8 and 9). -1 leaves the row in the list's colours.
namespace AlarmRowColours {

int StateNumber(int behaviour, int row, int iconNumber, const QString& prioText);

// A platform colour value (red in the lowest byte).
QColor Colour(qint32 platformColour);

}  // namespace AlarmRowColours
