// The main window's tabs, visibility, layout pass, user rights, title and row colouring,
// on a window from a real start of a fixture station.
#include "dialogs/FormPositions.h"
#include "StartedWindowTest.h"

#include "ReceptionReset.h"
#include "app/StartUp.h"
#include "core/events/EventStatus.h"
#include "core/events/EventOwner.h"
#include "core/events/cAlarm.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/AlarmRowColours.h"
#include "mainwindow/commands/DebugConsole.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/layout/MainBoxTabs.h"
#include "mainwindow/lists/MainBoxLists.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Start writes the settings file and then starts the station. AddEvents fills the unacked list
// with four alarms that the colour tests read row by row.
class MainBoxTabsTest : public StartedWindowTest {
protected:
    void Start(const QByteArray& general = QByteArray())
    {
        // The extra text goes right after the Language line, so any keys in it land in the
        // [General] section.
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n" + general +
                                                  "[Corvane]\r\nPort=-1\r\n"
                                                  "[ListView_UnAcked]\r\nColumns=trIdCode,trPrio\r\n"
                                                  "[ListView_Acked]\r\nColumns=trIdCode,trPrio\r\n");
        StartedWindowTest::Start();
    }
    void AddEvents()
    {
        // The statuses and priorities are in row order. The last alarm has an empty priority,
        // which the colour tests use to check the fallback.
        const std::pair<qint16, const char*> events[] = {{EventStatus::New, "3"},
                                                         {EventStatus::WaitingForReset, "1"},
                                                         {EventStatus::New, "12"},
                                                         {EventStatus::NewWithComment, ""}};
        // Records are numbered from 1 and each alarm gets the ID text "Object n".
        qint32 record = 1;
        for (const auto& [status, prio] : events) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_FilePointer = record;
            alarm->m_Status = status;
            alarm->m_TranslatedPrio = prio;
            alarm->m_TranslatedIDCode = QStringLiteral("Object %1").arg(record++);
            alarms.push_back(alarm);
        }
        // The alarms stay in the fixture member, so the list rows keep them alive until the test
        // clears the vector.
        StoredEvents().Reload(alarms);
    }

    EventOwner::Events alarms;
};

TEST_F(MainBoxTabsTest, ShowMenusDecideTheTabsAndEachListShowsOnItsOwnTab)
{
    Start("ShowTypes=1\r\nViewAlarmStatusBar=1\r\n");
    EXPECT_TRUE(ui().Item("Menu_Show_Types")->isChecked());
    EXPECT_TRUE(ui().SSTab()->isTabVisible(MainBox::TypesTab));
    EXPECT_FALSE(ui().SSTab()->isTabVisible(MainBox::DebugTab));
    EXPECT_FALSE(ui().Text_AlarmInfo()->isHidden());

    // The translation tree is shared: it is re-parented to the page of the current tab. On the
    // Types tab the status text is hidden as well.
    window->SetCurrentTab(MainBox::TypesTab);
    EXPECT_EQ(ui().TreeView_Translations()->parentWidget(), ui().TabPage(MainBox::TypesTab));
    EXPECT_FALSE(ui().TreeView_Translations()->isHidden());
    EXPECT_FALSE(ui().ListView_Types()->isHidden());
    EXPECT_TRUE(ui().ListView_IDCodes()->isHidden());
    EXPECT_TRUE(ui().ListView_Unacked()->isHidden());
    EXPECT_TRUE(ui().Text_AlarmInfo()->isHidden());

    // Unchecking the item hides its tab; the first two can never be hidden.
    ui().Item("Menu_Show_Types")->setChecked(false);
    EXPECT_FALSE(ui().SSTab()->isTabVisible(MainBox::TypesTab));
    EXPECT_TRUE(ui().SSTab()->isTabVisible(MainBox::UnackedTab));
    EXPECT_TRUE(ui().SSTab()->isTabVisible(MainBox::AckedTab));
    // Hiding the current tab moves the selection off it.
    EXPECT_NE(window->CurrentTab(), MainBox::TypesTab);

    // Turning on ID codes makes its tab visible, so switching to it moves the shared tree to that
    // page.
    ui().Item("Menu_Show_IdCodes")->setChecked(true);
    window->SetCurrentTab(MainBox::IdCodesTab);
    EXPECT_EQ(ui().TreeView_Translations()->parentWidget(),
              ui().TabPage(MainBox::IdCodesTab));
    EXPECT_FALSE(ui().ListView_IDCodes()->isHidden());
}

TEST_F(MainBoxTabsTest, VisibilityPassEmptiesTheStatusTextWithoutACurrentRow)
{
    Start("ViewAlarmStatusBar=1\r\n");
    ui().Text_AlarmInfo()->setPlainText("stale");
    // With no current row, a visibility pass clears whatever the status text held.
    window->Layout().CalcVisibility();
    EXPECT_TRUE(ui().Text_AlarmInfo()->toPlainText().isEmpty());
}

