/*
 * Builds the row dialog that edits one row of the editor named by CodeEditors().CodeEditForm, in
 * the mode CodeEditMode gives. Its fields map to row cells through CellOfField, which differs by
 * file kind. For ID codes two check boxes stand for further cells and field 10 for cell 12, while
 * type codes use only the first four fields. Form_Load fills the fields from the selected row, or
 * leaves them blank for a new row. OK checks every used field with TranslationFileModel, refuses
 * the first fault with a message, and hands a new or changed row back to the editor. Enter moves
 * between fields instead of pressing a button.
 */
#include "editors/EditIDCodeOrTypeCodeParameterBox.h"

#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeBox.h"
#include "editors/MapFileChoice.h"

#include "mainwindow/layout/FormPositions.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/PathResolver.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Kind = TranslationFileModel::Kind;
using CellFault = TranslationFileModel::CellFault;

constexpr qint32 CancelText = 1603;
constexpr qint32 OkText = 1604;
constexpr qint32 FirstModeText = 1730;
constexpr qint32 IDCodeFirstLabel = 1701;
constexpr qint32 TypeCodeFirstLabel = 1710;
constexpr qint32 CustomerLabel = 942;
constexpr qint32 MatchCLIDText = 943;
constexpr qint32 CLIDResetsAliveTestText = 944;
constexpr qint32 ResetIdCodeLabel = 948;
constexpr qint32 ChooseMapTitle = 1760;
constexpr qint32 FieldRefused = 5740;
constexpr qint32 SemicolonRefused = 5741;
constexpr qint32 SlashRefused = 5742;
constexpr qint32 LineBreakRefused = 5743;
constexpr qint32 CharacterRefused = 5744;
constexpr qint32 EmptyCodeRefused = 5747;
constexpr qint32 NotKeptRefused = 5748;
constexpr qint32 BlanksBeforeCodeRefused = 5749;
constexpr qint32 AliveTestRefused = 5750;
constexpr qint32 MapPositionRefused = 5751;

constexpr int MapFileField = 4;
constexpr int ResetIdCodeField = 10;
constexpr int ResetIdCodeCell = 12;
constexpr int TypeCodeFields = 4;

// Any fault not listed falls back to the general character text.
qint32 FaultText(CellFault fault)
{
    switch (fault) {
    case CellFault::Semicolon:
        return SemicolonRefused;
    case CellFault::Slash:
        return SlashRefused;
    case CellFault::LineBreak:
        return LineBreakRefused;
    case CellFault::EmptyCode:
        return EmptyCodeRefused;
    case CellFault::BlanksBeforeCode:
        return BlanksBeforeCodeRefused;
    case CellFault::AliveTestNotPositive:
        return AliveTestRefused;
    case CellFault::MapPositionWithoutFile:
        return MapPositionRefused;
    case CellFault::NotKept:
        return NotKeptRefused;
    default:
        return CharacterRefused;
    }
}

}  // namespace

