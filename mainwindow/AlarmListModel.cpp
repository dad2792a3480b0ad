/*
 * Table model for one alarm list. Rows are kept in a vector and found by key through m_rowOfKey,
 * which RemoveKey keeps in step when rows shift. Each row holds its event weakly, so display and
 * icon roles go empty once the event is gone, while KeyRole still answers. Column 0 is the status
 * icon; every later column shows the field kind at m_columns[column - 1], formatted by CellText.
 */
#include "mainwindow/AlarmListModel.h"

#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/templates/AlarmFieldKeys.h"
#include "core/templates/AlarmTemplate.h"
#include "core/text/LanguageTexts.h"

using namespace AlarmFieldKeys;

namespace {
// A serial of 0 marks an unset date and shows as empty text. Otherwise the date is copied into all
// three time fields of a scratch alarm, so AlarmFieldValue finds it whichever field kind asks
// (stamp, acknowledge or arrival).
QString DateText(const DateValue& date, int field, const QString& dateFormat, const QString& timeFormat)
{
    if (date.Serial() == 0)
        return QString();
    cAlarm dated;
    dated.m_TimeStamp = dated.m_AckedTime = dated.m_ArrivedTime = date;
    return AlarmFieldValue(field, dated, dateFormat, timeFormat);
}

// Zero-pads to Config().WidthForNumber without cutting: with width 4, 7 gives "0007" and 12345
// stays "12345".
QString Padded(qint64 number)
{
    return QString::number(number).rightJustified(Config().WidthForNumber, u'0');
}
}  // namespace

AlarmListModel::AlarmListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The columns used until SetColumns is called.
    m_columns = {FilePointer, DateTime, TrPrio, TrIdCode, TrTypeCode, AlarmCodeToStore};
}

void AlarmListModel::SetColumns(const QList<int>& fields)
{
    // A reset rather than column signals, because every column may change meaning.
    beginResetModel();
    m_columns = fields;
    endResetModel();
}

int AlarmListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AlarmListModel::columnCount(const QModelIndex& parent) const
{
    // One more than the configured fields, for the status column at 0.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant AlarmListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    // The key is answered before the event is looked up, so a row whose event has expired can
    // still be found and removed.
    if (role == KeyRole)
        return row.key;
    const std::shared_ptr<cAlarm> alarm = row.alarm.lock();
    if (!alarm)
        return {};
    if (role == IconRole)
        return StatusIcon(alarm->m_Status, alarm->m_Repeated);
    // Column 0 only carries the icon; other roles get nothing.
    if (role != Qt::DisplayRole || index.column() == 0)
        return {};
    // A column past the configured fields gets field -1, which goes to the default case of
    // CellText. The row number counts from 1.
    return CellText(*alarm, m_columns.value(index.column() - 1, -1), index.row() + 1);
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == 0)
        return {};
    const int field = m_columns.value(section - 1, -1);
    // Column 0 and any section past the configured fields have an empty header.
    return field < 0 ? QString() : GetText(HeadingText(field));
}

int AlarmListModel::ShowEvent(const std::shared_ptr<cAlarm>& alarm)
{
    // The key decides whether the event is new: an event whose key already has a row only changes
    // that row.
    const QString key = alarm->ListKey();
    const int existing = RowOfKey(key);
    if (existing >= 0) {
        // Only the weak reference is swapped; the row keeps its place and its key.
        m_rows[size_t(existing)].alarm = alarm;
        emit dataChanged(index(existing, 0), index(existing, columnCount() - 1));
        return existing;
    }
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(Row{key, alarm});
    // The index is written before endInsertRows, so a view reacting to the insertion already finds
    // the row by key.
    m_rowOfKey.insert(key, row);
    endInsertRows();
    return row;
}

int AlarmListModel::RowOfKey(const QString& key) const
{
    return m_rowOfKey.value(key, -1);
}

QString AlarmListModel::KeyAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].key : QString();
}

std::shared_ptr<cAlarm> AlarmListModel::AlarmAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].alarm.lock() : nullptr;
}

bool AlarmListModel::RemoveKey(const QString& key)
{
    const int row = RowOfKey(key);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    // Erasing moves every later row up by one, so the index of each of those rows is rewritten.
    // Removing row 2 of 5 gives the keys of old rows 3 and 4 the numbers 2 and 3.
    m_rows.erase(m_rows.begin() + row);
    m_rowOfKey.remove(key);
    for (int later = row; later < int(m_rows.size()); ++later)
        m_rowOfKey[m_rows[size_t(later)].key] = later;
    endRemoveRows();
    return true;
}

void AlarmListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_rowOfKey.clear();
    endResetModel();
}

// Maps an event status to an icon number; statuses 0 to 3 choose by the repeated flag, 4 and 5 do
// not.
int AlarmListModel::StatusIcon(int status, bool repeated)
{
    switch (status) {
    case 0: return repeated ? 4 : 1;
    case 1: return repeated ? 6 : 7;
    case 2: return repeated ? 9 : 5;
    case 3: return repeated ? 10 : 8;
    case 4: return 3;
    case 5: return 2;
    default: return 0;
    }
}

QString AlarmListModel::CellText(const cAlarm& alarm, int field, int rowNumber)
{
    const QString& dateFormat = Config().AlarmDateFormat;
    const QString& timeFormat = Config().AlarmTimeFormat;
    // A list leaves an unset time empty, pads its numbers and reads no information files.
    switch (field) {
    // Each date kind reads its own time field: stamp, acknowledge or arrival.
    case Date: case Time: case DateTime: return DateText(alarm.m_TimeStamp, field, dateFormat, timeFormat);
    case AckDate: case AckTime: case AckDateTime: return DateText(alarm.m_AckedTime, field, dateFormat, timeFormat);
    case ArrivedDate: case ArrivedTime: return DateText(alarm.m_ArrivedTime, field, dateFormat, timeFormat);
    case Number: return Padded(rowNumber);
    case AlarmId: return Padded(alarm.m_AlarmId);
    case ObjectComments: case ObjectSpecificTypeCode: return QString();
    default: return AlarmFieldValue(field, alarm, dateFormat, timeFormat);
    }
}
