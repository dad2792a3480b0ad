/*
 * Holds the system-log list as rows of date, icon, time and text for a table view. AddEntry wraps
 * an entry's text with Wrap; the first part goes in a row with the date, icon and time, and each
 * further part in a row of text alone. TrimTo removes the oldest rows. WrapWidthFor turns the text
 * column's width into the wrap width. One instance lives in SysLogList(), and a state-reset
 * registration empties it.
 */
#include "core/log/SysLogListModel.h"
#include "core/settings/StationReset.h"

#include "platform/ValueConversion.h"

#include <algorithm>

namespace {
// Blanks only; tabs and other characters stay part of the text.
QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}
}  // namespace

SysLogListModel::SysLogListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SysLogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SysLogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SysLogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const SysLogRow& row = m_rows.at(index.row());
    if (role == IconRole)
        return index.column() == DateColumn ? QVariant(int(row.icon)) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case DateColumn:
        return row.date;
    case TimeColumn:
        return row.time;
    case TextColumn:
        return row.text;
    default:
        return QVariant();
    }
}

void SysLogListModel::SetWrapWidth(int characters)
{
    m_wrapWidth = std::max(characters, int(MinimumWrapWidth));
}

int SysLogListModel::WrapWidthFor(double textColumnWidth, double characterWidth, bool minimized)
{
    // A minimized window uses a fixed width, whatever the column.
    if (minimized)
        return MinimizedWrapWidth;
    if (characterWidth <= 0)
        return MinimumWrapWidth;
    // E.g. a 600-pixel column with 7-pixel characters gives about 80.7 before CInt makes it whole;
    // a result below the minimum is raised.
    return std::max(int(CInt(textColumnWidth / characterWidth - 5)), int(MinimumWrapWidth));
}

QStringList SysLogListModel::Wrap(const QString& text, int width)
{
    width = std::max(width, int(MinimumWrapWidth));
    QStringList parts;
    QString rest = text;
    while (!rest.isEmpty()) {
        // A rest that fits stays whole; only a longer one looks for a blank near the width.
        qsizetype cut = rest.size();
        qsizetype skip = cut;
        if (rest.size() > width) {
            // The search for a blank starts 11 before the width, and a blank is taken only up to 9
            // past it. E.g. width 40 searches from index 29 and accepts a blank at 29 to 49, so a
            // part can run a little longer than the width.
            const qsizetype blank = rest.indexOf(QLatin1Char(' '), width - 11);
            if (blank >= 0 && blank < width + 10) {
                cut = blank;
                skip = blank + 1;
            } else {
                // With no blank in that window, the text is cut hard at the width; e.g. a
                // 100-character word at width 40 gives parts of 40, 40 and 20.
                cut = width;
                skip = width;
            }
        }
        parts.append(TrimBlanks(rest.left(cut)));
        // Trimming the rest drops the blanks at a break, so no part starts with blanks.
        rest = TrimBlanks(rest.mid(skip));
    }
    return parts;
}

void SysLogListModel::AddEntry(const QString& date, qint16 icon, const QString& time, const QString& text)
{
    QStringList parts = Wrap(text, m_wrapWidth);
    // Wrap gives no parts for empty text; one empty part keeps the entry's own row with its date,
    // icon and time.
    if (parts.isEmpty())
        parts.append(QString());
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(parts.size()) - 1);
    m_rows.append(SysLogRow{date, icon, time, parts.first()});
    for (qsizetype i = 1; i < parts.size(); ++i)
        m_rows.append(SysLogRow{QString(), 0, QString(), parts.at(i)});
    endInsertRows();
    // Emitted after every add and every SetRows, but not by TrimTo.
    emit LastRowChanged();
}

void SysLogListModel::SetRows(const QList<SysLogRow>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit LastRowChanged();
}

void SysLogListModel::TrimTo(qint32 maxRows)
{
    // A negative limit counts as 0 and removes every row.
    const qsizetype excess = m_rows.size() - std::max<qint32>(maxRows, 0);
    if (excess <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, int(excess) - 1);
    m_rows.remove(0, excess);
    endRemoveRows();
}

SysLogListModel& SysLogList()
{
    static SysLogListModel list;
    return list;
}

namespace {
const StateResetRegistration sysLogListRegistration([] { SysLogList().SetRows({}); });
}  // namespace
