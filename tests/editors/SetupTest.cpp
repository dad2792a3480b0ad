/*
 * Drives the Setup window itself over a temporary data folder, with a FakeMainWindow recording the
 * calls the window makes to the main window. The tests cover typing and saving, masked passwords,
 * failed writes and each value editor, with the dialogs replaced by lambdas. They also check which
 * editors show for a node, the list menu, the layout and the divider drag measured in twips,
 * printing the tree to a PDF, and refused values over the shipped templates. Each window is made
 * after the files are written and opens on the main file.
 */
#include "editors/Setup.h"
#include "editors/ValueEditors.h"
#include "dialogs/MessageBox.h"
#include "core/calls/MainWindowCalls.h"
#include "FakeMainWindow.h"
#include "PdfTools.h"
#include "TestSupport.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "core/text/LanguageTexts.h"
#include "mainwindow/layout/FormPositions.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The password sits in its own section, so the tests can check that it is masked in the
        // tree and kept out of messages.
        m_data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nAlarmPopup=0\r\n[NetWork]\r\nAutoLoginPassword=pw\r\n");
        m_data.Write("Settings/Templates/Quelvar_General_044.tpl",
                     "[AlarmPopup]\r\nPath=Alarms\r\nDefault=1\r\nDescription=Bring the window to the front.\r\n");
        m_data.Write("Settings/Templates/Quelvar_NetWork_044.tpl", "[AutoLoginPassword]\r\nPath=Link\r\n");
    }

    QTreeWidgetItem* Item(::Setup& setup, const QString& text) const
    {
        // Returns the first node, at any depth, whose whole text matches, or null when there is
        // none.
        const QList<QTreeWidgetItem*> found = setup.TreeView_Parameters->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    TempDataFolder m_data;
    FakeMainWindow m_window;
};

TEST_F(SetupTest, TypingAndSavingThroughTheWindow)
{
    ::Setup setup;
    EXPECT_EQ(setup.Combo_IniFile->currentText(), "Quelvar");
    EXPECT_NE(Item(setup, "Alarms"), nullptr);
    // The password shows masked in the tree and is typed unseen.
    ASSERT_NE(Item(setup, "AutoLoginPassword = ***"), nullptr);
    // Selecting a node puts its value into Text_Text, hidden while typed for the password.
    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AutoLoginPassword = ***"));
    EXPECT_EQ(setup.Text_Text->echoMode(), QLineEdit::Password);

    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AlarmPopup = 0"));
    EXPECT_EQ(setup.Text_Text->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(setup.Command_Save->isEnabled());
    setup.Text_Text->setText("1");
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand as typing would
    // send it.
    emit setup.Text_Text->textEdited("1");
    EXPECT_NE(Item(setup, "AlarmPopup = 1"), nullptr);
    EXPECT_TRUE(setup.Command_Save->isEnabled());

    setup.Command_Save->click();
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI"),
              "[General]\r\nLanguage=044\r\nAlarmPopup=1\r\n[NetWork]\r\nAutoLoginPassword=pw\r\n");
    EXPECT_FALSE(setup.Command_Save->isEnabled());
    // A save that succeeds calls nothing on the main window.
    EXPECT_TRUE(m_window.calls.isEmpty());
}

TEST_F(SetupTest, WriteFailureShownWithoutValues)
{
    ::Setup setup;
    // The file is made readable by its owner only, so the save fails.
    ASSERT_TRUE(QFile::setPermissions(m_data.File("Settings/Quelvar.INI"), QFileDevice::ReadOwner));
    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AutoLoginPassword = ***"));
    emit setup.Text_Text->textEdited("secret");
    setup.Command_Save->click();
    // The failure is one call to the main window that names the key but never the typed secret.
    ASSERT_EQ(m_window.calls.size(), 1);
    EXPECT_TRUE(m_window.calls[0].contains("AutoLoginPassword"));
    EXPECT_FALSE(m_window.calls[0].contains("secret"));
    // The change stays, so Save remains enabled.
    EXPECT_TRUE(setup.Command_Save->isEnabled());
}

