#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class cAlarm;

// One alarm list (unacknowledged or acknowledged). A row holds its key ("K" + record
// number) and refers to its event weakly: the event may be archived while the row stands.
// Rows are found by key through an index, so large lists need no walk.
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds the event's row at the end, or rewrites the row that holds its key. The row.
    int ShowEvent(const std::shared_ptr<cAlarm>& alarm);
    // -1 when no row has the key.
    int RowOfKey(const QString& key) const;
    QString KeyAt(int row) const;
    std::shared_ptr<cAlarm> AlarmAt(int row) const;
    bool RemoveKey(const QString& key);
    void Clear();

    // The icon of a status, repeated or not; 0 for a status without one.
    static int StatusIcon(int status, bool repeated);
    static QString CellText(const cAlarm& alarm, int field, int rowNumber);

private:
    struct Row {
        QString key;
        std::weak_ptr<cAlarm> alarm;
    };
    std::vector<Row> m_rows;
    QHash<QString, int> m_rowOfKey;
    QList<int> m_columns;
};
