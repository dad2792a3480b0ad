// The translation file editor window: its list, columns and status, adding, copying,
// changing, deleting and sorting rows, saving (and a save that fails), one editor per file.
#include "SysLogLines.h"
#include "TranslationEditorStation.h"

#include "core/settings/Settings.h"
#include "mainwindow/lists/MainBoxLists.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

namespace {

// Helpers over the editor's list; Editor, Select, Cell, WithRowDialog and m_data come from the
// base fixture.
class EditIDCodeOrTypeCodeBoxTest : public TranslationEditorStation {
protected:
    static double WidthTwips(const EditIDCodeOrTypeCodeBox& editor, int column)
    {
        return MainBoxLists::WidthTwips(editor.ListView_Codes, column);
    }
    // Texts of one column in the order the list shows its rows, so after sorting they come out
    // sorted.
    static QStringList Column(const EditIDCodeOrTypeCodeBox& editor, int column)
    {
        QStringList texts;
        for (int row = 0; row < editor.ListView_Codes->model()->rowCount(); ++row)
            texts << Cell(editor, row, column);
        return texts;
    }
    // Fills the field-th edit box of the row dialog.
    static void Type(EditIDCodeOrTypeCodeParameterBox& dialog, int field, const QString& text)
    {
        dialog.Text_Edit[field]->setText(text);
    }
};

TEST_F(EditIDCodeOrTypeCodeBoxTest, OpensWithColumnsWidthsCaptionAndStatus)
{
    // Stored column keys count from 1: Column3 sets column 2 to 3000 twips, with the leading
    // space, and the non-number under Column8 hides column 7.
    WriteIni("ListView_Codes_IdCodes", "Column3", " 3000");
    WriteIni("ListView_Codes_IdCodes", "Column8", "wide");
    // With maps disabled, the map columns 4 to 6 are hidden.
    Config().MapsEnabled = false;
    const auto editor = Editor("Settings/Main.IDCode");
    // An .IDCode file is type 0 and a .TypeCode file is type 1; the name to edit drops folder and
    // extension.
    EXPECT_EQ(editor->m_FileType, 0);
    EXPECT_EQ(editor->m_TranslationFileIDCodeToEdit, "Main");
    EXPECT_EQ(editor->windowTitle(), GetText(1700) + " Main.IDCode");
    EXPECT_EQ(editor->Panels[0]->text(), GetText(1720) + ": 6");
    EXPECT_EQ(editor->Panels[1]->text(), GetText(1721) + ": 1");
    EXPECT_EQ(editor->Panels[2]->text(), GetText(1722) + ": 2");
    // The fourth panel shows the folder of the file.
    EXPECT_EQ(editor->Panels[3]->text(), m_data.File("Settings"));

    const QAbstractItemModel* list = editor->ListView_Codes->model();
    // An ID-code file has 13 columns, a type-code file 4.
    ASSERT_EQ(list->columnCount(), 13);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), GetText(1701));
    EXPECT_EQ(list->headerData(9, Qt::Horizontal).toString(), GetText(942));
    EXPECT_EQ(list->headerData(12, Qt::Horizontal).toString(), GetText(948));
    EXPECT_EQ(list->index(0, 10).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // A pixel is 15 twips here; a stored text without a number hides its column.
    EXPECT_NEAR(WidthTwips(*editor, 0), 900, 15);
    EXPECT_NEAR(WidthTwips(*editor, 2), 3000, 15);
    EXPECT_EQ(WidthTwips(*editor, 7), 0);
    for (int mapColumn : {4, 5, 6})
        EXPECT_EQ(WidthTwips(*editor, mapColumn), 0) << mapColumn;

    // Rows keep the file's order.
    EXPECT_EQ(Column(*editor, 0), QStringList({"1234", "ABC1", "77", "88"}));
    EXPECT_EQ(Column(*editor, 1), QStringList({"ABC", "", "", "ORIG 2"}));
    EXPECT_EQ(Column(*editor, 4), QStringList({"plan.bmp", "", "\\maps\\other\\site.png", "plan.bmp"}));
    EXPECT_EQ(Column(*editor, 10), QStringList({"X", "", "X", ""}));
    EXPECT_EQ(Column(*editor, 11), QStringList({"", "X", "X", ""}));

    // With no row selected only Add and Cancel work; Save waits for a change.
    EXPECT_TRUE(editor->Command_Add->isEnabled());
    EXPECT_TRUE(editor->Command_Cancel->isEnabled());
    for (QPushButton* button : {editor->Command_Edit, editor->Command_Copy, editor->Command_Delete, editor->Command_Save})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Button texts are texts 1730 to 1735 in the order Edit, Add, Copy, Delete, Cancel, Save.
    for (int n = 0; n < 6; ++n) {
        QPushButton* buttons[] = {editor->Command_Edit,   editor->Command_Add,    editor->Command_Copy,
                                  editor->Command_Delete, editor->Command_Cancel, editor->Command_Save};
        EXPECT_EQ(buttons[n]->text(), GetText(1730 + n));
    }
    // Selecting a row enables Edit and Delete.
    Select(*editor, 1);
    EXPECT_TRUE(editor->Command_Edit->isEnabled());
    EXPECT_TRUE(editor->Command_Delete->isEnabled());
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, TypeCodeEditorTakesItsLengthsFromTheIDCodeFile)
{
    // The type-code editor's panels show 5 and 4, numbers found in this FORMAT line written into
    // the ID-code file.
    m_data.Write("Settings/Main.IDCode", "FORMAT=0,5,5,2,7,4,0,0,0,0\r\n");
    const auto editor = Editor("Settings/Main.TypeCode");
    EXPECT_EQ(editor->m_FileType, 1);
    EXPECT_EQ(editor->ListView_Codes->model()->columnCount(), 4);
    EXPECT_EQ(editor->ListView_Codes->model()->headerData(3, Qt::Horizontal).toString(), GetText(1713));
    EXPECT_NEAR(WidthTwips(*editor, 2), 3500, 15);
    EXPECT_EQ(editor->Panels[0]->text(), GetText(1720) + ": 5");
    EXPECT_EQ(editor->Panels[2]->text(), GetText(1722) + ": 4");
    // Codes keep their trailing spaces.
    EXPECT_EQ(Column(*editor, 0), QStringList({"BA ", "A/B"}));
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, AddCopyChangeAndDeleteRows)
{
    const auto editor = Editor("Settings/Main.TypeCode");
    // Add appends the new row at the end, selects it (index 2 of three rows), marks the editor
    // changed and enables Save and Copy.
    WithRowDialog(*editor, editor->Command_Add, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 0, "FI");
        Type(dialog, 1, "2");
        Type(dialog, 2, "Fire");
        dialog.Command_Ok->click();
    });
    EXPECT_EQ(Column(*editor, 0), QStringList({"BA ", "A/B", "FI"}));
    EXPECT_EQ(editor->SelectedIndex(), 2);
    EXPECT_TRUE(editor->m_HasChanged);
    EXPECT_TRUE(editor->Command_Save->isEnabled());
    EXPECT_TRUE(editor->Command_Copy->isEnabled());

    Select(*editor, 1);
    // Copy opens with the selected row's values; the copy is appended, and its untyped fields keep
    // the original's text, spaces included.
    WithRowDialog(*editor, editor->Command_Copy, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        EXPECT_EQ(dialog.Text_Edit[0]->text(), "A/B");
        Type(dialog, 0, "A/C");
        dialog.Command_Ok->click();
    });
    EXPECT_EQ(Column(*editor, 0), QStringList({"BA ", "A/B", "FI", "A/C"}));
    EXPECT_EQ(Column(*editor, 2).last(), " Fire  alarm ");

    Select(*editor, 0);
    // Edit changes the selected row in place; the row count stays 4.
    WithRowDialog(*editor, editor->Command_Edit, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 3, "RB");
        dialog.Command_Ok->click();
    });
    EXPECT_EQ(Cell(*editor, 0, 3), "RB");
    EXPECT_EQ(editor->ListView_Codes->model()->rowCount(), 4);
    // A cancelled dialog changes nothing.
    WithRowDialog(*editor, editor->Command_Edit, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 3, "XX");
        dialog.Command_Cancel->click();
    });
    EXPECT_EQ(Cell(*editor, 0, 3), "RB");

    // The next row takes the place of a deleted one; after the last the one before it.
    Select(*editor, 1);
    editor->Command_Delete->click();
    EXPECT_EQ(Column(*editor, 0), QStringList({"BA ", "FI", "A/C"}));
    EXPECT_EQ(editor->SelectedIndex(), 1);
    Select(*editor, 2);
    editor->Command_Delete->click();
    EXPECT_EQ(editor->SelectedIndex(), 1);
    editor->Command_Delete->click();
    editor->Command_Delete->click();
    EXPECT_EQ(editor->ListView_Codes->model()->rowCount(), 0);
    for (QPushButton* button : {editor->Command_Edit, editor->Command_Copy, editor->Command_Delete})
        EXPECT_FALSE(button->isEnabled());
    // Even an empty list counts as a change to save.
    EXPECT_TRUE(editor->Command_Save->isEnabled());
    editor->Command_Save->click();
    // The saved file keeps the fixture's comments, blank lines, bare line and format line; only
    // code rows are gone.
    EXPECT_EQ(m_data.Read("Settings/Main.TypeCode"), "; Type codes\r\nformat=0,6,6,1,7,2,0,0,0,0\r\n\r\n;between\r\nBARE LINE\r\n\r\n");
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, EditWithoutChangeLeavesTheEditorUnchanged)
{
    const auto editor = Editor("Settings/Main.IDCode");
    Select(*editor, 2);
    // OK without any edit leaves the editor unchanged and Save disabled.
    WithRowDialog(*editor, editor->Command_Edit, [](EditIDCodeOrTypeCodeParameterBox& dialog) { dialog.Command_Ok->click(); });
    EXPECT_FALSE(editor->m_HasChanged);
    EXPECT_FALSE(editor->Command_Save->isEnabled());
    // A double click opens the same dialog.
    bool opened = false;
    // The hook receives the open dialog; its title is the Edit text without the & mark.
    editor->RunRowDialog = [&opened](EditIDCodeOrTypeCodeParameterBox& dialog) {
        opened = dialog.windowTitle() == GetText(1730).remove('&');
    };
    emit editor->ListView_Codes->doubleClicked(editor->ListView_Codes->currentIndex());
    EXPECT_TRUE(opened);
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, OneRowDialogAtATimeInAllEditors)
{
    const auto first = Editor("Settings/Main.IDCode");
    const auto second = Editor("Settings/Main.TypeCode");
    int opened = 0;
    second->RunRowDialog = [&opened](EditIDCodeOrTypeCodeParameterBox&) { ++opened; };
    // While the first editor's dialog is open, CodeEditForm holds that editor and Add in the
    // second editor opens nothing.
    WithRowDialog(*first, first->Command_Add, [&](EditIDCodeOrTypeCodeParameterBox& dialog) {
        EXPECT_EQ(CodeEditors().CodeEditForm, first.get());
        second->Command_Add->click();
        dialog.Command_Cancel->click();
    });
    EXPECT_EQ(opened, 0);
    // Closing the dialog clears CodeEditForm, after which the second editor's dialog opens.
    EXPECT_TRUE(CodeEditors().CodeEditForm.isNull());
    second->Command_Add->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, ColumnClicksSortAndNewRowsTakeTheirPlace)
{
    const auto editor = Editor("Settings/Main.IDCode");
    Select(*editor, 0);
    QHeaderView* header = editor->ListView_Codes->header();
    // Texts sort as strings: leading spaces first, so "  Shop" comes before "Café Bank  North ".
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(*editor, 2), QStringList({"  Shop", QString::fromUtf8("Caf\u00e9 Bank  North "), "Depot", "Gate"}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The selected row stays selected wherever it went.
    EXPECT_EQ(Cell(*editor, editor->SelectedIndex(), 0), "1234");
    // A second click on the same column reverses the order.
    emit header->sectionClicked(2);
    EXPECT_EQ(Column(*editor, 2).first(), "Gate");
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column starts ascending again, in string order: 1234 before 77, and digits before
    // letters.
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(*editor, 0), QStringList({"1234", "77", "88", "ABC1"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // A new row goes to its sorted place: 80 between 77 and 88, and is selected (index 2).
    WithRowDialog(*editor, editor->Command_Add, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 0, "80");
        dialog.Command_Ok->click();
    });
    EXPECT_EQ(Column(*editor, 0), QStringList({"1234", "77", "80", "88", "ABC1"}));
    EXPECT_EQ(editor->SelectedIndex(), 2);
    editor->Command_Save->click();
    // Rows are saved in the order shown, so the new row lands between 77 and 88.
    const QByteArray saved = m_data.Read("Settings/Main.IDCode");
    EXPECT_LT(saved.indexOf("77;Depot"), saved.indexOf("80;;;;;;;0;0;;\r\n88/ORIG 2;Gate"));
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, SaveWritesTheFileAndTheWidthsAndCloses)
{
    Config().MapsEnabled = false;
    // The editor leaves the unique_ptr for a QPointer and is deleted on close, so Save's closing
    // can be seen below.
    QPointer<EditIDCodeOrTypeCodeBox> editor = Editor("Settings/Main.IDCode").release();
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    // Widths are saved under 1-based keys: column 2 as Column3 = 2400, hidden map column 4 as
    // Column5 = 0, and column 0 as " 900" with its leading space.
    MainBoxLists::SetWidthTwips(editor->ListView_Codes, 2, 2400);
    Select(*editor, 1);
    WithRowDialog(*editor, editor->Command_Edit, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 2, "Shop North");
        // Checking Match CLID turns that row's 0 field into 1 in the saved line, as in the
        // replacement below.
        dialog.Check_MatchCLID->setChecked(true);
        dialog.Command_Ok->click();
    });
    editor->Command_Save->click();
    QByteArray expected = FixtureBytes("Editor.IDCode");
    expected.replace("ABC1;  Shop;;;;;;0;1;;", "ABC1;Shop North;;;;;;1;1;;");
    EXPECT_EQ(m_data.Read("Settings/Main.IDCode"), expected);
    EXPECT_EQ(ReadIni("ListView_Codes_IdCodes", "Column3", ""), "2400");
    EXPECT_EQ(ReadIni("ListView_Codes_IdCodes", "Column5", ""), "0");
    EXPECT_TRUE(m_data.Read("Settings/Quelvar.INI").contains("Column1= 900\r\n"));
    EXPECT_TRUE(SysLogEntries().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, CancelWritesNothing)
{
    // The settings file is kept to show that Cancel writes no widths either.
    const QByteArray settings = m_data.Read("Settings/Quelvar.INI");
    const auto editor = Editor("Settings/Main.TypeCode");
    editor->show();
    Select(*editor, 0);
    editor->Command_Delete->click();
    editor->Command_Cancel->click();
    // Cancel closes the editor and drops the deletion; the type-code file stays as in the fixture.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(m_data.Read("Settings/Main.TypeCode"), FixtureBytes("Editor.TypeCode"));
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI"), settings);
}

