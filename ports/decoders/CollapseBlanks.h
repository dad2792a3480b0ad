#pragma once

#include <QString>

// Blanks at both ends removed and every run of blanks inside made one blank. Only the
// blank counts: tabs stay.
QString CollapseBlanks(const QString& text);
