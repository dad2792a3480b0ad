// The translation popup's edit command: the built-in editor without an outside one, one
// editor per file, and a saved edit that the station's reload then reads.
#include "mainwindow/commands/TranslationMenuCommands.h"

#include "SysLogLines.h"
#include "TranslationEditorStation.h"

#include "app/TranslationWatch.h"
#include "intake/translations/TranslationLoader.h"
#include "intake/translations/TranslationState.h"
#include "mainwindow/WindowTabs.h"

#include <QPointer>

#include <vector>

namespace {

class TranslationMenuCommandsTest : public TranslationEditorStation {
protected:
    void SetUp() override
    {
        TranslationEditorStation::SetUp();
        // Each built-in editor the command opens goes through this factory and is recorded in
        // opened, so the tests can count editors and inspect the one a call produced.
        SetCodeEditBoxFactory([this] {
            EditIDCodeOrTypeCodeBox* editor = EditIDCodeOrTypeCodeBox::Open(nullptr);
            opened.emplace_back(editor);
            return editor;
        });
    }
    void TearDown() override
    {
        // Deleting through data() does nothing for an editor that is already destroyed, because
        // the QPointer then holds null and deleting a null pointer has no effect.
        for (const QPointer<EditIDCodeOrTypeCodeBox>& editor : opened)
            delete editor.data();
        TranslationEditorStation::TearDown();
    }

    // Qt only sets a file time on an open file, hence the ReadWrite open first. A failed ASSERT
    // here returns only from this helper, not from the calling test.
    void Stamp(const QString& relative, const QDateTime& time)
    {
        QFile file(m_data.File(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    std::vector<QPointer<EditIDCodeOrTypeCodeBox>> opened;
};

TEST_F(TranslationMenuCommandsTest, WithoutAnOutsideEditorTheBuiltInOneOpensOncePerFile)
{
    // The type code file is renamed to lower case on disk; the expectation on the second editor's
    // file name shows the command opens the file under the name it has on disk.
    QFile::rename(m_data.File("Settings/Main.TypeCode"), m_data.File("Settings/main.typecode"));
    TranslationMenuCommands::EditTranslationFile(WindowTabs::IdCodesTab, "Main", OpenCodeEditor);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->m_FileName, m_data.File("Settings/Main.IDCode"));
    EXPECT_EQ(opened[0]->m_TranslationFileIDCodeToEdit, "Main");
    EXPECT_TRUE(opened[0]->isVisible());
    // The same tab and translation a second time opens no further editor, so the count stays at 1.
    TranslationMenuCommands::EditTranslationFile(WindowTabs::IdCodesTab, "Main", OpenCodeEditor);
    EXPECT_EQ(opened.size(), 1u);
    // The Types tab edits a different file, so a second editor opens, with file type 1 and the
    // lower-case name.
    TranslationMenuCommands::EditTranslationFile(WindowTabs::TypesTab, "Main", OpenCodeEditor);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->m_FileName, m_data.File("Settings/main.typecode"));
    EXPECT_EQ(opened[1]->m_FileType, 1);
    EXPECT_TRUE(SysLogEntries().isEmpty()) << SysLogEntries().join("\n").toStdString();
}

TEST_F(TranslationMenuCommandsTest, AnOutsideEditorKeepsTheBuiltInOneClosed)
{
    // Pointing the setting at a program that does not exist still stops the built-in editor from
    // opening; the failure leaves one log entry that begins with "3;" followed by text 1020.
    Config().TypeAndIDCodeEditApp = m_data.File("no-such-editor");
    TranslationMenuCommands::EditTranslationFile(WindowTabs::IdCodesTab, "Main", OpenCodeEditor);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(SysLogEntries().size(), 1);
    EXPECT_TRUE(SysLogEntries()[0].startsWith("3;" + GetText(1020))) << SysLogEntries()[0].toStdString();
}

TEST_F(TranslationMenuCommandsTest, ASavedEditIsReadByTheStationsReload)
{
    // Both files are back-dated by an hour, so the save below gives them a modification time that
    // differs from the one seen at load.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    Stamp("Settings/Main.IDCode", before);
    Stamp("Settings/Main.TypeCode", before);
    const std::shared_ptr<cTranslate> translation = LoadTranslation("Main", true);
    // The stubbed reload marks each loaded translation for deletion and then loads it again by
    // file name.
    m_window.onReloadTranslations = [] {
        for (const auto& loaded : TranslationData().Translations) {
            loaded->m_IsToBeDeleted = true;
            LoadTranslation(loaded->m_FileName, false);
        }
    };
    // Lookups go through the object from the first load, so the expectations after Save only pass
    // if the reload updates that same object.
    auto objectName = [&translation](const QString& code) {
        return translation->m_IdCodes.At(translation->m_IdCodes.IndexOfCode(code))->m_ObjectName;
    };
    ASSERT_EQ(objectName("ABC1"), "  Shop");

    TranslationMenuCommands::EditTranslationFile(WindowTabs::IdCodesTab, "Main", OpenCodeEditor);
    ASSERT_EQ(opened.size(), 1u);
    EditIDCodeOrTypeCodeBox& editor = *opened[0];
    // Row 1 is selected and its third text field is changed through the row dialog; OK only
    // changes the editor's rows, not the file.
    Select(editor, 1);
    WithRowDialog(editor, editor.Command_Edit, [](EditIDCodeOrTypeCodeParameterBox& dialog) {
        dialog.Text_Edit[2]->setText("Shop North");
        dialog.Command_Ok->click();
    });
    // Nothing reaches the station before Save.
    TranslationWatch::Pass();
    EXPECT_TRUE(m_window.CallsStartingWith("ReloadTranslations").isEmpty());
    editor.Command_Save->click();

    // After Save one pass of the watch gives exactly one reload, and the new text is visible
    // through the original object.
    TranslationWatch::Pass();
    EXPECT_EQ(m_window.CallsStartingWith("ReloadTranslations").size(), 1);
    EXPECT_EQ(objectName("ABC1"), "Shop North");
    // A row the edit did not touch keeps its text exactly, including the non-ASCII letter and the
    // leading and trailing spaces.
    EXPECT_EQ(objectName("1234"), QString::fromUtf8("Caf\u00e9 Bank  North "));
}

}  // namespace
