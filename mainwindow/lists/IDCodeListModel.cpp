/*
 * Shows the chosen translation's ID codes as a table by holding weak references in collection
 * order, plus two permutation vectors between display rows and collection positions.
 * SetTranslation rebuilds all of it inside a model reset, in collection order. SortByColumn
 * reorders only the permutations and keeps persistent indexes on their ID codes. Cells, icons and
 * keys are computed on each data call, so UpdateIDCode only has to signal that a row changed. Keys
 * count positions from 1, while the vectors count from 0.
 */
#include "mainwindow/lists/IDCodeListModel.h"

#include "mainwindow/lists/IDCodeRowCells.h"

#include "intake/translations/cTranslate.h"
#include "platform/Clock.h"

#include <algorithm>
#include <numeric>

IDCodeListModel::IDCodeListModel(QObject* parent) : QAbstractTableModel(parent) {}

int IDCodeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_positionOfRow.size());
}

int IDCodeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant IDCodeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int position = m_positionOfRow[size_t(index.row())];
    // The key comes from the collection position, not the display row, and is given even when the
    // ID code is gone: position 0 gives "K1".
    if (role == KeyRole)
        return QStringLiteral("K") + QString::number(position + 1);
    // Columns 10 and 11 show the "X" flags, centred.
    if (role == Qt::TextAlignmentRole && (index.column() == 10 || index.column() == 11))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    const std::shared_ptr<cIDCode> idCode = m_idCodes[size_t(position)].lock();
    // An ID code dropped by a reload shows empty cells and no icon.
    if (!idCode)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return IDCodeRowCells::Text(*idCode, index.column());
    case IconRole:
        // The icon is judged against the current time on every draw, so a service period that
        // starts or ends changes it without any row update.
        return index.column() == 0 ? QVariant(int(IDCodeRowCells::RowIcon(*idCode, Clock::Now()))) : QVariant();
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const int icon = IDCodeRowCells::RowIcon(*idCode, Clock::Now());
        return icon == IDCodeRowCells::NoIcon ? QVariant() : QVariant(m_images.value(icon));
    }
    default:
        return {};
    }
}

void IDCodeListModel::SetTranslation(const std::shared_ptr<cTranslate>& translation)
{
    beginResetModel();
    m_translation = translation;
    m_idCodes.clear();
    // A new translation starts unsorted.
    m_sort = ListSortState();
    if (translation) {
        m_idCodes.reserve(size_t(translation->m_IdCodes.Count()));
        for (const IDCodeCollection::Entry& idCode : translation->m_IdCodes)
            m_idCodes.push_back(idCode);
    }
    // Display row i shows position i, so the reverse map is the same identity.
    m_positionOfRow.resize(m_idCodes.size());
    std::iota(m_positionOfRow.begin(), m_positionOfRow.end(), 0);
    m_rowOfPosition = m_positionOfRow;
    endResetModel();
}

void IDCodeListModel::Clear()
{
    SetTranslation(nullptr);
}

bool IDCodeListModel::UpdateIDCode(const cTranslate& translation, const cIDCode& idCode)
{
    // Only an ID code of the translation being shown can be redrawn.
    if (m_translation.lock().get() != &translation)
        return false;
    // The pair finds the entry in the collection's index; the row must still show that entry.
    const qsizetype position = translation.m_IdCodes.IndexOf(idCode.m_IdCode, idCode.m_Originator);
    // The position is checked against the list as loaded, and the entry there must still be the
    // same object.
    if (position < 0 || position >= qsizetype(m_idCodes.size()) || m_idCodes[size_t(position)].lock().get() != &idCode)
        return false;
    EmitRowChanged(m_rowOfPosition[size_t(position)]);
    return true;
}

int IDCodeListModel::RowOfKey(const QString& key) const
{
    bool ok = false;
    // Drops the first character, whatever it is, and reads the rest as a number from 1: "K3" gives
    // position 2.
    const int position = key.mid(1).toInt(&ok) - 1;
    if (!ok || position < 0 || position >= int(m_rowOfPosition.size()))
        return -1;
    return m_rowOfPosition[size_t(position)];
}

std::shared_ptr<cIDCode> IDCodeListModel::IDCodeAt(int position) const
{
    // Position is 1-based here, unlike the vector index.
    if (position < 1 || position > int(m_idCodes.size()))
        return nullptr;
    return m_idCodes[size_t(position - 1)].lock();
}

IDCodeListModel::SortOrder IDCodeListModel::SortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return CurrentOrder();
    m_sort = m_sort.Clicked(column);
    // A click that leaves the list unsorted keeps the rows in their current order and signals no
    // layout change.
    if (m_sort.order == ListSortState::Unsorted)
        return SortOrder::None;

    emit layoutAboutToBeChanged();
    // The selection and the current row follow their ID codes.
    const QModelIndexList before = persistentIndexList();
    // Persistent indexes are remembered by position, because the rows change under them.
    std::vector<int> positionsBefore;
    positionsBefore.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        positionsBefore.push_back(m_positionOfRow[size_t(index.row())]);
    // Each text is computed once per sort rather than in every comparison; a dropped ID code sorts
    // as an empty text.
    std::vector<QString> texts(m_idCodes.size());
    for (size_t position = 0; position < m_idCodes.size(); ++position) {
        if (const std::shared_ptr<cIDCode> idCode = m_idCodes[position].lock())
            texts[position] = IDCodeRowCells::Text(*idCode, column);
    }
    const bool ascending = m_sort.order == ListSortState::Ascending;
    // Stable, so rows with equal texts keep their previous display order; case is ignored.
    std::stable_sort(m_positionOfRow.begin(), m_positionOfRow.end(), [&](int a, int b) {
        const int order = texts[size_t(a)].compare(texts[size_t(b)], Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
    // Rebuilds the reverse map from the new order.
    for (size_t row = 0; row < m_positionOfRow.size(); ++row)
        m_rowOfPosition[size_t(m_positionOfRow[row])] = int(row);
    QModelIndexList after;
    // Each persistent index moves to the new row of its position, in the same column.
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(m_rowOfPosition[size_t(positionsBefore[size_t(i)])], before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
    return CurrentOrder();
}

IDCodeListModel::SortOrder IDCodeListModel::CurrentOrder() const
{
    switch (m_sort.order) {
    case ListSortState::Ascending:
        return SortOrder::Ascending;
    case ListSortState::Descending:
        return SortOrder::Descending;
    case ListSortState::Unsorted:
        break;
    }
    return SortOrder::None;
}

void IDCodeListModel::EmitRowChanged(int row)
{
    // Covers the whole row, columns 0 to 12.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}