EditIDCodeOrTypeCodeParameterBox::EditIDCodeOrTypeCodeParameterBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditIDCodeOrTypeCodeParameterBox"));
    auto* grid = new QGridLayout;
    Check_MatchCLID = new QCheckBox(this);
    Check_CLIDResetsAliveTest = new QCheckBox(this);
    Command_Browse = new QPushButton(QStringLiteral("..."), this);
    Command_Browse->setAutoDefault(false);
    Command_Browse->setFixedWidth(Command_Browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    int gridRow = 0;
    for (int field = 0; field < FieldCount; ++field) {
        Label[field] = new QLabel(QStringLiteral("IDCode:"), this);
        Text_Edit[field] = new QLineEdit(this);
        Text_Edit[field]->setObjectName(QStringLiteral("Text_Edit%1").arg(field));
        Text_Edit[field]->setMinimumWidth(260);
        // The filter lets eventFilter catch Enter in every field.
        Text_Edit[field]->installEventFilter(this);
        grid->addWidget(Label[field], gridRow, 0);
        if (field == MapFileField) {
            // The map file's field gives up the room the button takes.
            auto* mapFile = new QHBoxLayout;
            mapFile->addWidget(Text_Edit[field], 1);
            mapFile->addWidget(Command_Browse);
            grid->addLayout(mapFile, gridRow, 1);
        } else {
            grid->addWidget(Text_Edit[field], gridRow, 1);
        }
        ++gridRow;
        // The two check boxes take a row of their own, directly after field 1.
        if (field == 1) {
            auto* checks = new QHBoxLayout;
            checks->addWidget(Check_MatchCLID);
            checks->addWidget(Check_CLIDResetsAliveTest);
            checks->addStretch();
            grid->addLayout(checks, gridRow++, 1);
        }
    }
    Command_Ok = new QPushButton(this);
    Command_Cancel = new QPushButton(this);
    // Enter belongs to the fields; only a focused button takes it.
    Command_Ok->setAutoDefault(false);
    Command_Cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command_Ok);
    buttons->addWidget(Command_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Hidden rows give their room back.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Command_Browse_Click goes through ChooseFile. A folder argument that is a file path opens at
    // that file's folder; otherwise the last browsed file's folder is used. Cancelling returns no
    // value.
    ChooseFile = [this](const QString& title, const QString& fileName, const QString& folder) -> std::optional<QString> {
        QFileDialog dialog(this, title);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QString last = CodeEditors().LastBrowsedMapFile;
        if (!folder.isEmpty())
            dialog.setDirectory(QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath());
        else if (!last.isEmpty())
            dialog.setDirectory(QFileInfo(last).absolutePath());
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };

    for (QLineEdit* field : Text_Edit)
        connect(field, &QLineEdit::textChanged, this, [this] { Text_Edit_Change(); });
    connect(Command_Browse, &QPushButton::clicked, this, [this] { Command_Browse_Click(); });
    connect(Command_Ok, &QPushButton::clicked, this, [this] { Command_Ok_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    Form_Load();
}

EditIDCodeOrTypeCodeParameterBox::~EditIDCodeOrTypeCodeParameterBox() = default;

void EditIDCodeOrTypeCodeParameterBox::ShowField(int field, bool shown)
{
    Label[field]->setVisible(shown);
    Text_Edit[field]->setVisible(shown);
}

int EditIDCodeOrTypeCodeParameterBox::CellOfField(int field) const
{
    // Type codes: fields 0 to 3 are cells 0 to 3; later fields give -1 and are skipped by checks
    // and by OK.
    if (m_kind == Kind::TypeCodes)
        return field < TypeCodeFields ? field : -1;
    // ID codes: field 10 is cell 12, and every other field is the cell of its own number.
    return field == ResetIdCodeField ? ResetIdCodeCell : field;
}

void EditIDCodeOrTypeCodeParameterBox::Form_Load()
{
    Command_Cancel->setText(GetText(CancelText));
    Command_Ok->setText(GetText(OkText));
    Check_MatchCLID->setText(GetText(MatchCLIDText));
    Check_CLIDResetsAliveTest->setText(GetText(CLIDResetsAliveTestText));
    const CodeEditorsState& editors = CodeEditors();
    // Without an editor, m_kind keeps its default and OK does nothing.
    m_CodeEditForm = qobject_cast<EditIDCodeOrTypeCodeBox*>(editors.CodeEditForm.data());
    m_mode = editors.CodeEditMode;
    if (m_CodeEditForm)
        m_kind = m_CodeEditForm->FileKind();
    // Change and Copy start from the selected row, Add from a blank one.
    const bool fromRow = m_mode != CodeEditorsState::AddRow && m_CodeEditForm;
    const TranslationFileModel::Row row = fromRow ? m_CodeEditForm->SelectedRow() : TranslationFileModel::Row();

    if (m_kind == Kind::IDCodes) {
        for (int field = 0; field < FieldCount; ++field) {
            // Fields 0 to 9 take consecutive label texts; label 9 is then replaced by the customer
            // text, without a colon.
            if (field <= 9)
                Label[field]->setText(GetText(IDCodeFirstLabel + field) + u':');
            Text_Edit[field]->setText(row.value(CellOfField(field)));
        }
        Label[9]->setText(GetText(CustomerLabel));
        // The list's caption of the same cell; no text of its own was ever given.
        Label[ResetIdCodeField]->setText(GetText(ResetIdCodeLabel) + u':');
        // Any non-empty cell ticks its box; OK writes it back as "X" or as empty.
        Check_MatchCLID->setChecked(!row.value(TranslationFileModel::MatchCLIDCell).isEmpty());
        Check_CLIDResetsAliveTest->setChecked(!row.value(TranslationFileModel::CLIDResetsAliveTestCell).isEmpty());
        // Fields 4 to 6 and the browse button are shown only when maps are enabled.
        for (int field = MapFileField; field <= 6; ++field)
            ShowField(field, Config().MapsEnabled);
        Command_Browse->setVisible(Config().MapsEnabled);
    } else {
        for (int field = 0; field < FieldCount; ++field) {
            const bool used = field < TypeCodeFields;
            if (used) {
                Label[field]->setText(GetText(TypeCodeFirstLabel + field) + u':');
                Text_Edit[field]->setText(row.value(field));
            }
            ShowField(field, used);
        }
        Check_MatchCLID->hide();
        Check_CLIDResetsAliveTest->hide();
        Command_Browse->hide();
    }
    // Called directly because setText gives no change signal when an empty field stays empty, as
    // it does for Add.
    Text_Edit_Change();
    // The mode indexes the same texts as the editor's first three buttons (0 Change, 1 Add, 2
    // Copy), with '&' marks removed.
    setWindowTitle(GetText(FirstModeText + m_mode).remove(u'&'));
    adjustSize();
    // Without a kept place the dialog opens over its editor.
    if (HasFormPosition(*this))
        RestoreFormPosition(*this, 0);
}

void EditIDCodeOrTypeCodeParameterBox::Text_Edit_Change()
{
    // OK needs a first field that is not blank once trimmed.
    Command_Ok->setEnabled(!TranslationFileFormat::TrimBlanks(Text_Edit[0]->text()).isEmpty());
}

bool EditIDCodeOrTypeCodeParameterBox::Text_Edit_KeyPress(int index, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const int next = index + 1;
    // Enter moves to the next shown, enabled field, or to OK after the last. For type codes, Enter
    // in field 3 goes to OK because field 4 is hidden.
    if (next < FieldCount && Text_Edit[next]->isVisibleTo(this) && Text_Edit[next]->isEnabled())
        Text_Edit[next]->setFocus(Qt::TabFocusReason);
    else
        Command_Ok->setFocus(Qt::TabFocusReason);
    // Returning true consumes the key, so the dialog's own handling never sees it.
    return true;
}

bool EditIDCodeOrTypeCodeParameterBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int field = 0; field < FieldCount; ++field) {
            if (watched == Text_Edit[field])
                return Text_Edit_KeyPress(field, static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString EditIDCodeOrTypeCodeParameterBox::MapsFolder() const
{
    const QString translation = m_CodeEditForm ? m_CodeEditForm->m_TranslationFileIDCodeToEdit : QString();
    // Without an editor the translation part is empty, giving the Maps folder itself; the result
    // always ends in '/'.
    return PathResolver::Resolve(State().SharedFolder + QStringLiteral("Maps/") + translation) + u'/';
}

void EditIDCodeOrTypeCodeParameterBox::Command_Browse_Click()
{
    QString& last = CodeEditors().LastBrowsedMapFile;
    const QString folder = MapsFolder();
    const MapFileChoice::Start start = MapFileChoice::StartOf(Text_Edit[MapFileField]->text(), last, folder);
    const std::optional<QString> chosen = ChooseFile(GetText(ChooseMapTitle), start.fileName, start.folder);
    if (!chosen)
        return;
    Text_Edit[MapFileField]->setText(MapFileChoice::FieldOf(*chosen, folder));
    // The full chosen path is remembered, while the field gets the form FieldOf gives relative to
    // the maps folder.
    last = *chosen;
}

int EditIDCodeOrTypeCodeParameterBox::RefusedField(CellFault& fault) const
{
    for (int field = 0; field < FieldCount; ++field) {
        const int cell = CellOfField(field);
        if (cell < 0)
            continue;
        // Fields are checked in order, so the first faulty shown field is the one reported.
        fault = TranslationFileModel::CellProblem(m_kind, cell, Text_Edit[field]->text());
        if (fault != CellFault::None)
            return field;
    }
    return -1;
}

void EditIDCodeOrTypeCodeParameterBox::Refuse(int field, CellFault fault)
{
    QString label = Label[field]->text();
    if (label.endsWith(u':'))
        label.chop(1);
    MainWindow().ShowMessage(GetText(FieldRefused) + QStringLiteral("\r\n") + label + QStringLiteral(": ") +
                                 GetText(FaultText(fault)),
                             MsgBox::OkOnly | MsgBox::Exclamation);
    // Focus goes to the refused field so the operator can correct it at once.
    Text_Edit[field]->setFocus(Qt::OtherFocusReason);
}

int EditIDCodeOrTypeCodeParameterBox::FieldOfCell(int cell) const
{
    // Inverse of CellOfField; -1 for a cell that no field shows, such as a check box's cell.
    for (int field = 0; field < FieldCount; ++field) {
        if (CellOfField(field) == cell)
            return field;
    }
    return -1;
}

void EditIDCodeOrTypeCodeParameterBox::Command_Ok_Click()
{
    // A direct call is ignored while OK is disabled or no editor is set.
    if (!m_CodeEditForm || !Command_Ok->isEnabled())
        return;
    // A separator typed into a field would split it, and shift every later field, when the
    // station reads the file again.
    CellFault fault = CellFault::None;
    const int refused = RefusedField(fault);
    if (refused >= 0) {
        Refuse(refused, fault);
        return;
    }

    const bool newRow = m_mode != CodeEditorsState::ChangeRow;
    const TranslationFileModel::Row shown =
        m_mode == CodeEditorsState::AddRow ? TranslationFileModel::Row() : m_CodeEditForm->SelectedRow();
    // A new row starts blank even for Copy, so only what the dialog shows is copied; cells with no
    // field or check box stay empty.
    TranslationFileModel::Row row = newRow ? TranslationFileModel::Row() : shown;
    // Padding to the kind's cell count lets take index every cell it writes.
    while (row.size() < TranslationFileModel::CellCount(m_kind))
        row << QString();
    bool changed = false;
    // Only a text that differs marks the row as changed; pressing OK on an unchanged row changes
    // nothing.
    auto take = [&row, &changed](int cell, const QString& text) {
        if (row[cell] != text) {
            row[cell] = text;
            changed = true;
        }
    };
    // ID codes take fields 0 to 9 into cells 0 to 9; field 10 goes to cell 12 below.
    const int fields = m_kind == Kind::IDCodes ? 10 : TypeCodeFields;
    for (int field = 0; field < fields; ++field)
        take(field, Text_Edit[field]->text());
    if (m_kind == Kind::IDCodes) {
        const QString tick = QStringLiteral("X");
        take(TranslationFileModel::MatchCLIDCell, Check_MatchCLID->isChecked() ? tick : QString());
        take(TranslationFileModel::CLIDResetsAliveTestCell, Check_CLIDResetsAliveTest->isChecked() ? tick : QString());
        take(ResetIdCodeCell, Text_Edit[ResetIdCodeField]->text());
    }
    // A typed text the file would give back otherwise is lost at the next reading; what the
    // row held already is saved as it always was.
    for (const int cell : TranslationFileModel::CellsNotKept(m_kind, row)) {
        const int field = FieldOfCell(cell);
        // Only a cell whose text differs from the row as shown is refused. For Copy the shown row
        // is the selected one, so texts copied unchanged pass.
        if (field >= 0 && row.value(cell) != shown.value(cell)) {
            Refuse(field, TranslationFileModel::NotKeptFault(m_kind, cell));
            return;
        }
    }
    if (newRow)
        m_CodeEditForm->AddRow(row);
    else if (changed)
        m_CodeEditForm->SetSelectedRow(row);
    // Add and Copy always mark the editor changed; Change marks it only when a cell differs.
    if (newRow || changed)
        m_CodeEditForm->SetHasChanged();
    accept();
}

void EditIDCodeOrTypeCodeParameterBox::Command_Cancel_Click()
{
    reject();
}

void EditIDCodeOrTypeCodeParameterBox::done(int result)
{
    // The place is saved only from a shown dialog. CodeEditForm is cleared here too, so the single
    // row-dialog slot is freed however the dialog ends.
    if (isVisible())
        SaveFormLocation(*this);
    CodeEditors().CodeEditForm = nullptr;
    QDialog::done(result);
}
