#pragma once

#include "editors/TranslationFileModel.h"

#include <QAbstractTableModel>

#include <vector>

// The rows of a translation file as the editor's list shows them: one column per cell,
// the flag cells centred. Rows change through here, so that the list keeps its column
// widths and its selection follows a row that moves.
class TranslationRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TranslationRowsModel(TranslationFileModel& file, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // After the file was loaded anew.
    void Reload();
    int AddRow(const TranslationFileModel::Row& row);
    void SetRow(int index, const TranslationFileModel::Row& row);
    void DeleteRow(int index);
    // For each new position, the row's position before.
    std::vector<int> SortByCell(int cell, bool ascending);

private:
    TranslationFileModel& m_file;
};
