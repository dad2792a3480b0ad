#pragma once

#include <QChar>
#include <QString>

// One piece of a text with square-bracket placeholders, as TemplateScanner cuts it.
struct TemplateItem {
    enum class Kind {
        // Text outside brackets, and brackets that are no placeholder.
        Text,
        // A named placeholder; its user decides whether it knows the name.
        Placeholder,
        // An edit directive for the value of the next placeholder that is replaced.
        Directive,
        // A character code from 1 to 255.
        CharacterCode,
    };

    Kind kind = Kind::Text;
    // The piece as written, brackets included: a placeholder that its user does not know
    // stays as this text.
    QString written;
    // Placeholder: the name (field 0 of the inner text) as written.
    // Directive: the name upper-cased ("REPLACE", "R", "CUTFROM", "CF", "CUTUNTIL", "CU").
    QString name;
    // Placeholder: the character range (field 1) and the width (field 2) as written.
    QString range;
    QString width;
    // Directive: its two arguments, upper-cased.
    QString argument1;
    QString argument2;
    QChar character;

    // The value cut to the placeholder's character range, then padded or cut to its width.
    QString WithRangeAndWidth(const QString& value) const;
    // The value as this directive edits it.
    QString EditedByDirective(const QString& value) const;
};
