/*
 * Splits a "file/X/Y" map reference into its parts; a location exists when either X or Y is
 * non-blank.
 */
#include "dialogs/MapReference.h"

#include "platform/ValueConversion.h"

#include <QStringList>

MapReference MapReference::Parse(const QString& reference)
{
    const QStringList fields = reference.split(u'/');
    MapReference parsed;
    parsed.FileName = fields.value(0);
    const QString x = fields.value(1);
    const QString y = fields.value(2);
    // For example, "city.bmp/120/45" gives X 120 and Y 45.
    parsed.HasLocation = !x.trimmed().isEmpty() || !y.trimmed().isEmpty();
    if (parsed.HasLocation) {
        parsed.X = CLng(Val(x));
        parsed.Y = CLng(Val(y));
    }
    return parsed;
}
