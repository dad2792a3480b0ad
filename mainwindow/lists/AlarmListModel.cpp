/*
 * Shows alarm events as a table model whose column 0 is the row's own text and icon and whose
 * later columns follow the configured fields. Rows live in slots that are never moved on
 * insertion: m_positions maps row positions to slots and back, and m_slotOfNumber finds a slot by
 * event number. Each row holds only a weak pointer to its event, so an event freed elsewhere
 * leaves a row that still answers its key but shows nothing. ShowEvent inserts an event or
 * rewrites it by key, keeping the sort order unless the model is filling. Removal leaves empty
 * slots that Compact drops later, and Resort repacks the slots in sorted order.
 */
#include "mainwindow/lists/AlarmListModel.h"

#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"
#include "core/templates/AlarmFieldKeys.h"
#include "core/text/LanguageTexts.h"
#include "mainwindow/lists/AlarmListCells.h"
#include "mainwindow/lists/AlarmRowColours.h"
#include "mainwindow/lists/SortText.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <limits>
#include <numeric>

namespace {
// Empty slots are dropped once they outnumber the rows, so the cost stays spread.
constexpr int CompactSlack = 1024;
}  // namespace

AlarmListModel::AlarmListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A reset is needed because the column count changes with the fields.
void AlarmListModel::SetColumns(const QList<int>& fields)
{
    beginResetModel();
    m_columns = fields;
    endResetModel();
}

int AlarmListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_positions.Count();
}

int AlarmListModel::columnCount(const QModelIndex& parent) const
{
    // The extra column is the own-text column 0.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

const AlarmListModel::Row* AlarmListModel::RowAt(int row) const
{
    const int slot = m_positions.SlotAt(row);
    // A negative slot from SlotAt gives null, which callers treat as no row.
    return slot < 0 ? nullptr : &m_slots[size_t(slot)];
}

QString AlarmListModel::TextAt(int row, int column) const
{
    const Row* entry = RowAt(row);
    return entry ? TextOf(*entry, row, column) : QString();
}

QString AlarmListModel::TextOf(const Row& entry, int row, int column) const
{
    const std::shared_ptr<const cAlarm> alarm = entry.alarm.lock();
    // Column k reads field k - 1, and the row position is passed so the Number column can show it.
    if (!alarm || column < 0 || column > m_columns.size())
        return QString();
    if (column == 0)
        return AlarmListCells::OwnText(*alarm);
    return AlarmListCells::CellText(*alarm, m_columns[column - 1], row);
}

QVariant AlarmListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row* row = RowAt(index.row());
    if (!row)
        return {};
    // The key is answered even after the event has expired, so such a row can still be found and
    // removed by its key.
    if (role == KeyRole)
        return ListKeyOf(row->number);
    if (row->alarm.expired())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TextAt(index.row(), index.column());
    case Qt::ToolTipRole:
        return m_toolTips ? QVariant(TextAt(index.row(), index.column())) : QVariant();
    case IconRole:
    case Qt::DecorationRole: {
        // IconRole answers on every column with the icon number, while the image itself appears
        // only in column 0.
        if (role == Qt::DecorationRole && index.column() != 0)
            return {};
        const std::shared_ptr<const cAlarm> alarm = row->alarm.lock();
        if (!alarm)
            return {};
        const int icon = AlarmListCells::StatusIcon(alarm->m_Status, alarm->m_Repeated);
        return role == IconRole ? QVariant(icon) : QVariant(IconImage(icon));
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // The state indexes the ten-entry colour arrays. A negative entry means no colour, and the
        // view's palette then applies.
        const int state = RowColourState(index.row());
        if (state < 0 || state > 9)
            return {};
        const auto& colours = role == Qt::ForegroundRole ? m_foreColours : m_backColours;
        if (colours[size_t(state)] < 0)
            return {};
        return AlarmRowColours::Colour(colours[size_t(state)]);
    }
    default:
        return {};
    }
}

void AlarmListModel::SetRowColours(int behaviour, int prioColumn, const std::array<qint32, 10>& fore,
                                   const std::array<qint32, 10>& back)
{
    m_colourBehaviour = behaviour;
    m_prioColumn = prioColumn;
    m_foreColours = fore;
    m_backColours = back;
    // Every cell is reported changed so views repaint the new colours; an empty model reports
    // nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int AlarmListModel::RowColourState(int row) const
{
    if (m_colourBehaviour <= 0)
        return -1;
    const Row* entry = RowAt(row);
    const std::shared_ptr<const cAlarm> alarm = entry ? entry->alarm.lock() : nullptr;
    if (!alarm)
        return -1;
    // Mode 1 colours by status icon and mode 2 by the priority cell's text; any other mode passes
    // icon 0 and empty text to StateNumber.
    const int icon = m_colourBehaviour == 1 ? AlarmListCells::StatusIcon(alarm->m_Status, alarm->m_Repeated) : 0;
    // Without a priority column mode 2 reads an empty cell.
    const QString prio = m_colourBehaviour == 2 && m_prioColumn > 0 ? TextAt(row, m_prioColumn) : QString();
    return AlarmRowColours::StateNumber(m_colourBehaviour, row, icon, prio);
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section <= 0 || section > m_columns.size())
        return {};
    // Section 0 has no heading, and section k shows the heading of field k - 1.
    return GetText(AlarmFieldKeys::HeadingText(m_columns[section - 1]));
}

