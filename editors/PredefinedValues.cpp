/*
 * Splits a comma-separated value list into combo items, each followed by its trimmed explanation
 * in brackets when it has one. The item equal to the current value is marked, and ValueOfItem
 * strips the explanation off again.
 */
#include "editors/PredefinedValues.h"

#include "core/text/StringHelpers.h"

PredefinedValues::List PredefinedValues::Items(const QString& values,
                                               const std::function<QString(const QString&)>& explanation,
                                               const QString& currentValue)
{
    List list;
    for (int n = 0;; ++n) {
        const QString v = GetCsvField(values, n);
        if (v.isEmpty())
            break;
        const QString e = explanation(v).trimmed();
        list.items.append(e.isEmpty() ? v : v + " (" + e + ")");
        // A value listed twice selects its last place.
        if (v == currentValue)
            list.selected = n;
    }
    return list;
}

QString PredefinedValues::ValueOfItem(const QString& item)
{
    if (item.contains(u'(') && item.endsWith(u')'))
        return item.section(u'(', 0, 0).trimmed();
    return item.trimmed();
}
