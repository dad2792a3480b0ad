#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

class cIDCode;
class cTranslate;

// The ID codes of the translation chosen in the tree, one row each, keyed "K" + position
// from 1. Rows refer to their ID codes weakly: a reload may drop one while it is shown.
class IDCodeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 13;
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit IDCodeListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void SetTranslation(const std::shared_ptr<cTranslate>& translation);
    // Rewrites the row of that ID code, when it is shown.
    void UpdateIDCode(const cIDCode& idCode);
    void Clear();

private:
    std::vector<std::weak_ptr<cIDCode>> m_rows;
};
