// The menu bar's and the toolbar's commands on a started main window.
#include "StartedWindowTest.h"

#include "FakeStationLink.h"
#include "MessageBoxAnswer.h"
#include "ReceptionReset.h"
#include "app/StartUp.h"
#include "core/dispatch/DispatchState.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cIDCode.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/menus/MainBoxToolbar.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Start() runs in SetUp, so every test begins on a started window with its menus and toolbar in
// place.
class MainBoxMenusTest : public StartedWindowTest {
protected:
    void SetUp() override { Start(); }

    // Looks up a menu item or action by its object name.
    QAction* Item(const char* name) const { return ui().Item(name); }

    // The operator's choice with the mouse on the code tabs: the translation's node, then the
    // row of one of its ID codes.
    void ChooseIDCode(const QString& translation, int row)
    {
        // The window is shown so that both views lay out and have visible cells to click.
        window->show();
        ui().SSTab()->setCurrentIndex(MainBox::IdCodesTab);
        // With one translation, its node is row 0 of the translation tree. Pressing that node
        // first is what gives the ID-code list rows to press.
        ui().Codes()->BuildFromLink({translation});
        QTreeView* tree = ui().TreeView_Translations();
        Press(tree, tree->model()->index(0, 0));
        QTreeView* idCodes = ui().ListView_IDCodes();
        Press(idCodes, idCodes->model()->index(row, 0));
    }

