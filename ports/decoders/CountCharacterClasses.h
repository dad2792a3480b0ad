#pragma once

#include <QStringView>

// The lengths of the runs of "a"-"z", "A"-"Z" and digits at the start of a
// text; at most one of them is not 0.
void CountCharacterClasses(QStringView text, int& lowerCount, int& upperCount, int& digitCount);