// One parameter of each editing kind, a list and a format file with two fields.
class SetupEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each value in the file differs from what the editors will choose, so the save shows that
        // each choice was written.
        m_data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nMode=1\r\nName=Gamma\r\nPair=FF0000;0000FF\r\n"
                                             "Back=00FF00\r\nSound=/old.wav\r\nFolder=/old\r\nFormat=ab\r\n"
                                             "[Guards]\r\nAnna=1\r\nBert=2\r\n");
        // Combo_2 labels choice 2; the BROWSE title carries spaces the dialog does not get;
        // TEXT=AlarmFields ties Format to the fields of that section in the format file.
        m_data.Write("Settings/Templates/Quelvar_General_044.tpl",
                     "[Mode]\r\nPath=Editors\r\nSelect=COMBO=1,2,3\r\nCombo_2=two\r\nDefault=1\r\nDescription=How it works.\r\n"
                     "[Name]\r\nPath=Editors\r\nSelect=COMBOEDIT=Alpha,Beta\r\n"
                     "[Pair]\r\nPath=Editors/Colours\r\nSelect=COLOR2\r\nDefault=FFFFFF;000000\r\n"
                     "[Back]\r\nPath=Editors/Colours\r\nSelect=COLOR1\r\n"
                     "[Sound]\r\nPath=Editors/Files\r\nSelect=BROWSE= Alarm sound \r\n"
                     "[Folder]\r\nPath=Editors/Files\r\nSelect=FOLDER\r\n"
                     "[Format]\r\nPath=Editors\r\nSelect=TEXT=AlarmFields\r\nDescription=Line of each event.\r\n");
        m_data.Write("Settings/Templates/Quelvar_Guards_044.tpl",
                     "[Guards]\r\nPath=Lists\r\nSelect=SECTION=Name=Value\r\nDescription=The guards.\r\n");
        m_data.Write("Settings/Templates/Format_044.fmt", "[AlarmFields]\r\nFields:\r\n[Date]  date\r\n[Time]  time\r\n");
    }

    // Selects the node of a parameter, a folder or a list entry as a click would.
    QTreeWidgetItem* Click(::Setup& setup, const QString& name) const
    {
        // Walks every node in tree order and takes the first whose text is the name, or starts
        // with the name followed by " = ".
        for (QTreeWidgetItemIterator it(setup.TreeView_Parameters); *it; ++it) {
            const QString text = (*it)->text(0);
            if (text == name || text.startsWith(name + " = ")) {
                setup.TreeView_Parameters->setCurrentItem(*it);
                return *it;
            }
        }
        ADD_FAILURE() << "no node " << name.toStdString();
        return nullptr;
    }

    QString Value(const QString& key) const
    {
        // Reads the saved file with the station's reader; "absent" tells a missing key apart from
        // an empty one.
        return ReadIni("General", key, "absent", m_data.File("Settings/Quelvar.INI"));
    }

    TempDataFolder m_data;
    FakeMainWindow m_window;
};

