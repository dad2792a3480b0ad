/*
 * Trims the text with the translation files' blank trimming, then copies it one character at a
 * time while skipping repeated blanks.
 */
#include "ports/decoders/CollapseBlanks.h"

#include "intake/translations/TranslationFileFormat.h"

QString CollapseBlanks(const QString& text)
{
    const QString trimmed = TranslationFileFormat::TrimBlanks(text);
    QString result;
    result.reserve(trimmed.size());
    for (const QChar character : trimmed) {
        // The check looks at the last character already written, so "a   b" becomes "a b".
        if (character == u' ' && result.endsWith(u' '))
            continue;
        result += character;
    }
    return result;
}
