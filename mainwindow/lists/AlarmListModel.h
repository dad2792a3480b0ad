#pragma once

#include "mainwindow/lists/BlockVector.h"
#include "mainwindow/lists/ListSortState.h"
#include "mainwindow/lists/RowPositions.h"
#include "mainwindow/lists/SortText.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class cAlarm;

// One alarm list (unacknowledged or acknowledged). A row holds its key ("K" + record
// number, kept as the number) and refers to its event weakly: the event may be archived while the row stands.
// Cells are served from the event when asked. Rows are found by key through an index and
// by position through RowPositions, so adding, rewriting and removing a row walk no rows.
// Sorting is a state of the list: while it is on, a row added or rewritten goes to its place
// in that order (found by halving), and when it is switched off the rows stay where they are.
class AlarmListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    // The status icon number of the row's event.
    static constexpr int IconRole = Qt::UserRole + 2;

    explicit AlarmListModel(QObject* parent = nullptr);

    // The field kinds (AlarmFieldKeys) of the configured columns; column 0 is the status.
    void SetColumns(const QList<int>& fields);
    const QList<int>& Columns() const { return m_columns; }
    // Cells give their own text as tool tip.
    void SetToolTips(bool on) { m_toolTips = on; }
    // Whole rows in the colour pair of their state (AlarmRowColours); behaviour 0 leaves the
    // list's own colours. prioColumn is the column read in mode 2.
    void SetRowColours(int behaviour, int prioColumn, const std::array<qint32, 10>& fore,
                       const std::array<qint32, 10>& back);
    // The row's colour state under the current mode; -1 for none.
    int RowColourState(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The list control's own sort: by the texts the column shows, dates and times by their
    // value; equal ones keep their order. Switches sorting on.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Sorting off: the rows keep the order they have, new rows go to the end.
    void StopSorting();
    ListSortState SortState() const { return m_sort; }
    // Rows shown between the two go to the end; the end puts them in order at once, when
    // sorting is on, instead of one by one.
    void BeginFill() { m_filling = true; }
    void EndFill();

    // Adds the event's row at the end, or rewrites the row that holds its key. The row.
    int ShowEvent(const std::shared_ptr<const cAlarm>& alarm);
    // Rewrites the row of a key, whatever its event now selects; false when none has it.
    bool RewriteKey(const QString& key, const std::shared_ptr<const cAlarm>& alarm);
    // -1 when no row has the key.
    int RowOfKey(const QString& key) const;
    QString KeyAt(int row) const;
    std::shared_ptr<const cAlarm> AlarmAt(int row) const;
    // The text a cell shows; the row's own text in column 0.
    QString TextAt(int row, int column) const;
    bool RemoveKey(const QString& key);
    void RemoveAt(int row);
    void Clear();
    // Gives back the room kept for more rows, once a list has been filled.
    void Squeeze() { m_slots.shrink_to_fit(); }
    // The NUMBER cells show every row's position; repaints them after rows moved.
    void Renumber(int column);

private:
    // Every key is "K" + a record number (ListKeyOf), so a row keeps the number only: a list
    // holds a row for each stored event.
    struct Row {
        qint32 number = 0;
        std::weak_ptr<const cAlarm> alarm;
    };
    // The slot of the row with this key; -1 for none.
    int SlotOfKey(const QString& key) const;
    const Row* RowAt(int row) const;
    QString TextOf(const Row& entry, int row, int column) const;
    // A sort's rows in their new order, each with its row and slot before the sort.
    struct Placed {
        int oldRow;
        int slot;
    };
    std::vector<Placed> SortedByText(int column, Qt::SortOrder order) const;
    std::vector<Placed> SortedByNumber(int field, Qt::SortOrder order) const;
    // What a row is ordered by under the current sort: the value of a date or time column,
    // else the cell's text.
    struct OrderKey {
        qint64 number = 0;
        SortText text;
    };
    bool SortedByValue() const;
    OrderKey OrderKeyOf(const Row& entry, int row) const;
    // Whether a row with key a stands before one with key b in the current order.
    bool Precedes(const OrderKey& a, const OrderKey& b) const;
    // The row a key goes to, after the rows equal to it, counted without the row in skipSlot.
    int SortedPosition(const OrderKey& key, int skipSlot) const;
    // Whether the row stands in its place among its neighbours.
    bool InOrder(int row, const OrderKey& key) const;
    void Resort();
    template <typename Entry, typename Less>
    static std::vector<Placed> Placements(std::vector<Entry> entries, Qt::SortOrder order, Less less);
    void Compact();
    // Every row in m_slots present, in that order.
    void Reindex();
    QIcon IconImage(int number) const;

    // A new row never copies the rows there are, not even the first after a sort or a fill.
    BlockVector<Row> m_slots;
    QHash<qint32, int> m_slotOfNumber;
    RowPositions m_positions;
    QList<int> m_columns;
    bool m_toolTips = false;
    int m_colourBehaviour = 0;
    int m_prioColumn = -1;
    std::array<qint32, 10> m_foreColours{};
    std::array<qint32, 10> m_backColours{};
    mutable std::array<QIcon, 11> m_icons;
    ListSortState m_sort;
    bool m_filling = false;
};