TEST_F(MainBoxTabsTest, CtrlDoubleClickOnTheDebugTabTurnsTheSendConsoleOnAndOff)
{
    Start("ShowDebug=1\r\n");
    window->SetCurrentTab(MainBox::DebugTab);
    ASSERT_EQ(window->CurrentTab(), MainBox::DebugTab);
    EXPECT_TRUE(ui().Combo_Debug_Ports()->isHidden());

    // A mouse-down records the button and modifier state, and the double-click that follows acts
    // on that state, so the two calls go together.
    ui().Tabs()->SSTab_MouseDown(2);
    ui().Tabs()->SSTab_DblClick();
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui().Combo_Debug_Ports(), ui().Combo_Debug_Message(),
             ui().Command_Debug_Send(), ui().Check_Debug_IgnoreResponse()})
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    // Left idle, the console goes off by itself once its idle time has run out.
    window->DebugConsoleTick(DebugConsole::IdleTime - 1);
    EXPECT_FALSE(ui().Combo_Debug_Ports()->isHidden());
    window->DebugConsoleTick(1);
    EXPECT_TRUE(ui().Combo_Debug_Ports()->isHidden());
    // This toggle turns the console back on, so the next check sees it still shown after the
    // ignored press.
    ui().Tabs()->SSTab_MouseDown(2);
    ui().Tabs()->SSTab_DblClick();

    // Shift + Ctrl does nothing; a plain Ctrl one turns it off again.
    ui().Tabs()->SSTab_MouseDown(3);
    ui().Tabs()->SSTab_DblClick();
    EXPECT_FALSE(ui().Combo_Debug_Ports()->isHidden());
    ui().Tabs()->SSTab_MouseDown(2);
    ui().Tabs()->SSTab_DblClick();
    EXPECT_TRUE(ui().Combo_Debug_Ports()->isHidden());
    // Switching the console off hides the send button together with the port box.
    EXPECT_TRUE(ui().Command_Debug_Send()->isHidden());

    // On another tab Ctrl + double-click does nothing.
    window->SetCurrentTab(MainBox::UnackedTab);
    ui().Tabs()->SSTab_MouseDown(2);
    ui().Tabs()->SSTab_DblClick();
    EXPECT_TRUE(ui().Combo_Debug_Ports()->isHidden());
}

TEST_F(MainBoxTabsTest, ResizeWidensNarrowAlarmColumnsButTheIconColumn)
{
    Start();
    QTreeView* list = ui().ListView_Unacked();
    // Column 0 is the icon column. Columns 0 and 1 start narrow and column 2 starts wide.
    MainBoxLists::SetWidthTwips(list, 0, 150);
    MainBoxLists::SetWidthTwips(list, 1, 150);
    MainBoxLists::SetWidthTwips(list, 2, 3000);
    window->resize(800, 500);
    ui().Tabs()->Form_Resize();
    // The widths are in twips and can only be set in whole pixels, so the tolerance is one pixel
    // converted to twips.
    const float k = float(FormPositions::TwipsPerPixel(*list));
    // A narrow column is widened to 200, while the wide one keeps its 3000 and the icon column
    // stays under 200.
    EXPECT_NEAR(MainBoxLists::WidthTwips(list, 1), 200, k);
    EXPECT_NEAR(MainBoxLists::WidthTwips(list, 2), 3000, k);
    EXPECT_LT(MainBoxLists::WidthTwips(list, 0), 200);
}

TEST_F(MainBoxTabsTest, ServiceOrTrayLessStationsKeepTheirWindowOnResizeAndMinimise)
{
    Start("ShowInTaskBar=0\r\nViewAlarmStatusBar=1\r\n");
    // No tray on this platform: the window must stay reachable.
    EXPECT_TRUE(ui().TrayArea() == nullptr || !ui().TrayArea()->isVisible());
    window->show();
    // With ShowInTaskBar=0, minimising and resizing still leave the window shown.
    window->showMinimized();
    ui().Tabs()->Form_Resize();
    EXPECT_FALSE(window->isHidden());

    window->showNormal();
    const int height = ui().Text_AlarmInfo()->height();
    // As a service the resize places nothing, so the status text keeps its old height even though
    // the configured height has changed.
    State().RunAsService = true;
    Config().UnackedStatusBarHeight = 5000;
    ui().Tabs()->Form_Resize();
    EXPECT_EQ(ui().Text_AlarmInfo()->height(), height);
}

