/*
 * Holds the alarm lists' column layout in one file-level state, which a station reset puts back to
 * its defaults, and parses a Columns value into fields, a priority sub-item and a Number flag.
 */
#include "mainwindow/lists/AlarmListLayout.h"

#include "core/settings/StationReset.h"
#include "core/templates/AlarmFieldKeys.h"

#include <QStringList>

namespace {
AlarmListLayoutState layout;
const StateResetRegistration resetLayout([] { layout = AlarmListLayoutState(); });
}  // namespace

AlarmListLayoutState& AlarmListLayout()
{
    return layout;
}

ListColumnKeys ListColumnKeys::Parse(const QString& columnsValue)
{
    ListColumnKeys keys;
    const QStringList entries = columnsValue.toUpper().split(u',');
    // The sub-item is k + 1 because sub-item 0 is the row's own text. For example,
    // "DATE,TRPRIO,PRIO" gives prioColumn 2, and "PRIO,TIME,PRIO" gives 1.
    for (int k = 0; k < AlarmListLayoutState::MaxColumns && k < entries.size(); ++k) {
        const QString& entry = entries[k];
        if (entry.isEmpty())
            break;
        if (entry == u"TRPRIO")
            keys.prioColumn = qint16(k + 1);
        else if (entry == u"PRIO" && keys.prioColumn == -1)
            keys.prioColumn = qint16(k + 1);
        else if (entry == u"NUMBER")
            keys.hasNumber = true;
        // The entry is checked as a key after the priority and Number marks are set, and an
        // unknown entry ends the columns there.
        const int field = AlarmFieldKeys::FieldOf(entry);
        if (field < 0)
            break;
        keys.fields.append(field);
    }
    return keys;
}
