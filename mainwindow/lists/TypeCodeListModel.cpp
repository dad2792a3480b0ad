/*
 * Shows the type codes of one translation as table rows. It holds only weak references to them, so
 * the list owns none of them. SetTranslation resets the whole model; a type code that has expired
 * since then shows as empty cells.
 */
#include "mainwindow/lists/TypeCodeListModel.h"

#include "intake/translations/cTranslate.h"

TypeCodeListModel::TypeCodeListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TypeCodeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TypeCodeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TypeCodeListModel::data(const QModelIndex& index, int role) const
{
    // Only display text is provided, and only for rows that exist.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= int(m_rows.size()))
        return {};
    // An expired type code yields an empty cell instead of an error.
    const std::shared_ptr<const cTypeCode> typeCode = m_rows[size_t(index.row())].lock();
    if (!typeCode)
        return {};
    switch (index.column()) {
    case 0: return typeCode->m_TypeCode;
    case 1: return QString::number(typeCode->m_Prio);
    case 2: return typeCode->m_Name;
    // Every column after 2 shows the reset type code.
    default: return typeCode->m_ResetTypeCode;
    }
}

void TypeCodeListModel::SetTranslation(const std::shared_ptr<cTranslate>& translation)
{
    beginResetModel();
    m_rows.clear();
    // A null translation leaves the model empty.
    if (translation) {
        for (const TypeCodeCollection::Entry& typeCode : translation->m_TypeCodes)
            m_rows.push_back(typeCode);
    }
    endResetModel();
}