int AlarmListModel::ShowEvent(const std::shared_ptr<const cAlarm>& alarm)
{
    const QString key = alarm->ListKey();
    // A key already shown only replaces the row's event, and its current row is returned.
    if (RewriteKey(key, alarm))
        return RowOfKey(key);
    Row entry{alarm->m_FilePointer, alarm};
    const bool sorted = m_sort.order != ListSortState::Unsorted && !m_filling;
    // While sorted and not filling, a binary search finds the place; otherwise the row is
    // appended. The key is built as if the row sat at the end.
    const int row = sorted ? SortedPosition(OrderKeyOf(entry, m_positions.Count()), -1) : m_positions.Count();
    beginInsertRows(QModelIndex(), row, row);
    // The slot Insert returns becomes the index that the push_back below fills, so the two must
    // agree.
    m_slotOfNumber.insert(alarm->m_FilePointer, m_positions.Insert(row));
    m_slots.push_back(std::move(entry));
    endInsertRows();
    return row;
}

bool AlarmListModel::RewriteKey(const QString& key, const std::shared_ptr<const cAlarm>& alarm)
{
    const int slot = SlotOfKey(key);
    if (slot < 0)
        return false;
    Row& entry = m_slots[size_t(slot)];
    entry.alarm = alarm;
    int row = m_positions.PositionOf(slot);
    if (m_sort.order != ListSortState::Unsorted && !m_filling) {
        const OrderKey order = OrderKeyOf(entry, row);
        // A row whose new content still fits between its neighbours stays put without a search;
        // otherwise the search skips its own slot.
        const int place = InOrder(row, order) ? row : SortedPosition(order, slot);
        // beginMoveRows takes the destination in the old numbering, so a move down goes before
        // place + 1; for example, row 2 moving to place 5 passes 6.
        if (place != row && beginMoveRows(QModelIndex(), row, row, QModelIndex(), place > row ? place + 1 : place)) {
            m_positions.Move(slot, place);
            endMoveRows();
            row = place;
        }
    }
    // The whole row is reported changed in its final place.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool AlarmListModel::SortedByValue() const
{
    // Only a configured date or time column sorts by value; column 0 and text fields sort by their
    // text.
    return m_sort.column > 0 && m_sort.column <= m_columns.size() &&
           AlarmListCells::IsDateOrTime(m_columns[m_sort.column - 1]);
}

AlarmListModel::OrderKey AlarmListModel::OrderKeyOf(const Row& entry, int row) const
{
    OrderKey key;
    if (SortedByValue()) {
        // As the sort has it: an archived event's row first, an unset date next.
        const std::shared_ptr<const cAlarm> alarm = entry.alarm.lock();
        key.number = alarm ? AlarmListCells::SortNumber(*alarm, m_columns[m_sort.column - 1]).value_or(0)
                           : std::numeric_limits<qint64>::min();
    } else {
        key.text = SortText::Of(TextOf(entry, row, m_sort.column), row, -1);
    }
    return key;
}

bool AlarmListModel::Precedes(const OrderKey& a, const OrderKey& b) const
{
    const auto less = [this](const OrderKey& x, const OrderKey& y) {
        return SortedByValue() ? x.number < y.number : SortText::Less(x.text, y.text);
    };
    // A descending sort swaps the arguments of the same comparison.
    return m_sort.order == ListSortState::Descending ? less(b, a) : less(a, b);
}

// The search returns the first position the key stands before, so equal keys land after the rows
// already there. Positions are counted without the skipped row, which is also where that row ends
// up after the move.
int AlarmListModel::SortedPosition(const OrderKey& key, int skipSlot) const
{
    const int skipped = m_positions.PositionOf(skipSlot);
    const int count = m_positions.Count() - (skipped >= 0 ? 1 : 0);
    // Halving over the rows but the skipped one: the first that the key stands before.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // For example, with 5 rows and the skipped row at 2, count is 4 and middle 2 reads row 3.
        const int row = skipped >= 0 && middle >= skipped ? middle + 1 : middle;
        if (Precedes(key, OrderKeyOf(*RowAt(row), row)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// A row is in order when its key does not precede its previous row and its next row does not
// precede its key; the first and last rows check only one side.
bool AlarmListModel::InOrder(int row, const OrderKey& key) const
{
    if (row > 0 && Precedes(key, OrderKeyOf(*RowAt(row - 1), row - 1)))
        return false;
    return row + 1 >= m_positions.Count() || !Precedes(OrderKeyOf(*RowAt(row + 1), row + 1), key);
}

int AlarmListModel::RowOfKey(const QString& key) const
{
    const int slot = SlotOfKey(key);
    return slot < 0 ? -1 : m_positions.PositionOf(slot);
}

int AlarmListModel::SlotOfKey(const QString& key) const
{
    // A key in any other spelling ("K007") names no row, as when rows were found by their text.
    const qint32 number = NumberOfListKey(key);
    if (ListKeyOf(number) != key)
        return -1;
    return m_slotOfNumber.value(number, -1);
}

QString AlarmListModel::KeyAt(int row) const
{
    const Row* entry = RowAt(row);
    return entry ? ListKeyOf(entry->number) : QString();
}

std::shared_ptr<const cAlarm> AlarmListModel::AlarmAt(int row) const
{
    const Row* entry = RowAt(row);
    return entry ? entry->alarm.lock() : nullptr;
}

bool AlarmListModel::RemoveKey(const QString& key)
{
    const int row = RowOfKey(key);
    if (row < 0)
        return false;
    // Removing an unknown key returns false and leaves the model unchanged.
    RemoveAt(row);
    return true;
}

void AlarmListModel::RemoveAt(int row)
{
    const int slot = m_positions.SlotAt(row);
    if (slot < 0)
        return;
    // The slot's row is emptied but kept, so the slots of the other rows stay valid.
    beginRemoveRows(QModelIndex(), row, row);
    Row& removed = m_slots[size_t(slot)];
    m_slotOfNumber.remove(removed.number);
    removed = Row();
    m_positions.Remove(slot);
    endRemoveRows();
    // For example, 100 rows are compacted only once there are more than 1224 slots.
    if (m_positions.SlotCount() > 2 * m_positions.Count() + CompactSlack)
        Compact();
}

void AlarmListModel::Compact()
{
    // Positions stay as they are, so the views need not hear of it.
    BlockVector<Row> rows;
    // The live slots are copied in display order, so afterwards slot i holds row i and Reindex can
    // rebuild both maps from that.
    for (const int slot : m_positions.SlotsInOrder())
        rows.push_back(std::move(m_slots[size_t(slot)]));
    m_slots = std::move(rows);
    Reindex();
}

void AlarmListModel::Reindex()
{
    m_positions.Fill(int(m_slots.size()));
    m_slotOfNumber.clear();
    m_slotOfNumber.reserve(qsizetype(m_slots.size()));
    for (size_t slot = 0; slot < m_slots.size(); ++slot)
        m_slotOfNumber.insert(m_slots[slot].number, int(slot));
}

void AlarmListModel::Clear()
{
    // The slots, the number map and the positions are emptied together within one reset.
    beginResetModel();
    m_slots.clear();
    m_slotOfNumber.clear();
    m_positions.Clear();
    endResetModel();
}

std::vector<AlarmListModel::Placed> AlarmListModel::SortedByText(int column, Qt::SortOrder order) const
{
    std::vector<SortText> entries;
    entries.reserve(size_t(m_positions.Count()));
    int row = 0;
    for (const int slot : m_positions.SlotsInOrder()) {
        // The row position goes into both the text and the sort text, so the Number column and
        // ties follow the current order.
        entries.push_back(SortText::Of(TextOf(m_slots[size_t(slot)], row, column), row, slot));
        ++row;
    }
    return Placements(std::move(entries), order, SortText::Less);
}

std::vector<AlarmListModel::Placed> AlarmListModel::SortedByNumber(int field, Qt::SortOrder order) const
{
    struct Entry {
        qint64 number;
        int oldRow;
        int slot;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(m_positions.Count()));
    int row = 0;
    for (const int slot : m_positions.SlotsInOrder()) {
        const std::shared_ptr<const cAlarm> alarm = m_slots[size_t(slot)].alarm.lock();
        const qint64 number =
            alarm ? AlarmListCells::SortNumber(*alarm, field).value_or(0) : std::numeric_limits<qint64>::min();
        entries.push_back({number, row, slot});
        ++row;
    }
    return Placements(std::move(entries), order, [](const Entry& a, const Entry& b) { return a.number < b.number; });
}

// The entries stay where they are and only their positions move, which is cheaper than
// moving entries that hold texts.
template <typename Entry, typename Less>
std::vector<AlarmListModel::Placed> AlarmListModel::Placements(std::vector<Entry> entries, Qt::SortOrder order,
                                                               Less less)
{
    // Only indexes are sorted; a stable sort keeps equal rows in their current order in both
    // directions, since the descending comparison just swaps its arguments.
    std::vector<int> positions(entries.size());
    std::iota(positions.begin(), positions.end(), 0);
    const auto byEntry = [&](int a, int b) { return less(entries[size_t(a)], entries[size_t(b)]); };
    if (order == Qt::AscendingOrder)
        std::stable_sort(positions.begin(), positions.end(), byEntry);
    else
        std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) { return byEntry(b, a); });
    std::vector<Placed> placed;
    placed.reserve(entries.size());
    for (const int position : positions)
        placed.push_back({entries[size_t(position)].oldRow, entries[size_t(position)].slot});
    return placed;
}

// Dates and times sort by their value, made once per row; a text that only looks like a
// date (a pattern with the day first) would not put them in the order they happened.
void AlarmListModel::sort(int column, Qt::SortOrder order)
{
    // Column 0 may be sorted on, but columnCount and above may not.
    if (column < 0 || column >= columnCount())
        return;
    m_sort.column = column;
    m_sort.order = order == Qt::AscendingOrder ? ListSortState::Ascending : ListSortState::Descending;
    Resort();
}

void AlarmListModel::StopSorting()
{
    // After this call new rows are appended, and the existing order stays as it is.
    m_sort.order = ListSortState::Unsorted;
}

void AlarmListModel::EndFill()
{
    // While filling, rows are appended unsorted, and one full sort here replaces a search per row.
    m_filling = false;
    if (m_sort.order != ListSortState::Unsorted)
        Resort();
}

void AlarmListModel::Resort()
{
    const int column = m_sort.column;
    const Qt::SortOrder order = m_sort.order == ListSortState::Descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    const int count = m_positions.Count();
    // The new order is computed before layoutAboutToBeChanged, so views never see the model
    // half-moved.
    std::vector<Placed> entries =
        SortedByValue() ? SortedByNumber(m_columns[column - 1], order) : SortedByText(column, order);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<size_t>(count));
    std::vector<int> newSlotOf(m_slots.size(), -1);
    BlockVector<Row> rows;
    for (int row = 0; row < count; ++row) {
        // newRowOf maps each old row to its new row for the persistent indexes, and newSlotOf maps
        // each old slot to its new slot, which now equals its row. Empty slots are not copied.
        newRowOf[size_t(entries[size_t(row)].oldRow)] = row;
        newSlotOf[size_t(entries[size_t(row)].slot)] = row;
        rows.push_back(std::move(m_slots[size_t(entries[size_t(row)].slot)]));
    }
    entries.clear();
    m_slots = std::move(rows);
    // Rows now fill their slots in order; the keys stay, only their slots change.
    m_positions.Fill(count);
    // Every number in the map names a live slot, so its newSlotOf entry is a valid row.
    for (auto it = m_slotOfNumber.begin(); it != m_slotOfNumber.end(); ++it)
        it.value() = newSlotOf[size_t(it.value())];
    // Persistent indexes such as the selection and the current item move with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void AlarmListModel::Renumber(int column)
{
    if (column <= 0 || column >= columnCount() || rowCount() == 0)
        return;
    // Number texts come from the row position at read time, so repainting the column is enough.
    emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QIcon AlarmListModel::IconImage(int number) const
{
    // Numbers outside 1 to the cache size minus one give an empty icon. Each image is drawn once,
    // on first use, and then kept in m_icons.
    if (number <= 0 || number >= int(m_icons.size()))
        return {};
    QIcon& icon = m_icons[size_t(number)];
    if (!icon.isNull())
        return icon;
    // Colour by state; repeated events carry a white centre.
    static constexpr std::array<QRgb, 11> colours = {0,        0xd02020, 0x20a040, 0x2060d0, 0xd02020, 0xe08000,
                                                    0xb030b0, 0xb030b0, 0xe08000, 0xe08000, 0xe08000};
    // These sets match StatusIcon: the repeated forms get a white centre, and the forms with a
    // comment get a black outline.
    const bool repeated = number == 4 || number == 6 || number == 9 || number == 10;
    const bool comment = number == 6 || number == 7 || number == 8 || number == 10;
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(comment ? QPen(Qt::black, 1.5) : Qt::NoPen);
    painter.setBrush(QColor(colours[size_t(number)]));
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    if (repeated) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(6, 6, 4, 4));
    }
    painter.end();
    icon = QIcon(image);
    return icon;
}
