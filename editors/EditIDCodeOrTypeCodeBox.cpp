/*
 * Builds the non-modal editor of one translation file. A tree view shows a TranslationRowsModel
 * over the in-memory TranslationFileModel, through a HeaderCaptionModel that carries the column
 * captions; below it sit a row of buttons and a four-panel status bar. Form_Load takes the file
 * name, translation and position slot from the shared CodeEditors() state and reads the file. Row
 * edits go through the row dialog, which ShowRowDialog runs with CodeEditForm pointing at this
 * editor; the dialog calls back AddRow, SetSelectedRow and SetHasChanged. Save writes the whole
 * file and the column widths; closing any other way drops the edits.
 */
#include "editors/EditIDCodeOrTypeCodeBox.h"

#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeParameterBox.h"
#include "editors/TranslationColumns.h"
#include "editors/TranslationRowsModel.h"

#include "mainwindow/lists/AlarmRowColours.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/lists/MainBoxLists.h"

#include "core/calls/MainWindowCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/text/LanguageTexts.h"
#include "platform/ValueConversion.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qint32 EditorCaption = 1700;
constexpr qint32 IdCodeLengthText = 1720;
constexpr qint32 PrioLengthText = 1721;
constexpr qint32 TypeCodeLengthText = 1722;
constexpr qint32 FirstButtonText = 1730;
constexpr qint32 NotWrittenLog = 1750;
constexpr qint32 NotSavedMessage = 5745;
constexpr qint32 NotReadMessage = 5746;

}  // namespace

EditIDCodeOrTypeCodeBox::EditIDCodeOrTypeCodeBox(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EditIDCodeOrTypeCodeBox"));
    ListView_Codes = new QTreeView(this);
    ListView_Codes->setObjectName(QStringLiteral("ListView_Codes"));
    ListView_Codes->setRootIsDecorated(false);
    ListView_Codes->setUniformRowHeights(true);
    ListView_Codes->setAllColumnsShowFocus(true);
    ListView_Codes->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView_Codes->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView_Codes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView_Codes->header()->setSectionsClickable(true);
    ListView_Codes->header()->setStretchLastSection(false);
    // Widths come from the settings, 0 for a hidden column.
    ListView_Codes->header()->setMinimumSectionSize(0);
    // The models are built before Form_Load assigns m_file and calls Reload, so they exist when
    // the file is read.
    m_rows = new TranslationRowsModel(m_file, this);
    m_headers = new HeaderCaptionModel(this);
    m_headers->setSourceModel(m_rows);
    ListView_Codes->setModel(m_headers);

    Command_Edit = new QPushButton(this);
    Command_Add = new QPushButton(this);
    Command_Copy = new QPushButton(this);
    Command_Delete = new QPushButton(this);
    Command_Cancel = new QPushButton(this);
    Command_Save = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Command_Edit, Command_Add, Command_Copy, Command_Delete, Command_Cancel, Command_Save})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->setContentsMargins(6, 6, 6, 0);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    for (int panel = 0; panel < 4; ++panel) {
        Panels[panel] = new QLabel(this);
        StatusBar->addWidget(Panels[panel], panel == 3 ? 1 : 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView_Codes, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    resize(900, 450);

    // By default the row dialog runs modally; replacing RunRowDialog changes only how it is run,
    // not how it is set up.
    RunRowDialog = [](EditIDCodeOrTypeCodeParameterBox& dialog) { dialog.exec(); };

    connect(Command_Edit, &QPushButton::clicked, this, [this] { Command_Edit_Click(); });
    connect(Command_Add, &QPushButton::clicked, this, [this] { Command_Add_Click(); });
    connect(Command_Copy, &QPushButton::clicked, this, [this] { Command_Copy_Click(); });
    connect(Command_Delete, &QPushButton::clicked, this, [this] { Command_Delete_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Command_Save, &QPushButton::clicked, this, [this] { Command_Save_Click(); });
    // A double click does the same as Edit, so it is ignored when no row is selected.
    connect(ListView_Codes, &QTreeView::doubleClicked, this, [this] { Command_Edit_Click(); });
    connect(ListView_Codes->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView_Codes_ColumnClick(section); });
    connect(ListView_Codes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowRowButtons(); });

    // Runs last, after the signals are connected, so its selection and button changes reach the
    // handlers.
    Form_Load();
}

EditIDCodeOrTypeCodeBox::~EditIDCodeOrTypeCodeBox() = default;

EditIDCodeOrTypeCodeBox* EditIDCodeOrTypeCodeBox::Open(QWidget* parent)
{
    auto* editor = new EditIDCodeOrTypeCodeBox(parent);
    if (editor->m_readFailed) {
        // The path is copied first because it belongs to the editor deleted on the next line.
        const QString path = editor->m_FileName;
        delete editor;
        MainWindow().ShowMessage(GetText(NotReadMessage) + QStringLiteral("\r\n") + path,
                                 MsgBox::OkOnly | MsgBox::Critical);
        return nullptr;
    }
    // Only an editor that is kept is deleted on close; the failed one was deleted directly.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    return editor;
}

