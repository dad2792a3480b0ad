/*
 * Cuts a template text into TemplateItem pieces in one left-to-right pass: Scan finds each bracket
 * pair, ItemOf classifies its inner text, and AppendText merges consecutive text so two Text items
 * never stand side by side. A bracket that ItemOf leaves as Text is merged back as written.
 * WidthOf and FontSizeOf read numbers taken from a template and keep them within the header's
 * limits.
 */
#include "core/templates/TemplateScanner.h"

#include "core/text/StringHelpers.h"
#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace TemplateScanner {

namespace {

const QString FieldSeparator = QStringLiteral(":");

bool IsDirectiveName(const QString& upperCaseName)
{
    for (const char* directive : {"REPLACE", "R", "CUTFROM", "CF", "CUTUNTIL", "CU"}) {
        if (upperCaseName == QLatin1String(directive))
            return true;
    }
    return false;
}

// The numeric test comes first, so a number is never read as a name; a number outside 1 to 255,
// such as "[0]" or "[300]", returns with kind Text and is merged back into the text around it.
TemplateItem ItemOf(const QString& written, const QString& inner, Directives directives)
{
    TemplateItem item;
    item.written = written;
    if (IsNumeric(inner)) {
        const qint32 code = CLng(inner);
        if (code >= 1 && code <= 255) {
            item.kind = TemplateItem::Kind::CharacterCode;
            item.character = Ansi::ToChar(static_cast<unsigned char>(code));
        }
        return item;
    }
    const QString upperCaseName = GetField(inner, 0, FieldSeparator).toUpper();
    // Only the name field decides, so "[r:a:b]" is a directive too; its arguments come from the
    // upper-cased inner text, so they are upper-cased as well. With directives off, the same text
    // becomes a placeholder named "r".
    if (directives == Directives::On && IsDirectiveName(upperCaseName)) {
        const QString upperCaseInner = inner.toUpper();
        item.kind = TemplateItem::Kind::Directive;
        item.name = upperCaseName;
        item.argument1 = GetField(upperCaseInner, 1, FieldSeparator);
        item.argument2 = GetField(upperCaseInner, 2, FieldSeparator);
        return item;
    }
    item.kind = TemplateItem::Kind::Placeholder;
    item.name = GetField(inner, 0, FieldSeparator);
    item.range = GetField(inner, 1, FieldSeparator);
    item.width = GetField(inner, 2, FieldSeparator);
    return item;
}

void AppendText(QList<TemplateItem>& items, const QString& text)
{
    if (text.isEmpty())
        return;
    // Joining keeps text and a rejected bracket in one item: "a[0]b" gives a single Text item
    // "a[0]b".
    if (!items.isEmpty() && items.last().kind == TemplateItem::Kind::Text) {
        items.last().written += text;
        return;
    }
    TemplateItem item;
    item.written = text;
    items.append(item);
}

}  // namespace

QList<TemplateItem> Scan(const QString& text, Directives directives)
{
    QList<TemplateItem> items;
    qsizetype textStart = 0;
    qsizetype position = text.indexOf(u'[');
    while (position >= 0) {
        const qsizetype close = text.indexOf(u']', position + 1);
        const qsizetype nextOpen = text.indexOf(u'[', position + 1);
        // With no "]" left, no later "[" can close either, so the rest goes out as text after the
        // loop.
        if (close < 0)
            break;
        // For "[a[b]" the first "[" has another "[" before its "]", so the scan moves to the inner
        // one; "[a" stays in the pending text and only "[b]" is cut.
        if (nextOpen >= 0 && nextOpen < close) {
            position = nextOpen;
            continue;
        }
        AppendText(items, text.mid(textStart, position - textStart));
        const TemplateItem item = ItemOf(text.mid(position, close - position + 1),
                                         text.mid(position + 1, close - position - 1), directives);
        if (item.kind == TemplateItem::Kind::Text)
            AppendText(items, item.written);
        else
            items.append(item);
        textStart = close + 1;
        position = text.indexOf(u'[', textStart);
    }
    AppendText(items, text.mid(textStart));
    return items;
}

qint32 WidthOf(const QString& width)
{
    // Val reads the leading number and CLng makes it whole; only the upper end is capped, so a
    // negative width passes through.
    return std::min(CLng(Val(width)), MaxWidth);
}

double FontSizeOf(const QString& size)
{
    const double points = Val(size);
    // Zero or below passes untouched so callers can tell "no size" apart; 2 becomes 4.0 and 500
    // becomes 200.0.
    return points <= 0 ? points : std::clamp(points, MinFontSize, MaxFontSize);
}

}  // namespace TemplateScanner
