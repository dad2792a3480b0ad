#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One row of the system-log list. A wrapped entry continues in rows with an empty date,
// no icon and no time.
struct SysLogRow {
    QString date;    // "YY-MM-DD"
    qint16 icon = 0;  // the entry type; 0 none
    QString time;    // "HH:NN:SS"
    QString text;

    friend bool operator==(const SysLogRow&, const SysLogRow&) = default;
};

// The system-log list as the main window shows it: date, time and text columns, the entry
// type as the row's icon (IconRole of the date column).
class SysLogListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn, TimeColumn, TextColumn, ColumnCount };
    static constexpr int IconRole = Qt::UserRole + 1;
    static constexpr int MinimumWrapWidth = 20;
    static constexpr int MinimizedWrapWidth = 80;

    explicit SysLogListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Characters per line of the text column; set by the window whenever its size changes.
    int WrapWidth() const { return m_wrapWidth; }
    void SetWrapWidth(int characters);
    // The window's measure: (inner width - first two column widths) / average character
    // width - 5, rounded; 80 when the window is minimized; never below 20.
    static int WrapWidthFor(double textColumnWidth, double characterWidth, bool minimized);

    // The parts of a text, one per row, for a column of the given width: a cut at a blank
    // between positions width - 10 and width + 10 where there is one, else at the width;
    // parts trimmed of blanks.
    static QStringList Wrap(const QString& text, int width);

    // A new entry: its first row carries date, icon and time, its text wrapped over rows.
    void AddEntry(const QString& date, qint16 icon, const QString& time, const QString& text);
    // All rows at once, unwrapped (a reload of the day's file).
    void SetRows(const QList<SysLogRow>& rows);
    // Drops rows from the top while there are more than maxRows.
    void TrimTo(qint32 maxRows);

    const QList<SysLogRow>& Rows() const { return m_rows; }

signals:
    // The last row should be scrolled into view.
    void LastRowChanged();

private:
    QList<SysLogRow> m_rows;
    int m_wrapWidth = MinimizedWrapWidth;
};

// The station's one system-log list.
SysLogListModel& SysLogList();
