#pragma once

#include <QString>

// `GetDelimitedField`: the zero-based n-th field of a text cut at every occurrence of the
// separator (of any length); the empty text when the text has fewer than n + 1 fields.
QString GetDelimitedField(const QString& text, int n, const QString& separator);

// The decimal number that the leading characters of a field spell (an optional sign, then
// digits); 0 when they spell none.
int LeadingNumber(const QString& text);
