#pragma once

#include <QString>

// A cell text as the list control orders it: without regard to case and by UTF-16 code unit,
// as Qt's case-insensitive comparison orders the program's other lists, so a character beyond
// U+FFFF sorts by its surrogates (before U+E000 to U+FFFF). The text is folded once, so a sort
// compares plain code units instead of folding each character at every comparison.
struct SortText {
    QString folded;
    // Kept only for a text with surrogates, whose characters are left unfolded above: the
    // comparison folds those as whole characters.
    QString original;
    int oldRow = 0;
    int slot = 0;

    static SortText Of(const QString& text, int oldRow, int slot);
    static bool Less(const SortText& a, const SortText& b);
};
