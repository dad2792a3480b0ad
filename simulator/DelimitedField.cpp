/*
 * Text helpers for the n-th field of separated text and the signed number at the start of a text.
 */
#include "DelimitedField.h"

#include <limits>

QString GetDelimitedField(const QString& text, int n, const QString& separator)
{
    // A negative n gives an empty result; an empty separator gives the whole text for n 0 and an
    // empty result otherwise.
    if (n < 0 || separator.isEmpty())
        return n == 0 ? text : QString();
    qsizetype start = 0;
    // "a,b,c" with n 1 gives "b"; n 3 finds no third separator and gives an empty result.
    for (int field = 0; field < n; ++field) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return QString();
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int LeadingNumber(const QString& text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    qint64 value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        // Saturates: the callers refuse anything outside a byte anyway.
        if (value < std::numeric_limits<int>::max())
            value = value * 10 + (text.at(at).unicode() - u'0');
    }
    if (value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    // Only digits right after an optional sign count: "-12x" gives -12, and "x5" gives 0. A large
    // negative number ends at minus the int maximum.
    return static_cast<int>(negative ? -value : value);
}
