/*
 * Pure helpers that decide the edits to the remembered code and text lists; the window applies
 * them.
 */
#include "RememberedList.h"

namespace RememberedList {

bool ShouldAppend(const QStringList& entries, const QString& text)
{
    return !text.isEmpty() && !entries.contains(text, Qt::CaseSensitive);
}

int PositionToRemove(const QStringList& entries, const QString& text)
{
    return static_cast<int>(entries.indexOf(text));
}

}  // namespace RememberedList
