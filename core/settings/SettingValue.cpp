#include "core/settings/SettingValue.h"

#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace SettingValue {

namespace {

// Characters first..first+1 (from 1), as many as there are.
QString Pair(const QString& text, int first)
{
    return text.mid(first - 1, 2);
}

}  // namespace

qint16 Int16(const QString& text)
{
    return CInt(Val(text));
}

qint32 Int32(const QString& text)
{
    return CLng(Val(text));
}

bool Flag(const QString& text)
{
    return Val(text) != 0.0;
}

bool FlagIsOne(const QString& text)
{
    return Val(text) == 1.0;
}

qint32 Colour(const QString& text)
{
    return HexToLong(Pair(text, 5) + Pair(text, 3) + Pair(text, 1));
}

ColourPair ColourPairOf(const QString& text)
{
    const QString swapped =
        Pair(text, 5) + Pair(text, 3) + Pair(text, 1) + u';' + Pair(text, 12) + Pair(text, 10) + Pair(text, 8);
    // An empty half reads as 0: black.
    const auto half = [&swapped](int field) { return HexToLong(GetField(swapped, field, QStringLiteral(";"))); };
    return {half(0), half(1)};
}

PrioRange PrioRangeOf(const QString& text)
{
    // Split at "-", such a text would give 0 to its number; the consumers mean every priority.
    if (text.trimmed().startsWith(u'-'))
        return {};
    PrioRange range;
    range.minimum = Int16(GetField(text, 0, QStringLiteral("-")));
    range.maximum = std::max(Int16(GetField(text, 1, QStringLiteral("-"))), range.minimum);
    return range;
}

std::optional<bool> BooleanText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    if (IsNumeric(trimmed))
        return Val(trimmed) != 0.0;
    return std::nullopt;
}

}  // namespace SettingValue
