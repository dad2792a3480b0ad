#pragma once

#include "editors/TranslationFileModel.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class EditIDCodeOrTypeCodeBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The row dialog of a translation file editor: one field per cell of the row and, for ID
// codes, the two flag boxes and the map file chooser. It works on the editor
// CodeEditors().CodeEditForm as CodeEditors().CodeEditMode says (change the selected row,
// add a row, add a copy of the selected row); nothing reaches the file before the editor's
// Save. Modal, one at a time.
class EditIDCodeOrTypeCodeParameterBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 11;

    explicit EditIDCodeOrTypeCodeParameterBox(QWidget* parent = nullptr);
    ~EditIDCodeOrTypeCodeParameterBox() override;

    // The file chooser: title, file name and start folder in; the chosen file with its path
    // out, nothing when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> ChooseFile;

    void Text_Edit_Change();
    // Enter moves on to the next field, or to OK; true when the key was taken.
    bool Text_Edit_KeyPress(int index, int key);
    void Command_Browse_Click();
    void Command_Ok_Click();
    void Command_Cancel_Click();

    // The cell a field edits; -1 for a field the kind does not use.
    int CellOfField(int field) const;

    QLineEdit* Text_Edit[FieldCount];
    QLabel* Label[FieldCount];
    QCheckBox* Check_MatchCLID;
    QCheckBox* Check_CLIDResetsAliveTest;
    QPushButton* Command_Browse;
    QPushButton* Command_Ok;
    QPushButton* Command_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void ShowField(int field, bool shown);
    // The first field whose text would break the file, with the fault; -1 when none.
    int RefusedField(TranslationFileModel::CellFault& fault) const;
    // Tells why the field's text is not taken and puts the focus there.
    void Refuse(int field, TranslationFileModel::CellFault fault);
    // -1 for the cells of the two check boxes.
    int FieldOfCell(int cell) const;
    QString MapsFolder() const;

    QPointer<EditIDCodeOrTypeCodeBox> m_CodeEditForm;
    TranslationFileModel::Kind m_kind = TranslationFileModel::Kind::TypeCodes;
    int m_mode = 0;
};