// The folder of the file made unwritable: its rights taken away (not for root), or the
// folder replaced by a file (for everyone).
TEST_F(EditIDCodeOrTypeCodeBoxTest, FailedSaveKeepsTheEditsAndSaysSo)
{
    // block returns false when the folder could not be made unwritable; unblock always restores
    // the folder.
    struct Blocker {
        const char* name;
        std::function<bool(const QString&)> block;  // false: cannot block here
        std::function<void(const QString&)> unblock;
    };
    const Blocker blockers[] = {
        {"read-only folder",
         [](const QString& folder) {
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             // A read-only folder stays writable for root, so this blocker then reports false.
             return !QFileInfo(folder).isWritable();
         },
         [](const QString& folder) {
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
         }},
        {"folder replaced by a file",
         [](const QString& folder) {
             // With the folder moved away and a plain file in its place, no file can be written
             // inside it.
             QDir().rename(folder, folder + ".away");
             QFile file(folder);
             return file.open(QIODevice::WriteOnly);
         },
         [](const QString& folder) {
             QFile::remove(folder);
             QDir().rename(folder + ".away", folder);
         }},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        m_window.calls.clear();
        const QString folder = m_data.File("Settings/Objects");
        // Each round starts from a freshly written file and a cleared list of window calls.
        const QString path = m_data.Write("Settings/Objects/Main.TypeCode", "BA;1;Burglary;;\r\n");
        const auto editor = Editor("Settings/Objects/Main.TypeCode");
        editor->show();
        WithRowDialog(*editor, editor->Command_Add, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
            Type(dialog, 0, "FI");
            dialog.Command_Ok->click();
        });
        // A round that cannot block is skipped, its folder restored first.
        if (!blocker.block(folder)) {
            blocker.unblock(folder);
            continue;
        }
        // A failed save keeps the editor open, its rows and Save enabled, shows one message with
        // text 5745 and the path, and logs text 1750 with the path.
        editor->Command_Save->click();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->Command_Save->isEnabled());
        EXPECT_EQ(Column(*editor, 0), QStringList({"BA", "FI"}));
        const QStringList messages = m_window.CallsStartingWith("ShowMessage");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(GetText(5745))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
        EXPECT_TRUE(SysLogEntries().contains("3;" + GetText(1750) + " '" + path + "'"))
            << SysLogEntries().join("\n").toStdString();

        // Once the cause is gone, the same edits are saved.
        blocker.unblock(folder);
        // The failed save left the file untouched.
        EXPECT_EQ(m_data.Read("Settings/Objects/Main.TypeCode"), "BA;1;Burglary;;\r\n");
        editor->Command_Save->click();
        EXPECT_FALSE(editor->isVisible());
        // A save writes an empty first line, each row, then a blank line.
        EXPECT_EQ(m_data.Read("Settings/Objects/Main.TypeCode"), "\r\nBA;1;Burglary;;\r\nFI;;;;\r\n\r\n");
    }
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, OneEditorPerFileAndOnlyTheFirstKeepsItsPosition)
{
    std::vector<QPointer<EditIDCodeOrTypeCodeBox>> opened;
    SetCodeEditBoxFactory([&opened] {
        EditIDCodeOrTypeCodeBox* editor = EditIDCodeOrTypeCodeBox::Open(nullptr);
        opened.emplace_back(editor);
        return editor;
    });
    CodeEditors().LastBrowsedMapFile = "/maps/old.png";
    FindOpenCodeEditBox(m_data.File("Settings/Main.IDCode"));
    // Opening an editor clears the last browsed map file.
    EXPECT_TRUE(CodeEditors().LastBrowsedMapFile.isEmpty());
    opened.front()->showMinimized();
    // Paths are compared without letter case, so the open editor is restored from minimized and no
    // second one is made.
    FindOpenCodeEditBox(m_data.File("settings/main.idcode"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened.front()->isMinimized());
    FindOpenCodeEditBox(m_data.File("Settings/Main.TypeCode"));
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_TRUE(opened[1]);

    // Only the first editor opened stores its position when closed; the second stores none.
    opened[1]->close();
    EXPECT_FALSE(QSettings().contains("Settings/EditIDCodeOrTypeCodeBox_Left"));
    opened[0]->close();
    EXPECT_TRUE(QSettings().contains("Settings/EditIDCodeOrTypeCodeBox_Left"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, AFileThatCannotBeReadIsNotOpened)
{
    // A folder where the file should be: it exists, and reads as nothing.
    QDir().mkpath(m_data.File("Settings/Blocked.IDCode"));
    CodeEditors().FileToEdit = m_data.File("Settings/Blocked.IDCode");
    EXPECT_EQ(EditIDCodeOrTypeCodeBox::Open(nullptr), nullptr);
    const QStringList messages = m_window.CallsStartingWith("ShowMessage");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(GetText(5746)));

    // A missing file opens empty, and Save makes it.
    CodeEditors().FileToEdit = m_data.File("Settings/New.TypeCode");
    QPointer<EditIDCodeOrTypeCodeBox> editor = EditIDCodeOrTypeCodeBox::Open(nullptr);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ListView_Codes->model()->rowCount(), 0);
    WithRowDialog(*editor, editor->Command_Add, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        Type(dialog, 0, "BA");
        dialog.Command_Ok->click();
    });
    editor->Command_Save->click();
    EXPECT_EQ(m_data.Read("Settings/New.TypeCode"), "\r\nBA;;;;\r\n\r\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EditIDCodeOrTypeCodeBoxTest, Screenshot)
{
    // Maps enabled, so the map columns appear in the picture.
    Config().MapsEnabled = true;
    const auto editor = Editor("Settings/Main.IDCode");
    editor->resize(1100, 300);
    editor->show();
    Select(*editor, 1);
    EXPECT_TRUE(editor->grab().save(ScreenshotFolder() + "EditIDCodeOrTypeCodeBox.png"));
}

}  // namespace