void EditIDCodeOrTypeCodeBox::Form_Load()
{
    CodeEditorsState& editors = CodeEditors();
    // Read from shared state that FindOpenCodeEditBox and OpenCodeEditor fill before the editor is
    // made.
    m_FileName = editors.FileToEdit;
    m_TranslationFileIDCodeToEdit = editors.TranslationFileToEdit;
    const TranslationFileModel::CodeLengths lengths = TranslationFileModel::ReadCodeLengths(m_FileName);

    if (Config().ListBackColorGiven) {
        QPalette palette = ListView_Codes->palette();
        palette.setColor(QPalette::Base, AlarmRowColours::Colour(Config().ListBackColor));
        palette.setColor(QPalette::AlternateBase, AlarmRowColours::Colour(Config().ListBackColor));
        ListView_Codes->setPalette(palette);
    }

    const TranslationFileModel::Kind kind = TranslationFileModel::KindOfPath(m_FileName);
    m_FileType = int(kind);
    m_file = TranslationFileModel(kind);
    // Only a file that exists but cannot be read counts as failed; a missing file leaves an empty
    // list that Open accepts.
    m_readFailed = !m_file.Load(m_FileName) && QFileInfo::exists(m_FileName);
    m_rows->Reload();
    CreateColumns();

    Panels[0]->setText(GetText(IdCodeLengthText) + QStringLiteral(": ") + QString::number(lengths.IdCode));
    Panels[1]->setText(GetText(PrioLengthText) + QStringLiteral(": ") + QString::number(lengths.Prio));
    Panels[2]->setText(GetText(TypeCodeLengthText) + QStringLiteral(": ") + QString::number(lengths.TypeCode));

    QPushButton* const buttons[] = {Command_Edit, Command_Add, Command_Copy, Command_Delete, Command_Cancel, Command_Save};
    // The six texts are consecutive from FirstButtonText, in the order Edit, Add, Copy, Delete,
    // Cancel, Save; the row dialog takes its title from the same ids by mode.
    for (int n = 0; n < 6; ++n)
        buttons[n]->setText(GetText(FirstButtonText + n));

    // Only '/' splits the path: "C:/Codes/A.TXT" puts "C:/Codes" in the last panel and "A.TXT" in
    // the caption. A name with no '/' goes whole into the caption and leaves the panel empty.
    const qsizetype slash = m_FileName.lastIndexOf(u'/');
    if (slash >= 0) {
        Panels[3]->setText(m_FileName.left(slash));
        setWindowTitle(GetText(EditorCaption) + u' ' + m_FileName.mid(slash + 1));
    } else {
        setWindowTitle(GetText(EditorCaption) + u' ' + m_FileName);
    }

    // The slot is the number of other editors open when this one was made; only slot 0 keeps its
    // position on close.
    m_CascadeIndex = editors.CodeEditorCount;
    editors.LastBrowsedMapFile.clear();
    RestoreFormPosition(*this, editors.CodeEditorCount);
    // Save stays off until SetHasChanged is called.
    Command_Save->setEnabled(false);
    ShowRowButtons();
}

