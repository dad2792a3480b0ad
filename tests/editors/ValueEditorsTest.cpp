/*
 * Tests the ValueEditors helper, which shows a combo box, colour buttons, file or folder browse
 * buttons, or a field-insertion menu beside a line edit, depending on the setting's kind. The
 * fixture owns a window and line edit, routes the SetValue callback into a list, and builds
 * settings whose value is also written into the box. Each test calls Show first, then a click
 * handler, then checks the reported values and the box text. The dialog callbacks are replaced by
 * lambdas, so a test picks "cancel" by returning an empty optional and "accept" by returning a
 * value.
 */
#include "editors/ValueEditors.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    QWidget window;
    // The box is parented to the window, so the window deletes it. It is declared before editors
    // because members are initialised in declaration order, and editors needs box.
    QLineEdit* box = new QLineEdit(&window);
    ValueEditors editors{&window, box};
    QStringList values;

    Fixture()
    {
        // Every reported value is collected, so the tests can check both how many values were
        // reported and which ones.
        editors.SetValue = [this](const QString& v) { values.append(v); };
    }
    ValueEditors::Setting Setting(const QString& kind, const QString& argument, const QString& value)
    {
        ValueEditors::Setting s;
        s.kind = kind;
        s.argument = argument;
        s.value = value;
        s.nodeText = "Path = x";
        s.explanation = [](const QString& v) { return v == "2" ? QString("two") : QString(); };
        // The box starts with the setting's value, because the handlers read from it or insert
        // into it.
        box->setText(value);
        return s;
    }
};

}  // namespace

TEST(ValueEditorsTest, ComboShowsTheListAndChoosingSetsTheValue)
{
    Fixture f;
    EXPECT_TRUE(f.editors.Show(f.Setting("COMBOEDIT", "1,2", "7"), {}));
    EXPECT_FALSE(f.editors.Combo_Setting->isHidden());
    // "7" is not in the list "1,2", so the combo has no selection and Show reports nothing.
    EXPECT_EQ(f.editors.Combo_Setting->currentIndex(), -1);
    EXPECT_TRUE(f.values.isEmpty());
    // Index 1 picks "2" from "1,2". The value is reported exactly once and is also written into
    // the box.
    f.editors.Combo_Setting_Click(1);
    EXPECT_EQ(f.values, QStringList{"2"});
    EXPECT_EQ(f.box->text(), "2");
    // With an empty kind, Show returns false and hides the combo that was shown before.
    EXPECT_FALSE(f.editors.Show(f.Setting("", "", "7"), {}));
    EXPECT_TRUE(f.editors.Combo_Setting->isHidden());
}

TEST(ValueEditorsTest, ColourChooserKeepsThePairAndCancelChangesNothing)
{
    Fixture f;
    std::optional<QColor> answer;
    QColor preset;
    f.editors.ChooseColour = [&](const QColor& p) { preset = p; return answer; };
    f.editors.Show(f.Setting("COLOR2", "", "ff0000;0000FF;00FF00"), {});
    EXPECT_FALSE(f.editors.Picture_Color[1]->isHidden());
    // The second button hands its colour, 0000FF, to the chooser as the preset. An empty answer
    // reports nothing.
    f.editors.Command_Color_Click(1);
    EXPECT_EQ(preset, QColor(0, 0, 255));
    EXPECT_TRUE(f.values.isEmpty());
    answer = QColor(0, 255, 0);
    // Only the first colour is replaced. The reported value keeps two parts, so the third colour
    // "00FF00" from the setting is not carried over.
    f.editors.Command_Color_Click(0);
    EXPECT_EQ(f.values, QStringList{"00FF00;0000FF"});
    EXPECT_EQ(f.editors.Picture_Color[0]->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST(ValueEditorsTest, FileAndFolderChoosersKeepTheValueWhenCancelled)
{
    Fixture f;
    std::optional<QString> answer;
    QString title, preset, prompt;
    f.editors.ChooseFile = [&](const QString& t, const QString& p) { title = t; preset = p; return answer; };
    f.editors.BrowseForFolder = [&](const QString& p) { prompt = p; return answer; };
    // The argument " Sound file " is trimmed to "Sound file" and becomes the dialog title; the
    // current value is the preset path.
    f.editors.Show(f.Setting("BROWSE", " Sound file ", "/a/b.wav"), {});
    EXPECT_FALSE(f.editors.Command_Browse->isHidden());
    f.editors.Command_Browse_Click();
    EXPECT_EQ(title, "Sound file");
    EXPECT_EQ(preset, "/a/b.wav");
    f.editors.Show(f.Setting("FOLDER", "", "/old"), {});
    // The folder prompt quotes the setting's nodeText. A cancelled answer leaves both the reported
    // values and the box unchanged.
    f.editors.Command_Folder_Click();
    EXPECT_TRUE(prompt.contains("'Path = x'"));
    EXPECT_TRUE(f.values.isEmpty());
    EXPECT_EQ(f.box->text(), "/old");
    answer = "/new";
    f.editors.Command_Folder_Click();
    EXPECT_EQ(f.values, QStringList{"/new"});
    EXPECT_EQ(f.box->text(), "/new");
}

TEST(ValueEditorsTest, FieldMenuInsertsAtTheCaret)
{
    Fixture f;
    const QString format = "[Mail]\r\n\r\n[Date]  Date of the event\r\n[Zone]  Zone\r\n";
    f.editors.Show(f.Setting("TEXT", "mail", "ab"), format);
    EXPECT_FALSE(f.editors.Command_SelectInsertion->isHidden());
    ASSERT_EQ(f.editors.Menu_Popup->actions().size(), 2);
    f.box->setCursorPosition(1);
    // The caret is at 1 in "ab". Action 1 inserts "[Zone]", giving "a[Zone]b", and the caret moves
    // to 1 + 6 = 7.
    f.editors.Menu_Popup_Fields_Click(1);
    EXPECT_EQ(f.box->text(), "a[Zone]b");
    EXPECT_EQ(f.box->cursorPosition(), 7);
    EXPECT_EQ(f.values, QStringList{"a[Zone]b"});
    // The format has no section for "none", so the insertion button is hidden and the menu is
    // disabled.
    f.editors.Show(f.Setting("TEXT", "none", "ab"), format);
    EXPECT_TRUE(f.editors.Command_SelectInsertion->isHidden());
    EXPECT_FALSE(f.editors.Menu_Popup->isEnabled());
}