TEST_F(SetupEditorsTest, EachEditorWritesTheValueChosen)
{
    ::Setup setup;
    ValueEditors& editors = *setup.Editors;
    QString filePreset, fileTitle, folderPrompt;
    QColor colourPreset;
    // The dialogs are replaced by lambdas that record what they were given and return a fixed
    // choice.
    editors.ChooseFile = [&](const QString& title, const QString& preset) {
        fileTitle = title;
        filePreset = preset;
        return std::optional<QString>("/data/Sound/bell.wav");
    };
    editors.BrowseForFolder = [&](const QString& prompt) {
        folderPrompt = prompt;
        return std::optional<QString>("/data/export");
    };
    editors.ChooseColour = [&](const QColor& preset) {
        colourPreset = preset;
        return std::optional<QColor>(QColor(0, 128, 255));
    };

    Click(setup, "Mode");
    ASSERT_EQ(editors.Combo_Setting->count(), 3);
    // The template label of choice 2 follows its value in brackets; the current value 1 selects
    // the first item.
    EXPECT_EQ(editors.Combo_Setting->itemText(1), "2 (two)");
    EXPECT_EQ(editors.Combo_Setting->currentIndex(), 0);
    editors.Combo_Setting_Click(1);

    Click(setup, "Name");
    // Gamma is not in the list, so nothing is selected; picking Beta puts it into the text box.
    EXPECT_EQ(editors.Combo_Setting->currentIndex(), -1);
    editors.Combo_Setting_Click(1);
    EXPECT_EQ(setup.Text_Text->text(), "Beta");

    Click(setup, "Pair");
    EXPECT_EQ(editors.Picture_Color[1]->palette().color(QPalette::Window), QColor(0, 0, 255));
    // The dialog starts from the colour shown, and only the second half of the pair changes.
    editors.Command_Color_Click(1);
    EXPECT_EQ(colourPreset, QColor(0, 0, 255));
    EXPECT_EQ(editors.Picture_Color[1]->palette().color(QPalette::Window), QColor(0, 128, 255));

    Click(setup, "Back");
    editors.Command_Color_Click(0);

    Click(setup, "Sound");
    editors.Command_Browse_Click();
    // The title is the BROWSE text without its spaces, and the dialog starts from the current
    // value.
    EXPECT_EQ(fileTitle, "Alarm sound");
    EXPECT_EQ(filePreset, "/old.wav");
    EXPECT_EQ(setup.Text_Text->text(), "/data/Sound/bell.wav");

    Click(setup, "Folder");
    editors.Command_Folder_Click();
    // The folder prompt quotes the node's text.
    EXPECT_TRUE(folderPrompt.contains("'Folder = /old'"));
    EXPECT_EQ(setup.Text_Text->text(), "/data/export");

    Click(setup, "Format");
    // Selecting the node puts the cursor at the end of "ab"; the menu holds one action for each
    // field.
    EXPECT_EQ(setup.Text_Text->cursorPosition(), 2);
    ASSERT_EQ(editors.Menu_Popup->actions().size(), 2);
    setup.Text_Text->setCursorPosition(1);
    // Inserts the second field, [Time], at the cursor between a and b, and the node's text
    // follows.
    editors.Menu_Popup_Fields_Click(1);
    EXPECT_EQ(setup.Text_Text->text(), "a[Time]b");
    EXPECT_NE(Click(setup, "Format = a[Time]b"), nullptr);

    ASSERT_TRUE(setup.Command_Save->isEnabled());
    setup.Command_Save->click();
    // One save writes every change made through the editors.
    EXPECT_EQ(Value("Mode"), "2");
    EXPECT_EQ(Value("Name"), "Beta");
    EXPECT_EQ(Value("Pair"), "FF0000;0080FF");
    EXPECT_EQ(Value("Back"), "0080FF");
    EXPECT_EQ(Value("Sound"), "/data/Sound/bell.wav");
    EXPECT_EQ(Value("Folder"), "/data/export");
    EXPECT_EQ(Value("Format"), "a[Time]b");
}

TEST_F(SetupEditorsTest, FormatFileFoundWithoutRegardToCaseAndReadAsWindows1252)
{
    // The format file is found regardless of letter case, and byte 0x80 read as Windows-1252 is
    // the euro sign, U+20AC.
    ASSERT_TRUE(QFile::remove(m_data.File("Settings/Templates/Format_044.fmt")));
    m_data.Write("Settings/Templates/format_044.FMT", "[AlarmFields]\r\nFields:\r\n[Euro]  \x80 sign\r\n");
    ::Setup setup;
    Click(setup, "Format");
    const QList<QAction*> actions = setup.Editors->Menu_Popup->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_TRUE(actions.first()->text().contains(u'\u20AC')) << actions.first()->text().toStdString();
}

