// The main window after a fixture start: every caption from the language file, the login
// menus by role, screenshots of each tab for a person to look at.
#include "StartedWindowTest.h"

#include "ReceptionReset.h"
#include "app/StartUp.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "ports/port/PortRegistry.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/DebugConsole.h"
#include "mainwindow/layout/MainBoxCaptions.h"
#include "editors/Setup.h"

#include <QComboBox>
#include "mainwindow/tree/TranslationTreeModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Start() runs before each test, so every test begins with a started main window.
class MainBoxTest : public StartedWindowTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(MainBoxTest, EveryCaptionComesFromTheLanguageFile)
{
    using namespace MainBoxCaptions;
    for (const Caption& caption : MenuCaptions()) {
        // Only Menu_Exit carries a shortcut in its text, so its expected text is the language text
        // with a tab and Alt+F4 appended.
        const QString expected = GetText(caption.text) + (qstrcmp(caption.control, "Menu_Exit") == 0 ? "\tAlt+F4" : "");
        EXPECT_EQ(ui().Item(caption.control)->text(), expected) << caption.control;
        // The check also rejects texts starting with "Invalid Text", so a control that matches
        // such a text still fails.
        EXPECT_FALSE(expected.startsWith("Invalid Text")) << caption.control;
    }
    for (const Caption& tip : ToolbarTips()) {
        EXPECT_EQ(ui().Button(tip.control)->toolTip(), GetText(tip.text)) << tip.control;
        EXPECT_FALSE(GetText(tip.text).startsWith("Invalid Text")) << tip.control;
    }
    for (const Caption& caption : DebugCaptions())
        EXPECT_EQ(window->findChild<QAbstractButton*>(caption.control)->text(), GetText(caption.text));
    // Tab texts are compared by position, so TabTexts must list all TabCount tabs in tab order.
    for (int tab = 0; tab < MainBox::TabCount; ++tab)
        EXPECT_EQ(ui().SSTab()->tabText(tab), GetText(TabTexts()[tab]));
    // Each header model is paired with its list of text numbers, one per column, in order.
    const QList<std::pair<HeaderCaptionModel*, QList<qint32>>> lists = {
        {ui().SysLogHeaders(), SysLogColumns()},
        {ui().IDCodeHeaders(), IDCodeColumns()},
        {ui().TypeHeaders(), TypeColumns()}};
    for (const auto& [model, texts] : lists) {
        for (int column = 0; column < texts.size(); ++column) {
            EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), GetText(texts[column]));
            EXPECT_FALSE(GetText(texts[column]).startsWith("Invalid Text")) << texts[column];
        }
    }
    // Column 10 of the ID-code header is expected to be centred horizontally.
    EXPECT_TRUE(Controls(*window)
                    .IDCodeHeaders()
                    ->headerData(10, Qt::Horizontal, Qt::TextAlignmentRole)
                    .value<Qt::Alignment>() &
                Qt::AlignHCenter);
    // Neither login menu on a stand-alone station.
    for (const char* name : {"Menu_File_Login", "Menu_File_Logout", "Menu_Del17"})
        EXPECT_FALSE(ui().Item(name)->isVisible()) << name;
    // After this start the simulate and set-clock items are hidden as well.
    EXPECT_FALSE(ui().Item("Menu_Simulate")->isVisible());
    EXPECT_FALSE(ui().Item("Menu_SetClock")->isVisible());
}

