#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// Where one element lies in a text, found by its tags alone: the first start tag "<tag>"
// and the first end tag "</tag>" behind it, tag names without regard to case. Nothing is
// parsed: a start tag with attributes is not found, and entities stay as written.
struct XmlElement {
    qsizetype start = 0;         // the start tag's "<"
    qsizetype contentStart = 0;  // behind the start tag
    qsizetype contentEnd = 0;    // the end tag's "<"
    qsizetype end = 0;           // behind the end tag

    // The first element that starts at or after `from`; none while either tag is missing.
    static std::optional<XmlElement> Find(QStringView text, QStringView tag, qsizetype from = 0);

    QStringView Content(QStringView text) const { return text.sliced(contentStart, contentEnd - contentStart); }
};