    static void Press(QTreeView* view, const QModelIndex& index)
    {
        // doItemsLayout and scrollTo make visualRect valid for a row just added or lying off
        // screen. An invalid cell fails the test, and the message names the view.
        view->doItemsLayout();
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        ASSERT_TRUE(cell.isValid()) << view->objectName().toStdString();
        // A separate press and release make one full click at the cell's centre, as a mouse gives
        // it.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList Captions(const QList<QAction*>& items) const
    {
        QStringList captions;
        for (const QAction* item : items)
            captions << item->text();
        return captions;
    }
};

TEST_F(MainBoxMenusTest, OpeningFileAndEditEnablesByTabAndSound)
{
    // On the unacknowledged tab with sound state 0, opening File turns Sound stop off and leaves
    // Print on.
    ui().SSTab()->setCurrentIndex(MainBox::UnackedTab);
    State().SoundState = 0;
    ui().Menus()->Menu_File_Click();
    EXPECT_FALSE(Item("Menu_File_SoundStop")->isEnabled());
    EXPECT_TRUE(Item("Menu_File_Print")->isEnabled());

    // Show SysLog switches to the SysLog tab. There, with sound state 2, File turns Sound stop on
    // and Print off, and Edit turns Select all off.
    Item("Menu_Show_SysLog")->trigger();
    EXPECT_EQ(ui().SSTab()->currentIndex(), MainBox::SysLogTab);
    State().SoundState = 2;
    ui().Menus()->Menu_File_Click();
    ui().Menus()->Menu_Edit_Click();
    EXPECT_TRUE(Item("Menu_File_SoundStop")->isEnabled());
    EXPECT_FALSE(Item("Menu_File_Print")->isEnabled());
    EXPECT_FALSE(Item("Menu_Edit_SelectAll")->isEnabled());

    // Sound stop sets the sound state back to 0.
    Item("Menu_File_SoundStop")->trigger();
    EXPECT_EQ(State().SoundState, 0);
}

TEST_F(MainBoxMenusTest, ShowItemsBringTheirTabOnlyWhenMarked)
{
    const QList<std::pair<const char*, int>> shows = {{"Menu_Show_Debug", MainBox::DebugTab},
                                                      {"Menu_Show_IdCodes", MainBox::IdCodesTab},
                                                      {"Menu_Show_Types", MainBox::TypesTab}};
    // Each Show item starts unchecked while the acknowledged tab is current. The first trigger
    // checks it, shows its tab and makes that tab current. The second trigger hides the tab and
    // moves the current index away from it.
    for (const auto& [name, tab] : shows) {
        Item(name)->setChecked(false);
        ui().SSTab()->setCurrentIndex(MainBox::AckedTab);
        Item(name)->trigger();
        EXPECT_EQ(ui().SSTab()->currentIndex(), tab) << name;
        EXPECT_TRUE(ui().SSTab()->isTabVisible(tab)) << name;
        Item(name)->trigger();
        EXPECT_FALSE(ui().SSTab()->isTabVisible(tab)) << name;
        EXPECT_NE(ui().SSTab()->currentIndex(), tab) << name;
    }
}

TEST_F(MainBoxMenusTest, ShowLastButtonTurnsBothMarksAndOneMarkReleasesIt)
{
    QAction* button = ui().Button("ShowLast");
    Item("Menu_ShowLast")->setChecked(false);
    Item("Menu_Show_TabAutomatic")->setChecked(false);
    // CalcToolBar brings the button into line with both marks cleared before the first click.
    window->CalcToolBar();
    button->trigger();
    EXPECT_TRUE(Item("Menu_ShowLast")->isChecked());
    EXPECT_TRUE(Item("Menu_Show_TabAutomatic")->isChecked());
    EXPECT_TRUE(window->ShowLastAlarm());
    EXPECT_TRUE(button->isChecked());

    // Clearing one of the two marks is enough to release the button, while the other mark stays
    // checked.
    Item("Menu_Show_TabAutomatic")->trigger();
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(Item("Menu_ShowLast")->isChecked());

    // Once both marks are clear, one click on the button sets both again, and a second click
    // clears both.
    Item("Menu_ShowLast")->trigger();
    EXPECT_FALSE(window->ShowLastAlarm());
    button->trigger();
    EXPECT_TRUE(button->isChecked());
    button->trigger();
    EXPECT_FALSE(Item("Menu_ShowLast")->isChecked());
    EXPECT_FALSE(Item("Menu_Show_TabAutomatic")->isChecked());
    EXPECT_FALSE(window->ShowLastAlarm());
}

// Each button's click reaches the one menu item it stands for; the items' own commands are
// taken off so that only the click is counted.
TEST_F(MainBoxMenusTest, ToolbarButtonsRunTheMenuItemTheyStandFor)
{
    const char* const items[] = {"Menu_AckAll",
                                 "Menu_Popup_Unacked_Close",
                                 "Menu_Update",
                                 "Menu_Popup_Translation_Edit",
                                 "Menu_Popup_Unacked_Comments",
                                 "Menu_Popup_Acked_Comments",
                                 "Menu_Popup_IDCode_Comments"};
    std::map<std::string, int> runs;
    for (const char* name : items) {
        // Disconnecting every receiver of triggered takes off the item's own command. The counting
        // lambda is then the only receiver, so runs records exactly which items a click reached.
        QObject::disconnect(Item(name), &QAction::triggered, nullptr, nullptr);
        QObject::connect(Item(name), &QAction::triggered, window, [&runs, name] { ++runs[name]; });
    }
    Item("Menu_Show_IdCodes")->setChecked(true);
    struct Case {
        const char* button;
        int tab;
        const char* item;
    };
    // ShowComments reaches a different item on each tab. EditIDCodes and EditTypes both reach
    // Translation Edit on the ID-codes tab.
    const Case cases[] = {
        {"CloseAll", MainBox::UnackedTab, "Menu_AckAll"},
        {"CloseAlarm", MainBox::UnackedTab, "Menu_Popup_Unacked_Close"},
        {"Update", MainBox::UnackedTab, "Menu_Update"},
        {"EditIDCodes", MainBox::IdCodesTab, "Menu_Popup_Translation_Edit"},
        {"EditTypes", MainBox::IdCodesTab, "Menu_Popup_Translation_Edit"},
        {"ShowComments", MainBox::UnackedTab, "Menu_Popup_Unacked_Comments"},
        {"ShowComments", MainBox::AckedTab, "Menu_Popup_Acked_Comments"},
        {"ShowComments", MainBox::IdCodesTab, "Menu_Popup_IDCode_Comments"},
    };
    for (const Case& c : cases) {
        runs.clear();
        ui().SSTab()->setCurrentIndex(c.tab);
        ASSERT_EQ(ui().SSTab()->currentIndex(), c.tab) << c.button;
        // Both the item and the button are enabled so that a disabled state cannot swallow the
        // click.
        Item(c.item)->setEnabled(true);
        QAction* button = ui().Button(c.button);
        button->setEnabled(true);
        button->trigger();
        // The map must hold only this item with a count of 1: no other item ran, and this one ran
        // once.
        EXPECT_EQ(runs, (std::map<std::string, int>{{c.item, 1}})) << c.button << " on tab " << c.tab;
    }
}

TEST_F(MainBoxMenusTest, LogoutAsksTheServer)
{
    // While link lives, it records every call sent to the server, in order.
    FakeStationLink link;
    Item("Menu_File_Logout")->trigger();
    EXPECT_EQ(link.calls, QStringList({"SendLogout"}));
}

TEST_F(MainBoxMenusTest, PrinterFontChoiceIsWrittenAsThePrinterHoldsIt)
{
    // The printer starts with DejaVu Sans at 10 pt, which the chooser must receive as the current
    // font.
    PagePrinter::Shared().SetFontName("DejaVu Sans");
    PagePrinter::Shared().SetFontSize(10);
    int asked = 0;
    // Returning nullopt stands for a cancelled choice. The chooser is asked once and nothing is
    // written, so ReadIni falls back to its default "none".
    ui().Menus()->SetFontChooser([&](QWidget*, const QFont& current) -> std::optional<QFont> {
        ++asked;
        EXPECT_EQ(current.pointSizeF(), 10.0);
        return std::nullopt;
    });
    Item("Menu_Edit_PrinterFont")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadIni("General", "Printer.FontName", "none"), "none");

