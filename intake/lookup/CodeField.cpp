/*
 * For "ABCDEF", start 3 with length 2 gives "CD", and start 0 with length 0 gives "".
 */
#include "intake/lookup/CodeField.h"

std::optional<QString> CutCodeField(const QString& text, qint16 start, qint16 length)
{
    if (length < 0 || (length > 0 && start < 1))
        return std::nullopt;
    if (length == 0)
        return QString();
    return text.mid(start - 1, length);
}
