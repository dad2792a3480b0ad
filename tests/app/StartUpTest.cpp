// The start-up on fixture data folders: in-process up to an alarm in the unacknowledged
// list, and as the real program for the order of its log lines and each exit.
#include "MainBoxControls.h"
#include "StationFixture.h"

#include "ReceptionReset.h"
#include "app/StartUp.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/log/DebugViewModel.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeBox.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/MainBox.h"
#include "platform/SoundDevice.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "ports/port/PortRegistry.h"

#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a new data folder. The in-process start changes reception, the Corvane link, the
// state and the config for the whole process, so TearDown resets them.
class StartUpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetReception();
        Corvane().Close();
        ResetState();
        ResetConfig();
    }

    // Loads the language texts, so GetText gives the words the program writes. A failed ASSERT
    // here ends only this helper, not the test that called it.
    void LoadEnglish() { ASSERT_TRUE(station.LoadTexts()); }

    StationFixture station;
};

TEST_F(StartUpTest, InProcessStartShowsAReceivedAlarmInTheUnacknowledgedList)
{
    // Started as a service, so the window stays hidden and the sound device is never opened.
    StartUp startUp({station.PathArgument(), "/RunAsService"});
    ASSERT_FALSE(startUp.Load().has_value());
    MainBox& window = *startUp.Window();
    const MainBoxControls ui(window);
    EXPECT_TRUE(State().MainWindowLoaded);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.Timer_Open()->isActive());
    // The housekeeping, HTTP and keep-alive timers have fixed intervals; only the system timer's
    // interval comes from the config.
    EXPECT_EQ(ui.Timer_Timer()->interval(), 100);
    EXPECT_EQ(ui.Timer_HTTP()->interval(), 50);
    EXPECT_EQ(ui.Timer_KeepAlive()->interval(), 60000);
    EXPECT_EQ(ui.Timer_System()->interval(), Config().SystemTimerInterval);
    // A service plays no sound: the audio device stays closed and no sound error is logged.
    EXPECT_EQ(ui.MMControl()->Mode(), SoundDevice::mciModeNotOpen);
    EXPECT_FALSE(station.SysLog().contains("alarm sound")) << station.SysLog().toStdString();
    ASSERT_EQ(PortData().Ports.size(), 1);
    // The folder defines one port. Its debug entry reads index/type/caption, and the name width of
    // 12 is the length of "KDM receiver".
    EXPECT_EQ(ui.Combo_Debug_Ports()->itemText(0), "0/PortKdm/KDM receiver");
    EXPECT_EQ(DebugView().Sources().value(0).caption, "KDM receiver");
    EXPECT_EQ(State().DebugSourceNameWidth, 12);
    // The translation tree: port, slot, translation.
    EXPECT_EQ(ui.TranslationTree()->rowCount(), 1);

    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));
    caller.write(Kdm600Burglary);
    EXPECT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));
    // Reception runs asynchronously, so the list is polled for up to ten seconds.
    ASSERT_TRUE(Wait::Until([&] { return ui.UnackedModel()->rowCount() == 1; }, 10000));
    const std::shared_ptr<const cAlarm> shown = ui.UnackedModel()->AlarmAt(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->m_IdCode, "1001");
    // Rows are keyed by the alarm's ListKey, and RowOfKey maps that key back to row 0.
    EXPECT_EQ(ui.UnackedModel()->KeyAt(0), shown->ListKey());
    EXPECT_EQ(ui.UnackedModel()->RowOfKey(shown->ListKey()), 0);
    EXPECT_EQ(ui.AckedModel()->rowCount(), 0);

    // Translation files open in the built-in editor, a window of the station's own.
    FindOpenCodeEditBox(State().SharedFolder + "Settings/Edited.TypeCode");
    EXPECT_EQ(window.findChildren<EditIDCodeOrTypeCodeBox*>().size(), 1);
}

TEST_F(StartUpTest, SystemLogShowsTheStartInItsOrder)
{
    LoadEnglish();
    StationProcess quelvar;
    // The real program is run here. Connecting first makes sure the port is open, so all three log
    // lines are there to be compared.
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));

    const QString log = station.SysLog();
    // Expected order: start text 1005 with the version, then text 1014, then the port line.
    const qsizetype started = log.indexOf(";" + GetText(1005) + QStringLiteral(" (version 3.0.03 ß6)"));
    const qsizetype complete = log.indexOf(";" + GetText(1014));
    const qsizetype portOpened = log.indexOf("PortKdm: 'KDM receiver'");
    ASSERT_GE(started, 0) << log.toStdString();
    EXPECT_GT(complete, started);
    EXPECT_GT(portOpened, complete);
    // While the station runs, its lock file is in the data folder.
    EXPECT_TRUE(QFileInfo::exists(station.Path() + "Data/Quelvar.lock"));
}

