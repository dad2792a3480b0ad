#include "dialogs/MapReference.h"

#include "platform/ValueConversion.h"

#include <QStringList>
#include <cmath>

namespace {

qint32 Whole(const QString& field)
{
    const double value = std::nearbyint(Val(field));
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return qint32(-2147483647 - 1);
    return qint32(value);
}

}  // namespace

MapReference MapReference::Parse(const QString& reference)
{
    const QStringList fields = reference.split(u'/');
    MapReference parsed;
    parsed.FileName = fields.value(0);
    const QString x = fields.value(1);
    const QString y = fields.value(2);
    parsed.HasLocation = !x.trimmed().isEmpty() || !y.trimmed().isEmpty();
    if (parsed.HasLocation) {
        parsed.X = Whole(x);
        parsed.Y = Whole(y);
    }
    return parsed;
}