TEST_F(SetupEditorsTest, RefusedOrCancelledChoicesKeepTheValue)
{
    ::Setup setup;
    ValueEditors& editors = *setup.Editors;
    // Every dialog is cancelled; the colour dialog returns nothing first and an invalid colour
    // next.
    editors.ChooseFile = [](const QString&, const QString&) { return std::optional<QString>(); };
    editors.BrowseForFolder = [](const QString&) { return std::optional<QString>(); };
    std::optional<QColor> colour;
    editors.ChooseColour = [&](const QColor&) { return colour; };

    Click(setup, "Mode");
    // Index 3 is past the last of the three choices, and -1 chooses none; both are ignored.
    editors.Combo_Setting_Click(3);
    editors.Combo_Setting_Click(-1);
    Click(setup, "Pair");
    editors.Command_Color_Click(0);
    colour = QColor();
    editors.Command_Color_Click(1);
    Click(setup, "Sound");
    editors.Command_Browse_Click();
    EXPECT_EQ(setup.Text_Text->text(), "/old.wav");
    Click(setup, "Folder");
    editors.Command_Folder_Click();
    EXPECT_EQ(setup.Text_Text->text(), "/old");
    Click(setup, "Format");
    // Index 2 is past the two fields, so nothing is inserted.
    editors.Menu_Popup_Fields_Click(2);
    EXPECT_EQ(setup.Text_Text->text(), "ab");

    // No value changed, so Save stays off and every node shows its old value.
    EXPECT_FALSE(setup.Command_Save->isEnabled());
    for (const char* node : {"Mode = 1", "Pair = FF0000;0000FF", "Sound = /old.wav", "Folder = /old", "Format = ab"})
        EXPECT_NE(Click(setup, node), nullptr);
}

TEST_F(SetupEditorsTest, NodeClickShowsItsEditorsDescriptionAndButtons)
{
    ::Setup setup;
    // The window has to be shown for isVisible to tell which editors are up.
    setup.show();
    const ValueEditors& e = *setup.Editors;
    struct Case {
        const char* node;
        QList<const QWidget*> shown;
        const char* description;
    };
    // A COMBO shows the list and its label, and COMBOEDIT adds the text box. COLOR2 shows both
    // colour buttons and COLOR1 one. BROWSE, FOLDER and TEXT with fields show their button beside
    // the text box, and a list entry shows only the text box. Folders show no editor, and a list
    // folder shows the list's description.
    const Case cases[] = {
        {"Mode", {e.Combo_Setting, e.Label_Setting}, "How it works."},
        {"Name", {e.Combo_Setting, e.Label_Setting, setup.Text_Text}, ""},
        {"Pair", {e.Command_Color[0], e.Picture_Color[0], e.Command_Color[1], e.Picture_Color[1]}, ""},
        {"Back", {e.Command_Color[0], e.Picture_Color[0]}, ""},
        {"Sound", {setup.Text_Text, e.Command_Browse}, ""},
        {"Folder", {setup.Text_Text, e.Command_Folder}, ""},
        {"Format", {setup.Text_Text, e.Command_SelectInsertion}, "Line of each event."},
        {"Anna", {setup.Text_Text}, "The guards."},
        {"Lists", {}, "The guards."},
        {"Editors", {}, ""},
    };
    const QList<const QWidget*> editors = {e.Combo_Setting, e.Label_Setting, e.Command_Color[0], e.Command_Color[1],
                                           e.Picture_Color[0], e.Picture_Color[1], setup.Text_Text, e.Command_Browse,
                                           e.Command_Folder, e.Command_SelectInsertion};
    for (const Case& c : cases) {
        Click(setup, c.node);
        for (const QWidget* editor : editors)
            EXPECT_EQ(editor->isVisible(), c.shown.contains(editor)) << c.node << " " << editors.indexOf(editor);
        EXPECT_EQ(setup.Text_Description->toPlainText(), c.description) << c.node;
    }

    // A changed parameter offers both resets; the folder clicked next offers none.
    Click(setup, "Mode");
    // Choice 3 differs from both the default and the old value, which are 1.
    setup.Editors->Combo_Setting_Click(2);
    EXPECT_TRUE(setup.Command_Default->isEnabled());
    EXPECT_TRUE(setup.Command_SetOldValue->isEnabled());
    // A folder has neither reset, but the unsaved change keeps Save on.
    Click(setup, "Editors");
    EXPECT_FALSE(setup.Command_Default->isEnabled());
    EXPECT_FALSE(setup.Command_SetOldValue->isEnabled());
    EXPECT_TRUE(setup.Command_Save->isEnabled());
}

