#include "core/templates/TemplateItem.h"

#include "core/templates/TemplateScanner.h"
#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

namespace {

// Positions from 0, both ends included; a missing or zero end means the start alone.
QString CutToRange(const QString& value, const QString& range)
{
    const QString separator = QStringLiteral("-");
    const qint64 start = std::max<qint64>(CLng(Val(GetField(range, 0, separator))), 0);
    qint64 end = CLng(Val(GetField(range, 1, separator)));
    if (end == 0 || end < start)
        end = start;
    if (start >= value.size())
        return QString();
    return value.mid(start, end - start + 1);
}

// A width of 0 or below, or one that is no number, empties the value.
QString PadOrCut(const QString& value, const QString& width)
{
    const qint32 count = TemplateScanner::WidthOf(width);
    if (count <= 0)
        return QString();
    return value.leftJustified(count, u' ', true);
}

}  // namespace

QString TemplateItem::WithRangeAndWidth(const QString& value) const
{
    QString result = value;
    if (!range.isEmpty())
        result = CutToRange(result, range);
    if (!width.isEmpty())
        result = PadOrCut(result, width);
    return result;
}

QString TemplateItem::EditedByDirective(const QString& value) const
{
    if (name == u"CUTUNTIL" || name == u"CU") {
        const qsizetype at = argument1.isEmpty() ? -1 : value.indexOf(argument1, 0, Qt::CaseInsensitive);
        return at < 0 ? value : value.mid(at + argument1.size());
    }
    if (name == u"CUTFROM" || name == u"CF") {
        const qsizetype at = argument1.isEmpty() ? -1 : value.indexOf(argument1, 0, Qt::CaseInsensitive);
        return at < 0 ? value : value.left(at);
    }
    if (name == u"REPLACE" || name == u"R") {
        // The arguments are upper-cased, so only upper-case text of the value can match.
        if (argument1.isEmpty() || argument1 == argument2)
            return value;
        return QString(value).replace(argument1, argument2, Qt::CaseSensitive);
    }
    return value;
}
