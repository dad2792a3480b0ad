// The translation row dialog: its fields for each kind and mode, the texts it refuses
// because they would break the file, the Enter chain and the map file chooser.
#include "TranslationEditorStation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <optional>

namespace {

using Dialog = EditIDCodeOrTypeCodeParameterBox;

// Fixture for the row dialog tests. Its two helpers work on the Dialog that each WithRowDialog
// body receives.
class EditIDCodeOrTypeCodeParameterBoxTest : public TranslationEditorStation {
protected:
    // Shown and active, so that focus moves as for a person at the keyboard.
    static void ShowActive(Dialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Waits up to 2000 ms for activation, because the hasFocus and QApplication::focusWidget
        // checks below only work in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
    }
    static std::vector<int> ShownFields(const Dialog& dialog)
    {
        std::vector<int> shown;
        for (int field = 0; field < Dialog::FieldCount; ++field) {
            // isVisibleTo asks whether the field would show once the dialog does, so the list is
            // right even in tests that never call ShowActive.
            if (dialog.Text_Edit[field]->isVisibleTo(&dialog))
                shown.push_back(field);
        }
        return shown;
    }
};

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, AddInAnIDCodeEditorWithMapsOn)
{
    // Maps on, so the map fields and Browse belong to the dialog.
    Config().MapsEnabled = true;
    const auto editor = Editor("Settings/Main.IDCode");
    WithRowDialog(*editor, editor->Command_Add, [&](Dialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), GetText(1731).remove('&'));
        // With maps on, an IDCode file shows all eleven fields, 0 to 10.
        EXPECT_EQ(ShownFields(dialog), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(dialog.Label[0]->text(), GetText(1701) + ":");
        EXPECT_EQ(dialog.Label[8]->text(), GetText(1709) + ":");
        EXPECT_EQ(dialog.Label[9]->text(), GetText(942));
        EXPECT_EQ(dialog.Label[10]->text(), GetText(948) + ":");
        EXPECT_EQ(dialog.Check_MatchCLID->text(), GetText(943));
        EXPECT_EQ(dialog.Command_Ok->text(), GetText(1604));
        EXPECT_TRUE(dialog.Command_Browse->isVisibleTo(&dialog));
        for (QLineEdit* field : dialog.Text_Edit)
            EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(dialog.Check_MatchCLID->isChecked());
        EXPECT_FALSE(dialog.Check_CLIDResetsAliveTest->isChecked());
        // OK stays off while the code field is empty.
        EXPECT_FALSE(dialog.Command_Ok->isEnabled());
        dialog.Text_Edit[0]->setText("   ");
        // Blanks alone still count as empty for OK.
        EXPECT_FALSE(dialog.Command_Ok->isEnabled());
        dialog.Text_Edit[0]->setText(" 555 ");
        // For enabling OK, surrounding blanks are fine; whether the text is taken is decided only
        // when OK is clicked.
        EXPECT_TRUE(dialog.Command_Ok->isEnabled());
        dialog.Text_Edit[2]->setText("Kiosk");
        dialog.Text_Edit[4]->setText("plan.bmp");
        dialog.Text_Edit[10]->setText("556");
        dialog.Check_CLIDResetsAliveTest->setChecked(true);
        // Blanks in front of the code would be gone when the file is read again.
        dialog.Command_Ok->click();
        // The leading blank is refused with exactly one message, and nothing is added: the file
        // still has its 4 rows.
        EXPECT_EQ(m_window.CallsStartingWith("ShowMessage").size(), 1);
        EXPECT_EQ(editor->File().RowCount(), 4);
        // A trailing blank alone is taken, so this second click adds the row.
        dialog.Text_Edit[0]->setText("555 ");
        dialog.Command_Ok->click();
    });
    // One row was added, despite the two clicks.
    ASSERT_EQ(editor->File().RowCount(), 5);
    // Thirteen cells. The code keeps its trailing blank, cell 11 holds X with
    // Check_CLIDResetsAliveTest ticked, and field 10 is stored in cell 12.
    EXPECT_EQ(editor->File().Rows()[4],
              QStringList({"555 ", "", "Kiosk", "", "plan.bmp", "", "", "", "", "", "", "X", "556"}));
    // Adding a row enables Save.
    EXPECT_TRUE(editor->Command_Save->isEnabled());
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, EditAndCopyShowTheSelectedRow)
{
    Config().MapsEnabled = true;
    const auto editor = Editor("Settings/Main.IDCode");
    Select(*editor, 2);
    // Taken before the edit, so the source row can be compared after the copy.
    const TranslationFileModel::Row source = editor->File().Rows()[2];
    WithRowDialog(*editor, editor->Command_Edit, [](Dialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), GetText(1730).remove('&'));
        EXPECT_EQ(dialog.Text_Edit[0]->text(), "77");
        EXPECT_EQ(dialog.Text_Edit[3]->text(), "15 min");
        EXPECT_EQ(dialog.Text_Edit[4]->text(), "\\maps\\other\\site.png");
        // Field 10 keeps the surrounding blanks it has in the file.
        EXPECT_EQ(dialog.Text_Edit[10]->text(), " R1 ");
        EXPECT_TRUE(dialog.Check_MatchCLID->isChecked());
        EXPECT_TRUE(dialog.Check_CLIDResetsAliveTest->isChecked());
        EXPECT_TRUE(dialog.Command_Ok->isEnabled());
        dialog.Check_MatchCLID->setChecked(false);
        dialog.Command_Ok->click();
    });
    // Unticking the box empties its cell in the edited row.
    EXPECT_EQ(editor->File().Rows()[2][TranslationFileModel::MatchCLIDCell], "");
    EXPECT_TRUE(editor->m_HasChanged);

    // A copy without a change is still a new row, and the source stays as it was.
    WithRowDialog(*editor, editor->Command_Copy, [](Dialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), GetText(1732).remove('&'));
        dialog.Command_Ok->click();
    });
    // The copy goes at the end as the fifth row and becomes the selection.
    ASSERT_EQ(editor->File().RowCount(), 5);
    EXPECT_EQ(editor->File().Rows()[4], editor->File().Rows()[2]);
    EXPECT_EQ(editor->SelectedIndex(), 4);
    TranslationFileModel::Row expected = source;
    expected[TranslationFileModel::MatchCLIDCell] = "";
    // The source row differs from the loaded one only by the edit above.
    EXPECT_EQ(editor->File().Rows()[2], expected);
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, TextsThatWouldBreakTheFileAreRefused)
{
    Config().MapsEnabled = true;
    // Each case types one text into one field of an Add dialog. label and reason are the text
    // numbers that the refusal message must end with.
    struct Case {
        const char* file;
        int field;
        QString text;
        qint32 label;   // 0: accepted
        qint32 reason;
    };
    // Examples: semicolons are refused. Slashes are refused in fields 0, 1, 4 and 5 of an IDCode
    // row. Field 2 takes a slash, field 4 takes backslashes, and a TypeCode code takes a slash.
    // Field 3 refuses 0 and abc but takes 15 min.
    const Case cases[] = {
        {"Settings/Main.IDCode", 2, "Bank; North", 1703, 5741},
        {"Settings/Main.IDCode", 0, "12/3", 1701, 5742},
        {"Settings/Main.IDCode", 1, "OR/2", 1702, 5742},
        {"Settings/Main.IDCode", 4, "/srv/maps/site.png", 1705, 5742},
        {"Settings/Main.IDCode", 5, "8/0", 1706, 5742},
        {"Settings/Main.IDCode", 10, "R;1", 948, 5741},
        {"Settings/Main.IDCode", 2, QString::fromUtf8("Caf\u00e9 \u4e2d"), 1703, 5744},
        {"Settings/Main.TypeCode", 2, "Fire;x", 1712, 5741},
        // Texts the file would give back changed at its next reading.
        {"Settings/Main.IDCode", 0, " 900", 1701, 5749},
        {"Settings/Main.TypeCode", 0, "  BA", 1710, 5749},
        {"Settings/Main.IDCode", 3, "0", 1704, 5750},
        {"Settings/Main.IDCode", 3, "abc", 1704, 5750},
        {"Settings/Main.IDCode", 6, "20", 1707, 5751},
        {"Settings/Main.IDCode", 3, "15 min", 0, 0},
        {"Settings/Main.IDCode", 0, "900 ", 0, 0},
        {"Settings/Main.IDCode", 2, "Shop A/B", 0, 0},
        {"Settings/Main.IDCode", 4, "\\srv\\maps\\site.png", 0, 0},
        {"Settings/Main.TypeCode", 0, "C/D", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Messages from earlier cases must not count toward this case's single message.
        m_window.calls.clear();
        const auto editor = Editor(c.file);
        const int rowsBefore = editor->File().RowCount();
        WithRowDialog(*editor, editor->Command_Add, [&](Dialog& dialog) {
            // Shown and active, so the focus check after a refusal works.
            ShowActive(dialog);
            // A valid code goes in first, so OK is enabled and the case's text is the only fault.
            // For field 0, the case text then replaces it.
            dialog.Text_Edit[0]->setText("900");
            dialog.Text_Edit[c.field]->setText(c.text);
            dialog.Command_Ok->click();
            if (c.label == 0) {
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                return;
            }
            // A refusal leaves the dialog open, with focus back in the refused field.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.Text_Edit[c.field]->hasFocus());
            const QStringList messages = m_window.CallsStartingWith("ShowMessage");
            ASSERT_EQ(messages.size(), 1);
            // The message ends with a common line, then CR LF, then the field's label and the
            // reason joined by ": ".
            EXPECT_TRUE(messages[0].endsWith(GetText(5740) + "\r\n" + GetText(c.label) + ": " + GetText(c.reason)))
                << messages[0].toStdString();
            dialog.Command_Cancel->click();
        });
        // Only an accepted case adds a row.
        EXPECT_EQ(editor->File().RowCount(), rowsBefore + (c.label == 0 ? 1 : 0));
        if (c.label == 0) {
            // An accepted text is stored exactly as typed, for example "900 " with its trailing
            // blank.
            EXPECT_EQ(editor->File().Rows().back()[c.field], c.text);
        }
    }
}

// Texts a row already held are taken as they stand, also where the next save writes them in
// its own form (an interval without a number, a map position without a map file); only what
// is typed must come back from the file as typed.
TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, TextsTheRowAlreadyHeldAreTakenAsTheyStand)
{
    Config().MapsEnabled = true;
    // The loaded row gives abc in field 3, a text refused when typed, and 10 in field 5.
    m_data.Write("Settings/Odd.IDCode", "88;Shop;abc;/10/20\r\n");
    const auto editor = Editor("Settings/Odd.IDCode");
    Select(*editor, 0);
    // Edit changes row 0 in place, then Copy adds a second row from the edited one. Only field 2
    // is typed each time.
    for (QPushButton* button : {editor->Command_Edit, editor->Command_Copy}) {
        m_window.calls.clear();
        WithRowDialog(*editor, button, [&](Dialog& dialog) {
            ShowActive(dialog);
            dialog.Text_Edit[2]->setText("Shop 2");
            dialog.Command_Ok->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        // The untouched fields cause no refusal.
        EXPECT_TRUE(m_window.CallsStartingWith("ShowMessage").isEmpty());
    }
    // The edited row and its copy.
    ASSERT_EQ(editor->File().RowCount(), 2);
    for (const TranslationFileModel::Row& row : editor->File().Rows()) {
        EXPECT_EQ(row[2], "Shop 2");
        EXPECT_EQ(row[3], "abc");
        EXPECT_EQ(row[5], "10");
    }
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, EnterMovesToTheNextShownFieldOrToOk)
{
    // Each case presses Enter in field from and names where focus must land.
    struct Case {
        const char* file;
        bool maps;
        int from;
        int to;  // -1: OK
    };
    // With maps off, the IDCode chain ends at field 3 even though fields 7 to 10 are shown; from
    // field 7 it still goes on to 8. A TypeCode row also ends at field 3.
    const Case cases[] = {
        {"Settings/Main.IDCode", true, 0, 1},   {"Settings/Main.IDCode", true, 3, 4},
        {"Settings/Main.IDCode", true, 9, 10},  {"Settings/Main.IDCode", true, 10, -1},
        {"Settings/Main.IDCode", false, 2, 3},  {"Settings/Main.IDCode", false, 3, -1},
        {"Settings/Main.IDCode", false, 7, 8},  {"Settings/Main.TypeCode", true, 3, -1},
        {"Settings/Main.TypeCode", true, 1, 2},
    };
    for (const Case& c : cases) {
        // std::to_string of a bool gives 0 or 1.
        SCOPED_TRACE(std::string(c.file) + " maps " + std::to_string(c.maps) + " field " + std::to_string(c.from));
        Config().MapsEnabled = c.maps;
        const auto editor = Editor(c.file);
        Select(*editor, 0);
        WithRowDialog(*editor, editor->Command_Edit, [&](Dialog& dialog) {
            ShowActive(dialog);
            dialog.Text_Edit[c.from]->setFocus();
            QTest::keyClick(dialog.Text_Edit[c.from], Qt::Key_Return);
            QWidget* expected = c.to < 0 ? static_cast<QWidget*>(dialog.Command_Ok) : dialog.Text_Edit[c.to];
            EXPECT_EQ(QApplication::focusWidget(), expected);
            // The Enter itself went nowhere: the dialog is still open.
            EXPECT_TRUE(dialog.isVisible());
            // keyClick sends to the named field, not to the focus, so this shows only that the
            // field still takes typing after Enter.
            QTest::keyClick(dialog.Text_Edit[c.from], Qt::Key_A);
            EXPECT_TRUE(dialog.Text_Edit[c.from]->text().endsWith('a'));
            dialog.Command_Cancel->click();
        });
        // Cancelling after the moves leaves the file unchanged.
        EXPECT_FALSE(editor->m_HasChanged);
    }
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, HiddenRowsForMapsOffAndTypeCodes)
{
    Config().MapsEnabled = true;
    // Height with every row shown, to compare against below.
    int withMaps = 0;
    auto idCodes = Editor("Settings/Main.IDCode");
    WithRowDialog(*idCodes, idCodes->Command_Add, [&withMaps](Dialog& dialog) {
        ShowActive(dialog);
        withMaps = dialog.height();
        dialog.Command_Cancel->click();
    });
    Config().MapsEnabled = false;
    // A new editor is opened after maps are switched off.
    idCodes = Editor("Settings/Main.IDCode");
    WithRowDialog(*idCodes, idCodes->Command_Add, [withMaps](Dialog& dialog) {
        ShowActive(dialog);
        // With maps off, fields 4 to 6 are hidden, while fields 7 to 10 and the match box stay.
        EXPECT_EQ(ShownFields(dialog), std::vector<int>({0, 1, 2, 3, 7, 8, 9, 10}));
        EXPECT_FALSE(dialog.Label[5]->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Command_Browse->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.Check_MatchCLID->isVisibleTo(&dialog));
        // Hidden rows take no room, so the dialog is shorter.
        EXPECT_LT(dialog.height(), withMaps);
        dialog.Command_Cancel->click();
    });
    const auto typeCodes = Editor("Settings/Main.TypeCode");
    WithRowDialog(*typeCodes, typeCodes->Command_Add, [](Dialog& dialog) {
        // A TypeCode row shows only fields 0 to 3, with its own label on field 3 and none of the
        // IDCode extras.
        EXPECT_EQ(ShownFields(dialog), std::vector<int>({0, 1, 2, 3}));
        EXPECT_EQ(dialog.Label[3]->text(), GetText(1713) + ":");
        EXPECT_FALSE(dialog.Check_MatchCLID->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Check_CLIDResetsAliveTest->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Command_Browse->isVisibleTo(&dialog));
        dialog.Command_Cancel->click();
    });
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, MapChooserStartsWhereItShouldAndKeepsBareNames)
{
    Config().MapsEnabled = true;
    QDir().mkpath(m_data.File("Maps/main"));
    // The maps folder with a trailing slash, which is the form the chooser is expected to receive.
    const QString maps = m_data.File("Maps/main/");
    struct Call {
        QString title, fileName, folder;
    };
    QList<Call> calls;
    std::optional<QString> answer;
    // Records each call and returns answer. An empty optional is a cancelled choice, as the step
    // after reset shows.
    auto chooser = [&](const QString& title, const QString& fileName, const QString& folder) {
        calls << Call{title, fileName, folder};
        return answer;
    };
    auto editor = Editor("Settings/Main.IDCode");
    WithRowDialog(*editor, editor->Command_Add, [&](Dialog& dialog) {
        // Browse calls ChooseFile with a title, a start file name and a start folder.
        dialog.ChooseFile = chooser;
        answer = maps + "plan.png";
        dialog.Command_Browse->click();
        EXPECT_EQ(calls.last().title, GetText(1760));
        EXPECT_EQ(calls.last().fileName, "");
        // Empty field and no earlier choice: no file name, and the chooser starts in the maps
        // folder.
        EXPECT_EQ(calls.last().folder, maps);
        // A file directly in the maps folder is written as its bare name, while the full path is
        // kept as the last choice.
        EXPECT_EQ(dialog.Text_Edit[4]->text(), "plan.png");
        EXPECT_EQ(CodeEditors().LastBrowsedMapFile, maps + "plan.png");

        dialog.Command_Browse->click();
        // With plan.png in the field, both start values become the full path inside the maps
        // folder.
        EXPECT_EQ(calls.last().fileName, maps + "plan.png");
        EXPECT_EQ(calls.last().folder, maps + "plan.png");

        dialog.Text_Edit[4]->clear();
        answer = maps + "floors/first.png";
        dialog.Command_Browse->click();
        // Empty field after an earlier choice: no folder is given, matching the empty start that
        // MapFileChoice::StartOf returns for this case.
        EXPECT_EQ(calls.last().folder, "");
        const QString backslashed = QString(maps + "floors/first.png").replace('/', '\\');
        // A file in a subfolder is written as its full path, with slashes turned into backslashes.
        EXPECT_EQ(dialog.Text_Edit[4]->text(), backslashed);

        // A cancel changes nothing.
        answer.reset();
        dialog.Command_Browse->click();
        // Browse turns the field's backslashes back into slashes for the start file name.
        EXPECT_EQ(calls.last().fileName, maps + "floors/first.png");
        EXPECT_EQ(dialog.Text_Edit[4]->text(), backslashed);
        // The cancelled call changed neither the field nor the last choice.
        EXPECT_EQ(CodeEditors().LastBrowsedMapFile, maps + "floors/first.png");
        // A code, so that OK accepts the row.
        dialog.Text_Edit[0]->setText("901");
        dialog.Command_Ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    // The row stores the backslash path from the field.
    EXPECT_EQ(editor->File().Rows().back()[4], QString(maps + "floors/first.png").replace('/', '\\'));

    // A new editor window forgets the last choice: the chooser starts in the maps folder again.
    const auto other = Editor("Settings/Main.TypeCode");
    WithRowDialog(*editor, editor->Command_Add, [&](Dialog& dialog) {
        dialog.ChooseFile = chooser;
        dialog.Command_Browse->click();
        // Unlike the empty-field call above, the folder given is the maps folder again, so the
        // last choice is no longer used.
        EXPECT_EQ(calls.last().folder, maps);
        dialog.Command_Cancel->click();
    });
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, ClosingKeepsItsPlaceAndFreesTheEditors)
{
    const auto editor = Editor("Settings/Main.TypeCode");
    WithRowDialog(*editor, editor->Command_Add, [](Dialog& dialog) {
        ShowActive(dialog);
        dialog.move(120, 90);
        dialog.Command_Cancel->click();
        // Cancelling clears CodeEditForm while the body is still running.
        EXPECT_FALSE(CodeEditors().CodeEditForm);
    });
    const QSettings store;
    // Left is stored as text in units of 15 per pixel: 120 × 15 = 1800.
    EXPECT_EQ(store.value("Settings/EditIDCodeOrTypeCodeParameterBox_Left").toString(), QString::number(120 * 15));
    EXPECT_TRUE(store.contains("Settings/EditIDCodeOrTypeCodeParameterBox_Top"));
    // Only the position is kept; no height is stored.
    EXPECT_FALSE(store.contains("Settings/EditIDCodeOrTypeCodeParameterBox_Height"));
    WithRowDialog(*editor, editor->Command_Add, [](Dialog& dialog) {
        // The next dialog opens where the last one was closed.
        EXPECT_EQ(dialog.x(), 120);
        dialog.Command_Cancel->click();
    });
}

TEST_F(EditIDCodeOrTypeCodeParameterBoxTest, Screenshot)
{
    Config().MapsEnabled = true;
    const auto editor = Editor("Settings/Main.IDCode");
    Select(*editor, 0);
    WithRowDialog(*editor, editor->Command_Edit, [this](Dialog& dialog) {
        ShowActive(dialog);
        // Saves an image of a filled-in edit dialog into ScreenshotFolder, and the save must
        // succeed.
        EXPECT_TRUE(dialog.grab().save(ScreenshotFolder() + "EditIDCodeOrTypeCodeParameterBox.png"));
        dialog.Command_Cancel->click();
    });
}

}  // namespace
