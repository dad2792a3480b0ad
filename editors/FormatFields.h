#pragma once

#include <QString>
#include <QStringList>

// The insertable fields of format texts, listed in sections of the format file: a header
// "[name]", one line that is not read, then one field per line up to an empty line or the
// next header. A field line is the field, two or more blanks and an explanation.
class FormatFields {
public:
    // Menu captions: the field, a tab and the explanation. Empty when the format has none.
    static QStringList Captions(const QString& formatText, const QString& format);
    // The field a caption inserts: its text before the first tab.
    static QString FieldOf(const QString& caption);
    // Text with Field put in at Caret; the caret goes behind the field.
    static QString Insert(const QString& text, qsizetype& caret, const QString& field);
};