    // A chosen font is written as its name, bold and italic flags, and point size, with 10.5
    // keeping its fraction. It also becomes the printer's font.
    ui().Menus()->SetFontChooser([](QWidget*, const QFont&) -> std::optional<QFont> {
        QFont font("DejaVu Sans Mono");
        font.setPointSizeF(10.5);
        font.setBold(true);
        font.setItalic(true);
        return font;
    });
    Item("Menu_Edit_PrinterFont")->trigger();
    EXPECT_EQ(ReadIni("General", "Printer.FontName", ""), "DejaVu Sans Mono");
    EXPECT_EQ(ReadIni("General", "Printer.FontBold", ""), "True");
    EXPECT_EQ(ReadIni("General", "Printer.FontItalic", ""), "True");
    EXPECT_EQ(ReadIni("General", "Printer.FontSize", ""), "10.5");
    EXPECT_TRUE(PagePrinter::Shared().Font().bold());
}

TEST_F(MainBoxMenusTest, FilePrintOnlyOnTheAlarmTabs)
{
    // The printer writes to a PDF file, so whether printing happened shows as that file existing.
    ASSERT_TRUE(PagePrinter::Shared().SelectPrinter(station.Path() + "Printouts/list.pdf"));
    Item("Menu_Show_SysLog")->setChecked(true);
    ui().SSTab()->setCurrentIndex(MainBox::SysLogTab);
    // On the SysLog tab Print produces no file.
    ui().Menus()->Menu_File_Print_Click();
    EXPECT_FALSE(QFile::exists(station.Path() + "Printouts/list.pdf"));
    ui().SSTab()->setCurrentIndex(MainBox::AckedTab);
    QString message;
    // Catches the text of the next message box, so the print below runs without waiting for the
    // operator.
    AnswerNextMessageBox(&message);
    ui().Menus()->Menu_File_Print_Click();
    EXPECT_TRUE(QFile::exists(station.Path() + "Printouts/list.pdf"));
    // The operator is told where the printout went.
    EXPECT_TRUE(message.startsWith(GetText(5402))) << message.toStdString();
    EXPECT_TRUE(message.contains("list.pdf")) << message.toStdString();
}

