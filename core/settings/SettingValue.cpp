#include "core/settings/SettingValue.h"

#include "core/text/StringHelpers.h"
#include "platform/ProfileText.h"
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

QString ColourText(qint32 colour)
{
    const QString digits = QStringLiteral("%1").arg(quint32(colour) & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
    // The value holds red in its lowest byte; the text names red first.
    return Pair(digits, 5) + Pair(digits, 3) + Pair(digits, 1);
}

QString AsRead(const QString& written)
{
    return ProfileText::ValueRead(written);
}

std::optional<qint64> WholeNumber(const QString& written)
{
    const QString text = AsRead(written);
    const qsizetype first = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // More digits than a double holds exactly are more than any setting takes.
    if (text.size() <= first || text.size() - first > 15)
        return std::nullopt;
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    return qint64(Val(text));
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
