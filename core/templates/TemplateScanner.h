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

}  // namespace TemplateScanner
