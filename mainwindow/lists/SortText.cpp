/*
 * Builds a sort key that folds case once per text, so Less can usually compare raw code units.
 */
#include "mainwindow/lists/SortText.h"

SortText SortText::Of(const QString& text, int oldRow, int slot)
{
    SortText entry;
    entry.oldRow = oldRow;
    entry.slot = slot;
    entry.folded = text;
    // Most texts are folded already (numbers, codes): they are shared, not copied.
    qsizetype first = 0;
    // Scans the prefix that is already folded; when it covers the whole text, folded simply holds
    // text.
    while (first < text.size() && !text[first].isSurrogate() &&
           QChar::toCaseFolded(text[first].unicode()) == text[first].unicode())
        ++first;
    if (first == text.size())
        return entry;
    bool surrogates = false;
    // Only from here on is folded written, starting at the first character that changes.
    QChar* characters = entry.folded.data();
    for (qsizetype i = first; i < entry.folded.size(); ++i) {
        QChar& c = characters[i];
        if (c.isSurrogate())
            surrogates = true;
        else
            c = QChar(QChar::toCaseFolded(c.unicode()));
    }
    // Surrogates stay unfolded in folded, so original is kept for Less to compare them
    // case-insensitively.
    if (surrogates)
        entry.original = text;
    return entry;
}

bool SortText::Less(const SortText& a, const SortText& b)
{
    // If either text contains surrogates, both are compared case-insensitively in full; a plain
    // code-unit comparison would mix folded and unfolded characters.
    if (!a.original.isNull() || !b.original.isNull()) {
        const QString& left = a.original.isNull() ? a.folded : a.original;
        const QString& right = b.original.isNull() ? b.folded : b.original;
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    }
    return QString::compare(a.folded, b.folded, Qt::CaseSensitive) < 0;
}