TEST_F(SetupEditorsTest, ListMenuOffersRemoveOnlyForAnEntry)
{
    ::Setup setup;
    setup.show();
    // Expanding every node makes the list entries reachable by Click.
    setup.Command_Expand_Click();
    QAction* remove = setup.Menu_Section->findChild<QAction*>("Menu_Section_Remove");
    ASSERT_NE(remove, nullptr);
    // Hides the menu, selects the node, asks for the context menu at the node's centre and tells
    // whether the menu opened.
    const auto rightClick = [&](const QString& node) {
        setup.Menu_Section->hide();
        QTreeWidgetItem* item = Click(setup, node);
        const QPoint at = setup.TreeView_Parameters->visualItemRect(item).center();
        emit setup.TreeView_Parameters->customContextMenuRequested(at);
        return setup.Menu_Section->isVisible();
    };
    // The menu opens for a list entry and for the list folder, shows Remove only for the entry,
    // and does not open at all for other parameters or folders.
    EXPECT_TRUE(rightClick("Anna"));
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(rightClick("Lists"));
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(rightClick("Mode"));
    EXPECT_FALSE(rightClick("Editors"));

    // Replaces the input dialog: from the list folder the proposal is the template prompt, and the
    // answer adds Cleo.
    setup.InputBox = [](const QString& prompt, const QString&, const QString& proposal) {
        EXPECT_EQ(prompt, "Name=Value");
        EXPECT_EQ(proposal, "Name=Value");
        return std::optional<QString>("Cleo=3");
    };
    rightClick("Lists");
    setup.Menu_Section_Add_Click();
    setup.Menu_Section->hide();
    EXPECT_NE(Click(setup, "Cleo = 3"), nullptr);
    rightClick("Bert");
    setup.Menu_Section_Remove_Click();
    setup.Menu_Section->hide();
    setup.Command_Save->click();
    // The Guards section is the last in the file; Bert is gone and Cleo follows Anna.
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI").split('[').last(), "Guards]\r\nAnna=1\r\nCleo=3\r\n");
}