TEST_F(MainBoxTest, ScreenshotsOfEachTab)
{
    // Every show item is ticked so that each tab is visible, which the loop below asserts before
    // taking its picture.
    for (const char* show : {"Menu_Show_SysLog", "Menu_Show_Debug", "Menu_Show_IdCodes", "Menu_Show_Types"})
        ui().Item(show)->setChecked(true);
    // The translation under the port's first slot fills the ID-code and type lists.
    TranslationTreeModel& tree = *ui().TranslationTree();
    // Three nested index(0, 0) calls reach the first child at each level, and the click chooses
    // that node as the operator would.
    ui().Codes()->TreeView_Translations_NodeClick(tree.index(0, 0, tree.index(0, 0, tree.index(0, 0))));
    EXPECT_EQ(ui().Codes()->Chosen().translationFile, "Kdm");
    // Pictures go into a screenshots folder beside the application's folder, created if missing.
    // Each tab is saved as MainBox_tabN.png, with N its index.
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(folder);
    for (int tab = 0; tab < MainBox::TabCount; ++tab) {
        ASSERT_TRUE(ui().SSTab()->isTabVisible(tab));
        ui().SSTab()->setCurrentIndex(tab);
        EXPECT_TRUE(window->grab().save(folder + QStringLiteral("MainBox_tab%1.png").arg(tab)));
    }
}

TEST_F(MainBoxTest, HidingAShowItemHidesItsTab)
{
    ui().Item("Menu_Show_Debug")->setChecked(true);
    // The debug tab is made current before it is hidden. This shows that hiding the current tab
    // moves the current index to a visible tab.
    window->SetCurrentTab(MainBox::DebugTab);
    ASSERT_EQ(window->CurrentTab(), MainBox::DebugTab);
    ui().Item("Menu_Show_Debug")->setChecked(false);
    EXPECT_FALSE(ui().SSTab()->isTabVisible(MainBox::DebugTab));
    EXPECT_TRUE(ui().SSTab()->isTabVisible(window->CurrentTab()));
}

// The debug controls only hand their input to the console: Enter in the message box fills
// its list from the history, and the timer unticks the ignore-response check when due.
TEST_F(MainBoxTest, DebugControlsCallTheConsole)
{
    QLineEdit* message = ui().Combo_Debug_Message()->lineEdit();
    QTest::keyClicks(message, "<STX>A");
    // Return and Enter both commit the text. The second entry adds B to the text still in the box,
    // so the history lists the newest first: <STX>AB, then <STX>A.
    QTest::keyClick(message, Qt::Key_Return);
    QTest::keyClicks(message, "B");
    QTest::keyClick(message, Qt::Key_Enter);
    ASSERT_EQ(ui().Combo_Debug_Message()->count(), 2);
    EXPECT_EQ(ui().Combo_Debug_Message()->itemText(0), "<STX>AB");
    EXPECT_EQ(ui().Combo_Debug_Message()->itemText(1), "<STX>A");
    EXPECT_EQ(ui().Combo_Debug_Message()->currentText(), "<STX>AB");

    ui().Check_Debug_IgnoreResponse()->click();
    ASSERT_TRUE(ui().Check_Debug_IgnoreResponse()->isChecked());
    constexpr int TickMs = 100;
    // The loop runs one tick short of IgnoreResponseTime, which leaves the box ticked; the last
    // tick reaches the time and unticks it. If the time were 1000 ms, nine ticks of 100 ms would
    // keep it checked and the tenth would clear it.
    for (int tick = 0; tick < DebugConsole::IgnoreResponseTime / TickMs - 1; ++tick)
        window->DebugConsoleTick(TickMs);
    EXPECT_TRUE(ui().Check_Debug_IgnoreResponse()->isChecked());
    window->DebugConsoleTick(TickMs);
    EXPECT_FALSE(ui().Check_Debug_IgnoreResponse()->isChecked());
}

}  // namespace