TEST_F(StartUpTest, MissingLanguageEndsWithoutALogLine)
{
    // Language 999 has no text file, so the program ends with NoLanguage before writing any log
    // line.
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=999\r\n");
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    EXPECT_EQ(quelvar.Finished(), int(StartExit::NoLanguage));
    EXPECT_TRUE(station.SysLog().isEmpty());
}

// Whatever the mode and the settings, a second station on a data folder in use ends at once
// with one log line and leaves the store and the first station alone.
TEST_F(StartUpTest, SecondStationOnTheSameDataFolderEndsInEveryMode)
{
    // One case per row: the mode of each process, and settings added after the base settings.
    struct Row {
        const char* name;
        bool firstIsService;
        bool secondIsService;
        QByteArray settings;
    };
    const Row rows[] = {
        {"Desk", false, false, ""},
        {"Service", true, true, ""},
        {"ServiceBesideDesk", false, true, ""},
        {"IgnoreMultipleInstances", false, false, "[General]\r\nIgnoreMultipleInstances=1\r\n"},
        {"AskForNetworkMode", true, false, "[NetWork]\r\nAskForNetworkModeAtStartup=1\r\n"},
    };
    for (const Row& row : rows) {
        StationFixture folder;
        folder.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n" + row.settings);
        ASSERT_TRUE(folder.LoadTexts());
        StationProcess first;
        first.Start(StationFixture::Program(), {folder.PathArgument()}, row.firstIsService);
        QTcpSocket caller;
        ASSERT_TRUE(folder.Connect(caller)) << row.name;
        caller.write(Kdm600Burglary);
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << row.name;
        // The first station must have stored an event before the second starts, so the events file
        // has content to compare.
        ASSERT_TRUE(folder.StoredEvent()) << row.name;
        const QByteArray events = folder.Read("Data/Events.DAT");
        const QStringList logBefore = folder.SysLogEntries();

        StationProcess second;
        second.Start(StationFixture::Program(), {folder.PathArgument()}, row.secondIsService);
        EXPECT_EQ(second.Finished(), int(StartExit::SecondInstance)) << row.name;
        // The second station ends with SecondInstance and prints text 1002 on standard error.
        EXPECT_TRUE(QString::fromLatin1(second.process.readAllStandardError()).contains(GetText(1002))) << row.name;

        EXPECT_EQ(first.process.state(), QProcess::Running) << row.name;
        EXPECT_EQ(folder.Read("Data/Events.DAT"), events) << row.name;
        const QStringList logAfter = folder.SysLogEntries();
        // The earlier entries stay as they were. Only one line of text 1002 at priority 1 may be
        // added, and no start text 1005.
        EXPECT_EQ(logAfter.mid(0, logBefore.size()), logBefore) << row.name;
        const QStringList added = logAfter.mid(logBefore.size());
        EXPECT_EQ(added.count("1;" + GetText(1002)), 1) << row.name;
        EXPECT_TRUE(added.filter(GetText(1005)).isEmpty()) << "the second began a start" << row.name;
        // The first station still takes alarms and stores them once.
        caller.write(Kdm600Telegram("10010313"));
        EXPECT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << row.name;
        EXPECT_TRUE(Wait::Until([&] { return folder.StoredEvents().size() == 2; }, 10000)) << row.name;
    }
}

TEST_F(StartUpTest, MissingSupportLibraryEnds)
{
    LoadEnglish();
    // A program folder with the program and its language but without the support library.
    QTemporaryDir programFolder;
    const QString program = programFolder.path() + "/quelvar";
    ASSERT_TRUE(QFile::copy(StationFixture::Program(), program));
    // The copy is given the built program's permissions, so it can be run like the original.
    QFile::setPermissions(program, QFile::permissions(StationFixture::Program()));
    // The language file is copied too, so the start fails on the missing library and not on the
    // language.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/QX_Lang.044", programFolder.path() + "/QX_Lang.044"));

    StationProcess quelvar;
    quelvar.Start(program, {station.PathArgument()});
    // The program logs text 1004 and ends before reaching text 1014.
    EXPECT_EQ(quelvar.Finished(), int(StartExit::NoSupportLibrary));
    const QString log = station.SysLog();
    EXPECT_TRUE(log.contains(";" + GetText(1004))) << log.toStdString();
    EXPECT_FALSE(log.contains(GetText(1014)));
}

}  // namespace
