/*
 * Builds and parses PORTTREE: each node becomes one short string, with its level as zero, one or
 * two leading backslashes. Parse reads all strings through ParseStrings first and then strips the
 * marks, so any strings read before a failure still become nodes.
 */
#include "link/wire/PortTreePayload.h"

#include "link/wire/LinkEncoding.h"

namespace PortTreePayload {

QByteArray Build(const QList<Node>& nodes)
{
    QByteArray payload;
    for (const Node& node : nodes) {
        // Level 0 or below has no mark, 1 gets one backslash, 2 or more gets two; level 3 comes
        // back as 2.
        const QString mark = node.Level <= 0 ? QString() : node.Level == 1 ? QStringLiteral("\\") : QStringLiteral("\\\\");
        payload += PackShortString(mark + node.Text);
    }
    return payload;
}

bool ParseStrings(const QByteArray& payload, QStringList& texts)
{
    qsizetype pos = 0;
    // Strings are read until the payload ends; an empty payload gives no strings and true.
    while (pos < payload.size()) {
        QString text;
        if (!GetShortString(payload, pos, text))
            return false;
        // Texts are appended to the caller's list, which is not cleared first.
        texts << text;
    }
    return true;
}

bool Parse(const QByteArray& payload, QList<Node>& nodes)
{
    QStringList texts;
    const bool whole = ParseStrings(payload, texts);
    for (const QString& text : texts) {
        Node node;
        // The double backslash is tested first, because a single-backslash test would also match
        // it.
        if (text.startsWith(QStringLiteral("\\\\")))
            node = {text.mid(2), 2};
        else if (text.startsWith(u'\\'))
            node = {text.mid(1), 1};
        else
            node = {text, 0};
        nodes.append(node);
    }
    return whole;
}

}  // namespace PortTreePayload