namespace {

TEST_F(MainBoxTest, RefreshKeepsTheChosenTranslationButNoIDCodeRow)
{
    TranslationTreeModel& tree = *ui().TranslationTree();
    // FindPath takes the port caption, the node beneath it and the translation, joined by
    // backslashes.
    const QModelIndex kdm = tree.FindPath("PortKdm (KDM receiver)\\Robofon\\Kdm");
    ASSERT_TRUE(kdm.isValid());
    ui().TreeView_Translations()->setCurrentIndex(kdm);
    ui().Codes()->TreeView_Translations_NodeClick(kdm);
    const std::shared_ptr<cTranslate> shown = ui().Codes()->Chosen().translation;
    ASSERT_TRUE(shown);
    ASSERT_EQ(ui().IDCodeModel()->rowCount(), 1);
    // Clicking the only row chooses it. The chosen index counts from 1, while the item's row
    // counts from 0.
    ui().Codes()->ListView_IDCodes_ItemClick(ui().IDCodeHeaders()->index(0, 3));
    EXPECT_EQ(ui().Codes()->Chosen().index, 1);
    EXPECT_EQ(ui().Codes()->Chosen().item.row(), 0);

    // Refresh(false) finds the same translation again under its path and rebuilds the ID-code
    // list. It also clears the ID-code choice to index -1 and an invalid item.
    ui().Codes()->Refresh(false);
    EXPECT_EQ(ui().Codes()->Chosen().translation, shown);
    EXPECT_EQ(ui().Codes()->Chosen().translationFile, "Kdm");
    EXPECT_EQ(ui().IDCodeModel()->rowCount(), qsizetype(shown->m_IdCodes.Count()));
    EXPECT_EQ(ui().Codes()->Chosen().index, -1);
    EXPECT_FALSE(ui().Codes()->Chosen().item.isValid());

    // Another description: the remembered path is gone.
    station.Write("Settings/PortKdm.ini", station.Read("Settings/PortKdm.ini").replace("KDM receiver", "Reception"));
    PortData().Ports[0]->m_PortDescription = "Reception";
    ui().Codes()->Refresh(false);
    EXPECT_EQ(ui().Codes()->Chosen().translation, nullptr);
    EXPECT_EQ(ui().Codes()->Chosen().translationFile, "");
    EXPECT_EQ(ui().IDCodeModel()->rowCount(), 0);
    EXPECT_FALSE(ui().TreeView_Translations()->currentIndex().isValid());
}

TEST_F(MainBoxTest, PopupsOnlyForARightClickWithRights)
{
    TranslationTreeModel& tree = *ui().TranslationTree();
    const QModelIndex kdm = tree.FindPath("PortKdm (KDM receiver)\\Robofon\\Kdm");
    // MouseDown(2, 0) records a right-button press without shift. Before any user level is set,
    // the node click opens no translation popup.
    ui().Codes()->MouseDown(2, 0);
    State().IsNetworkClient = true;
    ui().Codes()->TreeView_Translations_NodeClick(kdm);
    EXPECT_FALSE(ui().Menu_Popup_Translation()->isVisible());
    // A port node shows nothing and keeps the lists.
    ui().Codes()->TreeView_Translations_NodeClick(tree.index(0, 0));
    EXPECT_EQ(ui().Codes()->Chosen().translationFile, "Kdm");

    // The second argument is kept as the shift state of the last press.
    ui().Codes()->MouseDown(2, 1);
    EXPECT_EQ(ui().Codes()->LastPress().shift, 1);
    ui().Codes()->ListView_IDCodes_ItemClick(ui().IDCodeHeaders()->index(0, 0));
    EXPECT_EQ(ui().Codes()->Chosen().index, 1);
    EXPECT_FALSE(ui().Menu_Popup_IDCode()->isVisible());

    // With user level 1 the same right-click choice opens the ID-code popup, and the translation
    // node opens its own. Each popup is closed so the next check starts with it hidden.
    State().UserLevel = 1;
    ui().Codes()->ListView_IDCodes_ItemClick(ui().IDCodeHeaders()->index(0, 0));
    EXPECT_TRUE(ui().Menu_Popup_IDCode()->isVisible());
    ui().Menu_Popup_IDCode()->close();
    ui().Codes()->TreeView_Translations_NodeClick(kdm);
    EXPECT_TRUE(ui().Menu_Popup_Translation()->isVisible());
    ui().Menu_Popup_Translation()->close();

    // A left press (button 1) replaces the right one, so choosing a row opens no popup even with
    // rights.
    ui().Codes()->MouseDown(1, 0);
    ui().Codes()->ListView_IDCodes_ItemClick(ui().IDCodeHeaders()->index(0, 0));
    EXPECT_FALSE(ui().Menu_Popup_IDCode()->isVisible());
}

// The last press is the window's, not one view's: after a left click on an alarm list, an
// ID-code row chosen with the keyboard opens no popup though the ID codes were last pressed
// with the right button.
TEST_F(MainBoxTest, AClickOnAnAlarmListEndsARightPressOnTheIDCodes)
{
    // RunAsService and user level 1 are set, and the window is shown so that the real mouse click
    // below reaches the alarm list.
    State().RunAsService = true;
    State().UserLevel = 1;
    window->show();
    ui().Codes()->TreeView_Translations_NodeClick(
        ui().TranslationTree()->FindPath("PortKdm (KDM receiver)\\Robofon\\Kdm"));
    QTreeView* idCodes = ui().ListView_IDCodes();
    ASSERT_GE(idCodes->model()->rowCount(), 1);
    const auto chooseByKeyboard = [idCodes] {
        // Clearing the current index first makes the second call a real change of row. The
        // selection handling then runs as for a keyboard move, even if row 0 was already current.
        idCodes->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        idCodes->selectionModel()->setCurrentIndex(idCodes->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    };

    ui().Codes()->MouseDown(2, 0);
    chooseByKeyboard();
    ASSERT_TRUE(ui().Menu_Popup_IDCode()->isVisible());
    ui().Menu_Popup_IDCode()->close();

    QTest::mouseClick(ui().ListView_Unacked()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // processEvents lets the click be handled fully before the next choice is made.
    QApplication::processEvents();
    chooseByKeyboard();
    EXPECT_EQ(ui().Codes()->Chosen().index, 1);
    EXPECT_FALSE(ui().Menu_Popup_IDCode()->isVisible());
}

TEST_F(MainBoxTest, TreeImagesFollowOverdueAliveTestsOnlyWithTheViewOption)
{
    TranslationTreeModel& tree = *ui().TranslationTree();
    const QModelIndex kdm = tree.FindPath("PortKdm (KDM receiver)\\Robofon\\Kdm");
    // The first ID code's alive test is marked overdue. Without the view option the node gets no
    // image at all.
    FindTranslation("Kdm")->m_IdCodes.At(0)->m_AliveTestIntervalHasExceeded = true;
    window->UpdateTranslationTreeIcons();
    EXPECT_FALSE(kdm.data(TranslationTreeModel::ImageRole).isValid());

    Config().ViewAliveTestStatusInTree = true;
    window->UpdateTranslationTreeIcons();
    // With the option on, image 5 spreads up the tree: the translation node and every ancestor
    // carry it.
    for (QModelIndex node = kdm; node.isValid(); node = node.parent())
        EXPECT_EQ(node.data(TranslationTreeModel::ImageRole).toInt(), 5);
    FindTranslation("Kdm")->m_IdCodes.At(0)->m_AliveTestIntervalHasExceeded = false;
    window->UpdateTranslationTreeIcons();
    // Once nothing is overdue, the translation node shows image 8.
    EXPECT_EQ(kdm.data(TranslationTreeModel::ImageRole).toInt(), 8);
}

}  // namespace

namespace {

TEST_F(MainBoxTest, SettingsMenuOpensOneEditor)
{
    // Triggering the item twice checks that the second trigger reuses the open editor instead of
    // making another one. The editor opens on the PortKdm settings file.
    ui().Item("Menu_File_Setup")->trigger();
    ui().Item("Menu_File_Setup")->trigger();
    const QList<::Setup*> editors = window->findChildren<::Setup*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(editors[0]->isVisible());
    EXPECT_EQ(editors[0]->Combo_IniFile->currentText(), "PortKdm");
}

}  // namespace
