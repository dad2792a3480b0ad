#pragma once

#include "core/templates/TemplateItem.h"

#include <QList>
#include <QString>

// Cuts a text into plain text and square-bracket items. A bracket is a "[" with a "]" after
// it and no other "[" in between; its inner text is split at ":". A number alone from 1 to
// 255 is a character code, any other number stays text; with directives on, a name
// "REPLACE", "R", "CUTFROM", "CF", "CUTUNTIL" or "CU" makes a directive; everything else is a
// placeholder. Adjacent text is joined into one item.
namespace TemplateScanner {

enum class Directives { On, Off };

QList<TemplateItem> Scan(const QString& text, Directives directives);

// Numbers read from a template are bounded, so no settings text makes the station allocate
// or draw without limit.
constexpr qint32 MaxWidth = 4096;
constexpr double MinFontSize = 4.0;
constexpr double MaxFontSize = 200.0;
// A placeholder's width (its leading number), at most MaxWidth; 0 or below empties the value.
qint32 WidthOf(const QString& width);
// A font directive's size in points, within MinFontSize and MaxFontSize; a value of 0 or
// below (no number) stays as it is, so the font keeps its size.
double FontSizeOf(const QString& size);

}  // namespace TemplateScanner
