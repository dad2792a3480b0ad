#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

class cTranslate;
class cTypeCode;

// The type codes of the translation chosen in the tree: code, priority, name, reset code.
class TypeCodeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 4;

    explicit TypeCodeListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void SetTranslation(const std::shared_ptr<cTranslate>& translation);

private:
    std::vector<std::weak_ptr<const cTypeCode>> m_rows;
};
