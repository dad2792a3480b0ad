/*
 * Finds one section of a format text and turns each of its field lines into a menu caption; Insert
 * puts a chosen field into text at the caret. The header is found case-insensitively, the line
 * after it is skipped, and reading stops at an empty line, the next header or the text's end.
 */
#include "editors/FormatFields.h"

#include <algorithm>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// Example: a field with six blanks before its explanation gives three tabs, then two, then one.
QString Caption(QString line)
{
    line.replace(QStringLiteral("  "), QStringLiteral("\t"));
    // Twice, so that up to eight blanks become one tab.
    line.replace(QStringLiteral("\t\t"), QStringLiteral("\t"));
    line.replace(QStringLiteral("\t\t"), QStringLiteral("\t"));
    return line;
}

}  // namespace

QStringList FormatFields::Captions(const QString& formatText, const QString& format)
{
    QStringList captions;
    const qsizetype p = formatText.indexOf(u'[' + format + u']', 0, Qt::CaseInsensitive);
    if (p < 0)
        return captions;
    // Searching from two characters past the header skips the header's own line break, so q lands
    // at the end of the unread line.
    qsizetype q = formatText.indexOf(LineEnd, p + format.size() + 4);
    if (q < 0)
        return captions;
    while (q < formatText.size()) {
        // Here s steps over the line break; an empty line gives s equal to e and ends the list.
        const qsizetype s = q + 2;
        qsizetype e = formatText.indexOf(LineEnd, s);
        if (e < 0)
            e = formatText.size();
        if (s >= e)
            break;
        const QString line = formatText.mid(s, e - s);
        if (line.startsWith(u'[') && line.endsWith(u']'))
            break;
        captions.append(Caption(line));
        q = e;
    }
    return captions;
}

QString FormatFields::FieldOf(const QString& caption)
{
    return caption.section(u'\t', 0, 0);
}

QString FormatFields::Insert(const QString& text, qsizetype& caret, const QString& field)
{
    // A caret past the text appends; caret 3 with field "%D" leaves it at 5.
    const qsizetype at = std::clamp<qsizetype>(caret, 0, text.size());
    caret = at + field.size();
    return text.left(at) + field + text.mid(at);
}
