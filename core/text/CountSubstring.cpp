/*
 * Counts case-insensitive occurrences by searching again from the end of each match, so matches
 * never overlap.
 */
#include "core/text/CountSubstring.h"

#include <limits>

qint16 CountSubstring(const QString& text, const QString& part)
{
    if (text.isEmpty() || part.isEmpty())
        return 0;
    qint16 count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(part, from, Qt::CaseInsensitive);
        // The count stops at the qint16 maximum instead of wrapping; "aaaa" with "aa" gives 2.
        if (found < 0 || count == std::numeric_limits<qint16>::max())
            return count;
        ++count;
        from = found + part.size();
    }
}