void EditIDCodeOrTypeCodeBox::CreateColumns()
{
    const QString section = TranslationColumns::WidthSection(FileKind());
    const std::span<const TranslationColumn> columns = TranslationColumns::Of(FileKind());
    const SettingsFileRead settings(MainSettingsFile());
    for (int cell = 0; cell < int(columns.size()); ++cell) {
        const TranslationColumn& column = columns[size_t(cell)];
        m_headers->SetHeader(cell, GetText(column.caption), column.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        // Setting keys are numbered from 1, so cell 0 reads "Column1", falling back to the
        // column's default width.
        double twips = Val(settings.Value(section, QStringLiteral("Column") + QString::number(cell + 1),
                                         QString::fromLatin1(column.defaultWidth)));
        if (!Config().MapsEnabled && TranslationColumns::IsMapCell(FileKind(), cell))
            twips = 0;
        MainBoxLists::SetWidthTwips(ListView_Codes, cell, float(twips));
    }
}

int EditIDCodeOrTypeCodeBox::SelectedIndex() const
{
    const QModelIndexList selected = ListView_Codes->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

TranslationFileModel::Row EditIDCodeOrTypeCodeBox::SelectedRow() const
{
    const int index = SelectedIndex();
    // Without a selection an empty row is returned; otherwise the view's row number indexes
    // m_file's rows directly.
    return index < 0 ? TranslationFileModel::Row() : m_file.Rows()[size_t(index)];
}

void EditIDCodeOrTypeCodeBox::SelectRow(int index)
{
    if (index < 0 || index >= m_file.RowCount()) {
        // An index out of range, such as -1 after the last row is deleted, clears the selection
        // instead.
        ListView_Codes->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex row = m_headers->index(index, 0);
    ListView_Codes->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView_Codes->scrollTo(row);
}

void EditIDCodeOrTypeCodeBox::ShowRowButtons()
{
    const bool rowSelected = SelectedIndex() >= 0;
    for (QPushButton* button : {Command_Edit, Command_Copy, Command_Delete})
        button->setEnabled(rowSelected);
}

void EditIDCodeOrTypeCodeBox::AddRow(const TranslationFileModel::Row& row)
{
    int index = m_rows->AddRow(row);
    if (m_sortColumn >= 0) {
        const std::vector<int> before = m_rows->SortByCell(m_sortColumn, m_sortAscending);
        // SortByCell returns the old index of each new position, so the new row's place is where
        // its old index appears. With before = {2, 5, 0}, a row added at index 5 is selected at
        // position 1.
        index = int(std::find(before.begin(), before.end(), index) - before.begin());
    }
    SelectRow(index);
}

void EditIDCodeOrTypeCodeBox::SetSelectedRow(const TranslationFileModel::Row& row)
{
    // The row goes to whichever row is selected, so the caller must have one selected.
    m_rows->SetRow(SelectedIndex(), row);
}

void EditIDCodeOrTypeCodeBox::SetHasChanged()
{
    // Nothing here clears the flag; the edits end with the window.
    m_HasChanged = true;
    Command_Save->setEnabled(m_HasChanged);
}

void EditIDCodeOrTypeCodeBox::ShowRowDialog(int mode)
{
    CodeEditorsState& editors = CodeEditors();
    // Only one row dialog may be open at a time across all editors; a second request is ignored.
    if (editors.CodeEditForm)
        return;
    editors.CodeEditMode = mode;
    // Both values are set before the dialog is constructed, because its constructor reads them.
    // CodeEditForm is cleared again after the run, and the dialog's done clears it too.
    editors.CodeEditForm = this;
    EditIDCodeOrTypeCodeParameterBox dialog(this);
    RunRowDialog(dialog);
    editors.CodeEditForm = nullptr;
}

void EditIDCodeOrTypeCodeBox::Command_Add_Click()
{
    ShowRowDialog(CodeEditorsState::AddRow);
}

void EditIDCodeOrTypeCodeBox::Command_Copy_Click()
{
    if (SelectedIndex() >= 0)
        ShowRowDialog(CodeEditorsState::CopyRow);
}

void EditIDCodeOrTypeCodeBox::Command_Edit_Click()
{
    if (SelectedIndex() >= 0)
        ShowRowDialog(CodeEditorsState::ChangeRow);
}

void EditIDCodeOrTypeCodeBox::Command_Delete_Click()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_rows->DeleteRow(index);
    // The selection stays at the same index, or moves to the new last row: deleting index 2 of 3
    // rows selects index 1. Deleting the only row gives -1 and clears the selection.
    SelectRow(std::min(index, m_file.RowCount() - 1));
    // The buttons are set again here whatever the selection signal did.
    ShowRowButtons();
    SetHasChanged();
}

void EditIDCodeOrTypeCodeBox::ListView_Codes_ColumnClick(int column)
{
    // Clicking the sorted column again reverses the order; a different column starts ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_rows->SortByCell(column, m_sortAscending);
    ListView_Codes->header()->setSortIndicatorShown(true);
    ListView_Codes->header()->setSortIndicator(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void EditIDCodeOrTypeCodeBox::SaveColumnWidths()
{
    QList<int> widths;
    for (int column = 0; column < m_rows->columnCount(); ++column)
        widths.append(qRound(MainBoxLists::WidthTwips(ListView_Codes, column)));
    ::SaveColumnWidths(TranslationColumns::WidthSection(FileKind()), widths);
}

void EditIDCodeOrTypeCodeBox::Command_Save_Click()
{
    QString error;
    const bool saved = m_file.Save(error);
    if (!saved)
        WriteSysLog(GetText(NotWrittenLog) + QStringLiteral(" '") + m_FileName + u'\'', 3);
    // Column widths are saved whether or not the file was written.
    SaveColumnWidths();
    if (!saved) {
        // The edits stay in the window, so that the operator can save again once the cause is gone.
        MainWindow().ShowMessage(GetText(NotSavedMessage) + QStringLiteral("\r\n") + m_FileName +
                                     QStringLiteral("\r\n") + error,
                                 MsgBox::OkOnly | MsgBox::Critical);
        return;
    }
    close();
}

void EditIDCodeOrTypeCodeBox::Command_Cancel_Click()
{
    // Closes without asking and without saving; unsaved edits are lost.
    close();
}

void EditIDCodeOrTypeCodeBox::closeEvent(QCloseEvent* event)
{
    // Only the editor in slot 0 saves its place, so cascaded editors do not overwrite it.
    if (m_CascadeIndex == 0)
        SaveFormPosition(*this);
    event->accept();
}
