/*
 * Table model listing the ID codes of one translation. SetTranslation copies the translation's ID
 * code entries as weak references in list order. data reads the fields from the live ID code, and
 * UpdateIDCode finds its row by object address to signal a redraw. Keys come from the row position
 * and are not stored.
 */
#include "mainwindow/IDCodeListModel.h"

#include "intake/translations/cTranslate.h"

IDCodeListModel::IDCodeListModel(QObject* parent) : QAbstractTableModel(parent) {}

int IDCodeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int IDCodeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant IDCodeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    // The key follows the position, so row 0 has "K1"; it changes when the list is set again.
    if (role == KeyRole)
        return QStringLiteral("K") + QString::number(index.row() + 1);
    const std::shared_ptr<cIDCode> idCode = m_rows[size_t(index.row())].lock();
    // A dropped ID code shows as an empty row, for display as well as for every other role.
    if (!idCode || role != Qt::DisplayRole)
        return {};
    // The time and alive-test columns join with the list's own handlers.
    switch (index.column()) {
    case 0: return idCode->m_IdCode;
    case 1: return idCode->m_ObjectName;
    case 2: return idCode->m_Originator;
    case 6: return idCode->m_MapName;
    case 7: return idCode->m_KDM600ExportAlarmCode;
    case 8: return idCode->m_KDM600ExportProtocol;
    case 9: return idCode->m_Customer;
    case 12: return idCode->m_ResetIdCode;
    default: return QString();
    }
}

void IDCodeListModel::SetTranslation(const std::shared_ptr<cTranslate>& translation)
{
    // A reset, because the whole list is replaced; a null translation leaves it empty.
    beginResetModel();
    m_rows.clear();
    if (translation) {
        m_rows.reserve(size_t(translation->m_IdCodes.Count()));
        for (const IDCodeCollection::Entry& idCode : translation->m_IdCodes)
            m_rows.push_back(idCode);
    }
    endResetModel();
}

void IDCodeListModel::UpdateIDCode(const cIDCode& idCode)
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        // The row is found by comparing addresses, one row at a time; an ID code not in the list
        // signals nothing.
        if (m_rows[row].lock().get() == &idCode) {
            emit dataChanged(index(int(row), 0), index(int(row), ColumnCount - 1));
            return;
        }
    }
}

void IDCodeListModel::Clear()
{
    // Same as setting no translation: an empty list with a model reset.
    SetTranslation(nullptr);
}
