#pragma once

#include <QString>

// A cell text as the list control orders it: without regard to case, by code point. The
// text is folded once, so a sort compares plain code units instead of folding each
// character at every comparison.
struct SortText {
    QString folded;
    // Kept only where code units and code points order differently (surrogates).
    QString original;
    int oldRow = 0;
    int slot = 0;

    static SortText Of(const QString& text, int oldRow, int slot);
    static bool Less(const SortText& a, const SortText& b);
};