TEST_F(MainBoxTabsTest, TrayRestoreWaitsForTheEndOfStartUp)
{
    Start();
    window->showMinimized();
    // While start-up is not marked done, a restore from the tray leaves the window minimised.
    State().MainWindowLoaded = false;
    window->TrayArea_RestoreWindow();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    State().MainWindowLoaded = true;
    window->TrayArea_RestoreWindow();
    // Once start-up is done, the restore gives a normal, shown window that is neither minimised
    // nor maximised.
    EXPECT_FALSE(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_FALSE(window->isHidden());
}

TEST_F(MainBoxTabsTest, ClientRightsFollowTheUserLevel)
{
    Start("ViewTypeCodeInfo=1\r\n");
    State().IsNetworkClient = true;
    // A client's start shows the login items; a hidden item would also count as disabled.
    ui().Item("Menu_File_Login")->setVisible(true);
    ui().Item("Menu_File_Logout")->setVisible(true);
    struct Case {
        qint16 level;
        bool noShare;
        bool buttons, idCodeEdit, specificEdit, login, logout, ackAll;
    };
    // Each row sets the level and the share flag and then applies the rights. The last row goes
    // back to level 0, so rights given at level 2 must also be taken away.
    const Case cases[] = {
        {0, false, false, false, true, true, false, false},
        {1, false, false, false, true, false, true, true},
        {2, false, true, true, true, false, true, true},
        {2, true, true, false, false, false, true, true},
        {0, false, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        State().UserLevel = c.level;
        State().NoServerShare = c.noShare;
        window->ApplyUserLevelRights();
        const std::string what = "level " + std::to_string(c.level) + (c.noShare ? " without share" : "");
        EXPECT_EQ(ui().Button("EditIDCodes")->isVisible(), c.buttons) << what;
        EXPECT_EQ(ui().Button("EditTypes")->isVisible(), c.buttons) << what;
        EXPECT_EQ(ui().Item("Menu_Popup_IDCode_Edit")->isEnabled(), c.idCodeEdit) << what;
        EXPECT_EQ(ui().Item("Menu_Popup_Translation_Edit")->isEnabled(), c.idCodeEdit) << what;
        EXPECT_EQ(ui().Item("Menu_Popup_IDCode_SpecificTypeCode_Edit")->isEnabled(), c.specificEdit) << what;
        EXPECT_EQ(ui().Item("Menu_File_Login")->isEnabled(), c.login) << what;
        EXPECT_EQ(ui().Item("Menu_File_Logout")->isEnabled(), c.logout) << what;
        EXPECT_EQ(ui().Item("Menu_AckAll")->isEnabled(), c.ackAll) << what;
        EXPECT_EQ(ui().Item("Menu_Update")->isEnabled(), c.ackAll) << what;
        // The toolbar is enabled for any level above 0.
        EXPECT_EQ(ui().Toolbar()->isEnabled(), c.level > 0) << what;
    }
}

TEST_F(MainBoxTabsTest, TitleOfAStandAloneAndAServerStation)
{
    Start();
    const QString base = window->windowTitle();
    // The title ends in the version text and must not contain the "Invalid Text" marker.
    EXPECT_TRUE(base.endsWith(QString::fromUtf8(" 3.0.03 ß6"))) << base.toStdString();
    EXPECT_FALSE(base.contains("Invalid Text")) << base.toStdString();
    State().IsNetworkServer = true;
    // The station is made a server whose client count function returns 3, and the title then gains
    // a parenthesised part with " 3/8 ".
    window->SetConnectedClientCount([] { return 3; });
    window->UpdateWindowTitle();
    EXPECT_TRUE(window->windowTitle().startsWith(base + " ("));
    EXPECT_TRUE(window->windowTitle().contains(" 3/8 "));
    EXPECT_FALSE(window->windowTitle().contains("Invalid Text"));
    // Calling the update a second time rebuilds the title instead of appending to it, so " 3/8 "
    // appears once.
    window->UpdateWindowTitle();
    EXPECT_EQ(window->windowTitle().count(" 3/8 "), 1);
}

TEST_F(MainBoxTabsTest, EmptyBackColorNeverPaintsTheListsBlack)
{
    Start();
    // Without a BackColor key the stored value is 0, yet the lists are not painted black.
    EXPECT_EQ(Config().ListBackColor, 0);
    EXPECT_NE(ui().ListView_Unacked()->palette().color(QPalette::Base), QColor(Qt::black));
}

TEST_F(MainBoxTabsTest, BackColorAndStatusBarLinesFromTheSettings)
{
    Start("BackColor=0000FF\r\nUnackedStatusBarFormat=a[10]b[10]c\r\nAckedStatusBarFormat=a\r\n"
          "ViewAlarmStatusBar=1\r\nToolBar=1\r\n");
    // One BackColor value colours the base of the system log and the translation tree alike.
    EXPECT_EQ(ui().ListView_SysLog()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(ui().TreeView_Translations()->palette().color(QPalette::Base), QColor(0, 0, 255));
    // Three lines against one: the unacknowledged status text is the higher.
    EXPECT_GT(Config().UnackedStatusBarHeight, 2.5f * Config().AckedStatusBarHeight - 200);
    window->resize(900, 600);
    ui().Tabs()->Form_Resize();
    const int unacked = ui().Text_AlarmInfo()->height();
    window->SetCurrentTab(MainBox::AckedTab);
    // The status text height follows the current tab: the acked tab uses its own, smaller height.
    EXPECT_LT(ui().Text_AlarmInfo()->height(), unacked);
}

// Each pair from the settings file into the row of priority 3: a missing half is black, a
// missing key white on black.
TEST_F(MainBoxTabsTest, ColourPairsFromTheSettingsFileColourTheRows)
{
    struct Row {
        const char* setting;
        QColor fore;
        QColor back;
    };
    const Row rows[] = {
        {"ColorState_3=FF0000;0000FF\r\n", QColor(255, 0, 0), QColor(0, 0, 255)},
        {"ColorState_3=FF0000\r\n", QColor(255, 0, 0), QColor(0, 0, 0)},
        {"ColorState_3=\r\n", QColor(0, 0, 0), QColor(0, 0, 0)},
        {"ColorState_3=ff8000;00c0ff\r\n", QColor(255, 128, 0), QColor(0, 192, 255)},
        {"", QColor(255, 255, 255), QColor(0, 0, 0)},
    };
    // Each row starts a new station with its own settings and then fills the list again.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        Start(QByteArray("AlarmColorBehaviour=2\r\n") + row.setting);
        AddEvents();
        const AlarmListModel& model = *ui().UnackedModel();
        for (int column = 0; column < 2; ++column) {
            // Both columns of row 0, whose priority is 3, get the same pair.
            EXPECT_EQ(model.data(model.index(0, column), Qt::ForegroundRole).value<QColor>(), row.fore) << column;
            EXPECT_EQ(model.data(model.index(0, column), Qt::BackgroundRole).value<QColor>(), row.back) << column;
        }
        // The fixture is torn down inside the loop so the next row can start again. The alarm
        // vector is cleared, because otherwise AddEvents would keep adding to it and the rows
        // would build up.
        TearDown();
        alarms.clear();
    }
}

TEST_F(MainBoxTabsTest, RowColoursOfEachModeWithScreenshots)
{
    // The screenshots are written next to the test binary so the colours can be looked at by eye.
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(folder);
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        Start("AlarmColorBehaviour=" + QByteArray::number(mode) +
              "\r\nColorState_0=000000;FFFF00\r\nColorState_1=FFFFFF;0000FF\r\nColorState_3=FFFFFF;FF0000\r\n"
              "ColorState_6=000000;00FF00\r\nColorState_8=000000;C0C0C0\r\nColorState_9=000000;FFFFFF\r\n");
        AddEvents();
        const AlarmListModel& model = *ui().UnackedModel();
        // All the expectations read the background of column 1.
        auto back = [&](int row) { return model.data(model.index(row, 1), Qt::BackgroundRole); };
        switch (mode) {
        case 1:  // icons 1, 5, 1, 7
            EXPECT_EQ(back(0).value<QColor>(), QColor(255, 255, 0));
            EXPECT_EQ(back(3).value<QColor>(), QColor(0, 255, 0));
            break;
        case 2:  // priorities 3, 1, 12, empty
            EXPECT_EQ(back(0).value<QColor>(), QColor(255, 0, 0));
            EXPECT_EQ(back(1).value<QColor>(), QColor(0, 0, 255));
            // Priority 12 has no ColorState key, so the row has no background of its own.
            EXPECT_FALSE(back(2).isValid());
            // The alarm with an empty priority takes the ColorState_0 background, yellow.
            EXPECT_EQ(back(3).value<QColor>(), QColor(255, 255, 0));
            break;
        case 3:
            // In mode 3 rows 0 and 1 get the ColorState_8 and ColorState_9 backgrounds.
            EXPECT_EQ(back(0).value<QColor>(), QColor(192, 192, 192));
            EXPECT_EQ(back(1).value<QColor>(), QColor(255, 255, 255));
            break;
        }
        window->resize(900, 500);
        window->SetCurrentTab(MainBox::UnackedTab);
        // The grab is saved once per mode, so each of the three modes leaves its own image.
        EXPECT_TRUE(window->grab().save(folder + QStringLiteral("MainBox_colours_mode%1.png").arg(mode)));
        TearDown();
        alarms.clear();
    }
}

}  // namespace
