/*
 * Splits off the first blank-separated word as the alarm code when it qualifies.
 */
#include "ports/decoders/CodeAndExtraText.h"

#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

CodeAndExtraText CodeAndExtraText::SplitFirstWord(const QString& text, bool anyFirstWordIsCode)
{
    const QString firstWord = GetField(text, 0, QStringLiteral(" "));
    if (!firstWord.isEmpty() && (anyFirstWordIsCode || IsNumeric(firstWord)))
        return {firstWord, text.mid(firstWord.size() + 1)};
    return {QString(), text};
}
