#pragma once

#include "editors/TranslationFileModel.h"

#include <QWidget>

#include <functional>

class EditIDCodeOrTypeCodeParameterBox;
class HeaderCaptionModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;
class TranslationRowsModel;

// The built-in editor of one ID-code or type-code file: its rows in a list, changed one at
// a time in the row dialog and written back whole by Save. Not modal; one per file
// (FindOpenCodeEditBox). Opens the file CodeEditors().FileToEdit of the translation
// CodeEditors().TranslationFileToEdit.
class EditIDCodeOrTypeCodeBox : public QWidget {
    Q_OBJECT
public:
    explicit EditIDCodeOrTypeCodeBox(QWidget* parent = nullptr);
    ~EditIDCodeOrTypeCodeBox() override;

    // Creates and shows an editor; null, after saying so, when its file exists but cannot
    // be read (a save would replace it with nothing). A missing file opens empty.
    static EditIDCodeOrTypeCodeBox* Open(QWidget* parent);

    QString m_FileName;
    int m_FileType = 0;
    bool m_HasChanged = false;
    QString m_TranslationFileIDCodeToEdit;

    // Shows the row dialog and returns when it has closed; tests fill and close it instead.
    std::function<void(EditIDCodeOrTypeCodeParameterBox&)> RunRowDialog;

    void Command_Add_Click();
    void Command_Copy_Click();
    void Command_Edit_Click();
    void Command_Delete_Click();
    void Command_Save_Click();
    void Command_Cancel_Click();
    void ListView_Codes_ColumnClick(int column);

    // What the row dialog reads and changes.
    TranslationFileModel::Kind FileKind() const { return m_file.FileKind(); }
    const TranslationFileModel& File() const { return m_file; }
    // -1 when no row is selected.
    int SelectedIndex() const;
    TranslationFileModel::Row SelectedRow() const;
    // At the end, or at its place when the list is sorted; it becomes the selected row.
    void AddRow(const TranslationFileModel::Row& row);
    void SetSelectedRow(const TranslationFileModel::Row& row);
    void SetHasChanged();

    QTreeView* ListView_Codes;
    QPushButton* Command_Edit;
    QPushButton* Command_Add;
    QPushButton* Command_Copy;
    QPushButton* Command_Delete;
    QPushButton* Command_Cancel;
    QPushButton* Command_Save;
    QStatusBar* StatusBar;
    QLabel* Panels[4];

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void CreateColumns();
    void ShowRowDialog(int mode);
    void SelectRow(int index);
    void ShowRowButtons();
    void SaveColumnWidths();

    TranslationFileModel m_file;
    TranslationRowsModel* m_rows;
    HeaderCaptionModel* m_headers;
    bool m_readFailed = false;
    int m_CascadeIndex = 0;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
