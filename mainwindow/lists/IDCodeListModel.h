#pragma once

#include "mainwindow/lists/ListSortState.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <memory>
#include <vector>

class cIDCode;
class cTranslate;

// The ID codes of the translation chosen in the tree, one row each, keyed "K" + position
// from 1 in the translation's collection. Rows refer to their ID codes weakly (a reload may
// drop one while it is shown) and serve their cells from the ID code's state when drawn.
class IDCodeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 13;
    static constexpr int KeyRole = Qt::UserRole + 1;
    // The row's small-icon number (IDCodeRowCells::Icon), column 0 only.
    static constexpr int IconRole = Qt::UserRole + 2;
    enum class SortOrder { None, Ascending, Descending };

    explicit IDCodeListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The small icons by number.
    void SetImages(const QHash<int, QIcon>& images) { m_images = images; }
    void SetTranslation(const std::shared_ptr<cTranslate>& translation);
    void Clear();
    // Redraws the row of that ID code of that translation; false when it has none here.
    bool UpdateIDCode(const cTranslate& translation, const cIDCode& idCode);
    // The row of a key "K" + position; -1 for a key that names no row.
    int RowOfKey(const QString& key) const;
    // The ID code at a 1-based position of the shown translation's collection, when shown.
    std::shared_ptr<cIDCode> IDCodeAt(int position) const;
    // Clicking a header: ascending, then descending, then left as it stands, by the column's
    // texts; another column starts again ascending.
    SortOrder SortByColumn(int column);

private:
    void EmitRowChanged(int row);
    SortOrder CurrentOrder() const;

    std::weak_ptr<cTranslate> m_translation;
    // In collection order: the ID code at position p + 1.
    std::vector<std::weak_ptr<cIDCode>> m_idCodes;
    // Display row -> position index, and back.
    std::vector<int> m_positionOfRow;
    std::vector<int> m_rowOfPosition;
    QHash<int, QIcon> m_images;
    ListSortState m_sort;
};