// ID codes of two translations name maps in mixed case; the folders hold more.
TEST_F(MainBoxMenusTest, MapMenuFromIDCodesAndFoldersOpensTheChosenMap)
{
    // Builds a translation whose ID codes carry the given map references, written as name/x/y or
    // as a bare name.
    auto translation = [](const QString& name, const QStringList& maps) {
        auto made = std::make_shared<cTranslate>();
        made->m_FileName = name;
        for (const QString& map : maps) {
            auto idCode = std::make_shared<cIDCode>();
            idCode->m_MapName = map;
            made->m_IdCodes.Append(idCode);
        }
        return made;
    };
    // Plant names Hall2.bmp twice in different case, and Office names no map.
    TranslationData().Translations = {translation("Plant", {"Hall2.bmp/120/40", "HALL2.BMP/1/1"}),
                                      translation("Office", {})};
    // The plant folder holds hall2.bmp and a nested folder, and the OFFICE folder holds Hall2.bmp.
    // The files are created empty.
    QDir().mkpath(State().SharedFolder + "Maps/plant/Nested");
    QFile(State().SharedFolder + "Maps/plant/Nested/Deep.bmp").open(QIODevice::WriteOnly);
    QFile(State().SharedFolder + "Maps/plant/hall2.bmp").open(QIODevice::WriteOnly);
    QDir().mkpath(State().SharedFolder + "Maps/OFFICE");
    QFile(State().SharedFolder + "Maps/OFFICE/Hall2.bmp").open(QIODevice::WriteOnly);

    // With maps turned off, the captions are still built and the button's menu has them, but the
    // Show Map menu stays hidden.
    Config().MapsEnabled = false;
    window->MenuCommands().BuildMapMenu();
    // Plant's two references give one entry in the first spelling, and its folder's hall2.bmp adds
    // nothing. Deep.bmp, in a subfolder, is not listed. Office gets its entry from its folder.
    // Translation and file are joined by a backslash.
    const QStringList expected = {"Plant\\Hall2.bmp", "Office\\Hall2.bmp"};
    EXPECT_EQ(Captions(ui().Menus()->Menu_Show_Maps()), expected);
    EXPECT_EQ(Captions(ui().Button("ShowMap")->menu()->actions()), expected);
    EXPECT_FALSE(ui().Menu_Show_Map()->menuAction()->isVisible());

    Config().MapsEnabled = true;
    window->MenuCommands().BuildMapMenu();
    EXPECT_EQ(Captions(ui().Menus()->Menu_Show_Maps()), expected);
    EXPECT_TRUE(ui().Menu_Show_Map()->menuAction()->isVisible());
    EXPECT_TRUE(Item("Menu_Del4")->isVisible());

    // The second entry of the button's menu opens element 1.
    Dispatch().CurrentTranslationFile = "Plant";
    ui().Button("ShowMap")->menu()->actions().at(1)->trigger();
    EXPECT_EQ(Dispatch().CurrentTranslationFile, "Office");
    EXPECT_EQ(Dispatch().CurrentMapName, "Hall2.bmp");

    // The current ID code's map on tab 4 finds its entry whatever the case.
    Item("Menu_Show_IdCodes")->setChecked(true);
    // Row 1 is Plant's "HALL2.BMP/1/1". The target is the upper-cased "translation\map" with no
    // coordinates, and the ShowMap click finds Plant's entry despite the different case.
    ChooseIDCode("Plant", 1);
    ASSERT_EQ(ui().Codes()->Chosen().index, 2);
    EXPECT_EQ(ui().ToolbarCommands()->ShowMapTarget(), "PLANT\\HALL2.BMP");
    ui().ToolbarCommands()->Toolbar_ButtonClick("ShowMap");
    EXPECT_EQ(Dispatch().CurrentTranslationFile, "Plant");

    // With no translations left, the button's menu is empty and Show Map is hidden, while
    // Menu_Show_Maps still holds one entry.
    TranslationData().Translations.clear();
    window->MenuCommands().BuildMapMenu();
    EXPECT_EQ(Captions(ui().Menus()->Menu_Show_Maps()), QStringList({"Plant\\Hall2.bmp"}));
    EXPECT_FALSE(ui().Menu_Show_Map()->menuAction()->isVisible());
    EXPECT_TRUE(ui().Button("ShowMap")->menu()->actions().isEmpty());
}

TEST_F(MainBoxMenusTest, ServiceDropDownFollowsClientRights)
{
    // One translation with a single blank ID code gives row 0 to choose.
    auto translation = std::make_shared<cTranslate>();
    translation->m_FileName = "Plant";
    translation->m_IdCodes.Append(std::make_shared<cIDCode>());
    TranslationData().Translations = {translation};
    Item("Menu_Show_IdCodes")->setChecked(true);
    ChooseIDCode("Plant", 0);
    ASSERT_TRUE(ui().Codes()->Chosen().item.isValid());
    // A network client at user level 0 does not get the Service drop-down, and level 1 does.
    State().IsNetworkClient = true;
    State().UserLevel = 0;
    ui().ToolbarCommands()->Toolbar_ButtonDropDown("SetService");
    EXPECT_FALSE(ui().Menu_Popup_IDCode_Service()->isVisible());
    State().UserLevel = 1;
    ui().ToolbarCommands()->Toolbar_ButtonDropDown("SetService");
    EXPECT_TRUE(ui().Menu_Popup_IDCode_Service()->isVisible());
    // Hides the popup so that it does not stay open past the test.
    ui().Menu_Popup_IDCode_Service()->hide();
}

}  // namespace
