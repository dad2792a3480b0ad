#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// The column layout of the two alarm lists (list index 0 unacknowledged, 1 acknowledged),
// built once at start-up from the Columns keys.
struct AlarmListLayoutState {
    static constexpr int MaxColumns = 40;

    // Per list index: the field (AlarmFieldKeys) of each configured column.
    std::array<QList<int>, 2> ColumnKeys;
    // Per list index: the sub-item of the priority column, -1 for none; 0 until built.
    std::array<qint16, 2> PrioColumn{0, 0};
    // At least one alarm list has a NUMBER column.
    bool NumberColumnShown = false;
};

AlarmListLayoutState& AlarmListLayout();

// The configured columns of a Columns value: upper-cased, split at ","; an empty entry or
// one that is no key ends the columns, at most 40 are taken.
struct ListColumnKeys {
    QList<int> fields;
    // The last TRPRIO column, else the first PRIO column, as a sub-item; -1 for none.
    qint16 prioColumn = -1;
    bool hasNumber = false;

    static ListColumnKeys Parse(const QString& columnsValue);
};