TEST_F(SetupEditorsTest, LayoutFollowsTheWindowTheDividerAndTheEditors)
{
    ::Setup setup;
    setup.show();
    // Twips per pixel on each axis, used to size the window in twips and to compare positions
    // within a pixel.
    const double k = FormPositions::TwipsPerPixel(setup);
    const double ky = FormPositions::TwipsPerPixelY(setup);
    setup.resize(int(12000 / k), int(8000 / ky));
    const auto twips = [k](int pixels) { return pixels * k; };
    // The divider starts in the middle of the window it opened with.
    const double d = setup.DividerPosition();
    EXPECT_GT(d, 5000);
    // The left frame starts 100 twips in and ends 50 before the divider; the right frame starts
    // 100 after the divider and ends 100 from the window's edge.
    EXPECT_NEAR(twips(setup.Frame[0]->x()), 100, k);
    EXPECT_NEAR(twips(setup.Frame[0]->width()), d - 150, k);
    EXPECT_NEAR(twips(setup.Frame[1]->x()), d + 100, k);
    EXPECT_NEAR(twips(setup.Frame[1]->geometry().right() + 1), twips(setup.width()) - 100, 2 * k);
    EXPECT_EQ(setup.Frame[1]->height(), setup.Frame[0]->height());
    EXPECT_LT(setup.Frame[0]->geometry().bottom(), setup.Command_Default->y());
    EXPECT_LT(setup.Command_Default->geometry().bottom(), setup.Command_Save->y());

    Click(setup, "Name");
    // For COMBOEDIT the list sits below the text box, with the same right edge.
    EXPECT_GT(setup.Editors->Combo_Setting->y(), setup.Text_Text->geometry().bottom());
    EXPECT_EQ(setup.Text_Text->geometry().right(), setup.Editors->Combo_Setting->geometry().right());
    Click(setup, "Sound");
    // For BROWSE the text box ends 50 twips before the button, within one pixel.
    EXPECT_NEAR(setup.Editors->Command_Browse->x() - setup.Text_Text->geometry().right() - 1, 50 / k, 1);

    // Found by moving over it from the tree, dragged from the window, held at the left limit.
    const int y = setup.Frame[0]->y() + setup.Frame[0]->height() / 2;
    const auto send = [&](QWidget* target, QEvent::Type type, QPoint windowAt, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local = target->mapFrom(&setup, windowAt);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    const int dx = int(std::lround(d / k));
    // Over the tree, 40 pixels left of the divider, the pointer stays an arrow; over the window,
    // one pixel right of the divider, it turns to sizing.
    send(setup.TreeView_Parameters->viewport(), QEvent::MouseMove, {dx - 40, y}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(setup.cursor().shape(), Qt::ArrowCursor);
    send(&setup, QEvent::MouseMove, {dx + 1, y}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(setup.cursor().shape(), Qt::SizeHorCursor);
    // Moves with the left button held drag the divider. 1400 twips lies past the left limit, so
    // the divider stays at 3000, and the release does not move it.
    send(&setup, QEvent::MouseMove, {int(3000 / k), y}, Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(setup.DividerPosition(), 3000, k);
    EXPECT_NEAR(twips(setup.Frame[0]->width()), 3000 - 150, 2 * k);
    send(&setup, QEvent::MouseMove, {int(1400 / k), y}, Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(setup.DividerPosition(), 3000, k);
    send(&setup, QEvent::MouseButtonRelease, {int(1400 / k), y}, Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(setup.DividerPosition(), 3000, k);

    // Resizing keeps the divider where it was dragged.
    setup.resize(int(10000 / k), int(7000 / ky));
    // After the resize the divider stays at 3000, and the right frame starts 100 twips after it.
    EXPECT_NEAR(setup.DividerPosition(), 3000, k);
    EXPECT_NEAR(twips(setup.Frame[1]->x()), 3100, k);
}

TEST_F(SetupEditorsTest, PrintsTheExpandedNodesInTheOrderTheyWereAdded)
{
    // pdftotext turns the printed PDF back into lines of text.
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext is not installed";
    // The shared printer is reset before and after the test, so the PDF printer chosen here
    // reaches no other test.
    PagePrinter::ResetShared();
    const QString pdf = m_data.File("tree.pdf");
    ASSERT_TRUE(PagePrinter::Shared().SelectPrinter(pdf));
    ::Setup setup;
    // Returns the non-empty lines of the PDF, trimmed.
    const auto lines = [&pdf] {
        QStringList found;
        for (const QString& line : RunPdfTool("pdftotext", {"-layout", pdf, "-"}).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                found << line.trimmed();
        }
        return found;
    };

    // Nothing expanded: nothing printed, no document.
    setup.Command_Print_Click();
    EXPECT_FALSE(QFile::exists(pdf));

    // Only expanded nodes and their children are printed: Colours appears without its two colours,
    // and Lists, which is not expanded, is left out.
    Click(setup, "Editors")->setExpanded(true);
    Click(setup, "Files")->setExpanded(true);
    setup.Command_Print_Click();
    EXPECT_EQ(lines(), QStringList({"Editors", "Mode = 1", "Name = Gamma", "Colours", "Files", "Sound = /old.wav",
                                    "Folder = /old", "Format = ab"}));

    setup.Command_Expand_Click();
    setup.Command_Print_Click();
    const QStringList all = lines();
    EXPECT_EQ(all, QStringList({"Editors", "Mode = 1", "Name = Gamma", "Colours", "Pair = FF0000;0000FF", "Back = 00FF00",
                                "Files", "Sound = /old.wav", "Folder = /old", "Format = ab", "Lists", "Anna = 1",
                                "Bert = 2"}));
    // Each level is indented further.
    const QStringList raw = RunPdfTool("pdftotext", {"-layout", pdf, "-"}).split(u'\n');
    const auto indent = [&raw](const QString& text) {
        for (const QString& line : raw) {
            if (line.trimmed() == text)
                return line.indexOf(text);
        }
        return qsizetype(-1);
    };
    EXPECT_GT(indent("Colours"), indent("Editors"));
    EXPECT_GT(indent("Pair = FF0000;0000FF"), indent("Colours"));
    // Anna and Colours are both two levels down, so they share an indent.
    EXPECT_EQ(indent("Anna = 1"), indent("Colours"));
    // Folders bold, parameters regular.
    const QStringList fonts = RunPdfTool("pdffonts", {pdf}).split(u'\n').mid(2).filter(QRegularExpression("\\S"));
    EXPECT_EQ(fonts.filter("Bold").size(), 1) << fonts.join("\n").toStdString();
    EXPECT_EQ(fonts.size(), 2) << fonts.join("\n").toStdString();
    PagePrinter::ResetShared();
}

// The templates as the station ships them, in the data folder's "Settings/Templates/".
void CopyShippedTemplates(const TempDataFolder& data)
{
    // Copies every file of the program's Templates folder; a file that cannot be read is written
    // empty.
    const QDir templates(State().ProgramFolder + "Templates");
    ASSERT_TRUE(templates.exists());
    for (const QString& file : templates.entryList(QDir::Files))
        data.Write("Settings/Templates/" + file, [&] {
            QFile in(templates.filePath(file));
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }());
}

QString ScreenshotFolder()
{
    // Beside the folder of the test binary, created if it is missing.
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(shots);
    return shots;
}

// Letters in a port number would break the port without a word: the save is refused, the
// message names the key and what it takes, and the file keeps every byte.
TEST(SetupShippedTemplates, ValuesOfTheWrongKindAreRefusedAndNothingIsWritten)
{
    TempDataFolder data;
    FakeMainWindow window;
    CopyShippedTemplates(data);
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
    const QByteArray port = "[General]\r\nPortType=TCPS\r\nPortNumber=10600\r\nMessageFormat=0\r\n";
    data.Write("Settings/PortDemo.ini", port);
    ASSERT_TRUE(LoadLanguageFile());

    ::Setup setup;
    setup.show();
    // Every category is the first choice, and the box says so.
    EXPECT_EQ(setup.Combo_Category->currentIndex(), 0);
    EXPECT_EQ(setup.Combo_Category->currentText(), GetText(5460));
    EXPECT_FALSE(setup.Combo_Category->currentText().isEmpty());

    // The file switches on Combo_IniFile_Click, after its name is set.
    setup.Combo_IniFile->setCurrentText("PortDemo");
    setup.Combo_IniFile_Click();
    // Level index 2 and the full expand show every parameter, so type can find each key.
    setup.Combo_Level->setCurrentIndex(2);
    setup.FilterParameterTree();
    setup.Command_Expand_Click();
    // Selects the only node that starts with the key and " = ", and types the value into it.
    const auto type = [&](const QString& key, const QString& value) {
        const QList<QTreeWidgetItem*> found =
            setup.TreeView_Parameters->findItems(key + " = ", Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << key.toStdString();
        setup.TreeView_Parameters->setCurrentItem(found[0]);
        setup.Text_Text->setText(value);
        emit setup.Text_Text->textEdited(value);
    };
    type("PortNumber", "abc");
    // A valid change made together with the refused one is held back too, as the unchanged file
    // shows.
    type("TestTelegramInterval", "5");
    setup.Command_Save->click();
    EXPECT_EQ(data.Read("Settings/PortDemo.ini"), port);
    const QStringList messages = window.CallsStartingWith("ShowMessage");
    ASSERT_EQ(messages.size(), 1);
    // The message ends with the key and a description of what the key takes.
    EXPECT_TRUE(messages[0].endsWith(GetText(5459) + "\r\nPortNumber: a whole number from 0 to 65535"))
        << messages[0].toStdString();
    // The changes wait to be mended, and then go to the file.
    EXPECT_TRUE(setup.Command_Save->isEnabled());
    // Grabs a message box showing the message's text after its first ": ".
    EXPECT_TRUE(MessageBox(messages[0].mid(messages[0].indexOf(": ") + 2), MsgBox::Exclamation)
                    .grab()
                    .save(ScreenshotFolder() + "Setup_ValueRefused.png"));

    // Choosing another file and agreeing to save keeps the refused changes with their file.
    window.calls.clear();
    // The fake window answers Yes when asked whether to save first; the save is refused again, so
    // the window stays on PortDemo.
    window.answers = {MsgBox::Yes};
    setup.Combo_IniFile->setCurrentText("Quelvar");
    setup.Combo_IniFile_Click();
    EXPECT_EQ(setup.Combo_IniFile->currentText(), "PortDemo");
    EXPECT_EQ(setup.Model().SelectedIniFile(), "PortDemo");
    EXPECT_EQ(data.Read("Settings/PortDemo.ini"), port);

    // Once the value is mended, the save writes both changes, with the new key at the end of its
    // section.
    type("PortNumber", "10601");
    setup.Command_Save->click();
    EXPECT_EQ(data.Read("Settings/PortDemo.ini"),
              "[General]\r\nPortType=TCPS\r\nPortNumber=10601\r\nMessageFormat=0\r\nTestTelegramInterval=5\r\n");
    EXPECT_FALSE(setup.Command_Save->isEnabled());
}

TEST(SetupScreenshots, EditorOverTheShippedTemplates)
{
    TempDataFolder data;
    FakeMainWindow window;
    CopyShippedTemplates(data);
    // File values that fill the text and colour editors in the screenshots.
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nAlarmLogFileFileFormat=[Date]|[Time]|[TrIDCode]\r\n"
                                       "ColorState_0=FFFF00;800000\r\n");
    data.Write("Settings/PortKdm.ini", "[General]\r\nPortType=TCPC\r\n[Translate]\r\nSIA=Bank,Shops\r\nCID=Bank\r\n");
    ASSERT_TRUE(LoadLanguageFile());
    const QString shots = ScreenshotFolder();

    ::Setup setup;
    setup.show();
    // The shipped categories are offered after the item for every category.
    ASSERT_GT(setup.Combo_Category->count(), 10);
    // Item 1 is the first shipped category, after the item for every category.
    EXPECT_EQ(setup.Combo_Category->itemText(1), "Alarm handling");
    setup.Combo_IniFile->setCurrentText("Quelvar");
    setup.Combo_IniFile_Click();
    setup.Combo_Level->setCurrentIndex(2);
    setup.FilterParameterTree();
    setup.Command_Expand_Click();
    // Selects and scrolls to the first node that starts with the text, then saves a grab of the
    // window.
    const auto shot = [&](const QString& node, const QString& name) {
        for (QTreeWidgetItemIterator it(setup.TreeView_Parameters); *it; ++it) {
            if ((*it)->text(0).startsWith(node)) {
                setup.TreeView_Parameters->setCurrentItem(*it);
                setup.TreeView_Parameters->scrollToItem(*it);
                break;
            }
        }
        const QTreeWidgetItem* item = setup.TreeView_Parameters->currentItem();
        ASSERT_TRUE(item != nullptr && item->text(0).startsWith(node)) << node.toStdString();
        EXPECT_TRUE(setup.grab().save(shots + "Setup_" + name + ".png"));
    };
    shot("AlarmLogFileFileFormat", "Text");
    shot("ColorState_0", "Colours");
    shot("AlarmColorBehaviour", "Combo");
    shot("AlarmLogFileName", "File");
    setup.Combo_IniFile->setCurrentText("PortKdm");
    setup.Combo_IniFile_Click();
    setup.Command_Expand_Click();
    shot("SIA", "List");

    // Halfway through a drag of the divider to a third of the window, and after it.
    const int y = setup.Frame[0]->y() + setup.Frame[0]->height() / 2;
    const int middle = int(std::lround(setup.DividerPosition() / FormPositions::TwipsPerPixel(setup)));
    // A no-button move on the divider shows the sizing pointer; the left button then drags it 60
    // pixels and on to a third of the width.
    setup.DragSplitter(Qt::NoButton, {middle, y});
    setup.DragSplitter(Qt::LeftButton, {middle - 60, y});
    setup.DragSplitter(Qt::LeftButton, {setup.width() / 3, y});
    EXPECT_TRUE(setup.grab().save(shots + "Setup_Dragging.png"));
    // The no-button move ends the drag.
    setup.DragSplitter(Qt::NoButton, {setup.width() / 3, y});
    EXPECT_TRUE(setup.grab().save(shots + "Setup_Dragged.png"));
}

}  // namespace

