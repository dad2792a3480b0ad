/*
 * Finds an element by plain text search that ignores case: the start tag from `from` on, then the
 * end tag from just behind the start tag, and returns the four offsets.
 */
#include "core/text/XmlElement.h"

#include <QString>

std::optional<XmlElement> XmlElement::Find(QStringView text, QStringView tag, qsizetype from)
{
    const QString startTag = u'<' + tag.toString() + u'>';
    const qsizetype start = text.indexOf(startTag, from, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const qsizetype contentStart = start + startTag.size();
    const QString endTag = QStringLiteral("</") + tag.toString() + u'>';
    // The search for the end tag starts behind the start tag, so a nested element of the same name
    // ends at the inner end tag: "<a><a>x</a></a>" gives the content "<a>x".
    const qsizetype contentEnd = text.indexOf(endTag, contentStart, Qt::CaseInsensitive);
    if (contentEnd < 0)
        return std::nullopt;
    return XmlElement{start, contentStart, contentEnd, contentEnd + endTag.size()};
}
