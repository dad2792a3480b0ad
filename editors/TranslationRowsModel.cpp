/*
 * Qt table model over a TranslationFileModel that it refers to but does not own. Each change goes
 * through here so that the begin/end calls or signals of QAbstractItemModel surround the file
 * model's change, and attached views update. Display text comes from the file's rows and alignment
 * from TranslationColumns.
 */
#include "editors/TranslationRowsModel.h"

#include "editors/TranslationColumns.h"

TranslationRowsModel::TranslationRowsModel(TranslationFileModel& file, QObject* parent)
    : QAbstractTableModel(parent), m_file(file)
{
}

int TranslationRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children: the table is flat.
    return parent.isValid() ? 0 : m_file.RowCount();
}

int TranslationRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TranslationFileModel::CellCount(m_file.FileKind());
}

QVariant TranslationRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_file.RowCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_file.Rows()[size_t(index.row())].value(index.column());
    if (role == Qt::TextAlignmentRole) {
        // The column indexes the kind's column list, which needs one entry per cell.
        const bool centred = TranslationColumns::Of(m_file.FileKind())[size_t(index.column())].centred;
        return QVariant::fromValue((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

void TranslationRowsModel::Reload()
{
    // The file model already holds the new content; the reset only tells the views to read
    // everything again.
    beginResetModel();
    endResetModel();
}

int TranslationRowsModel::AddRow(const TranslationFileModel::Row& row)
{
    // The index is taken before the add, because the file model appends the row at the end.
    const int index = m_file.RowCount();
    beginInsertRows(QModelIndex(), index, index);
    m_file.AddRow(row);
    endInsertRows();
    return index;
}

void TranslationRowsModel::SetRow(int index, const TranslationFileModel::Row& row)
{
    if (index < 0 || index >= m_file.RowCount())
        return;
    m_file.SetRow(index, row);
    // The whole row is reported as changed, from the first column to the last.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void TranslationRowsModel::DeleteRow(int index)
{
    if (index < 0 || index >= m_file.RowCount())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_file.DeleteRow(index);
    endRemoveRows();
}

std::vector<int> TranslationRowsModel::SortByCell(int cell, bool ascending)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> before = m_file.SortByCell(cell, ascending);
    std::vector<int> after(before.size());
    for (size_t position = 0; position < before.size(); ++position)
        after[size_t(before[position])] = int(position);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& index : persistent)
        moved << this->index(after[size_t(index.row())], index.column());
    // Persistent indexes, such as the selection, move to their row's new position.
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return before;
}
