#pragma once

#include <QString>
#include <QStringList>

// The lists of remembered alarm codes and texts of `Combo_AlarmCode` and `Combo_Expanded`
//; entries are compared exactly, letter case included.
namespace RememberedList {

// Enter in the box: the text is appended when it is not empty and no entry equals it.
bool ShouldAppend(const QStringList& entries, const QString& text);
// "X": the position of the first entry equal to the text, -1 when none (nothing happens).
int PositionToRemove(const QStringList& entries, const QString& text);

}  // namespace RememberedList
