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
#include "ports/PortRegistry.h"

#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetReception();
        Corvane().Close();
        ResetState();
        ResetConfig();
    }

    void LoadEnglish() { ASSERT_TRUE(station.LoadTexts()); }

    StationFixture station;
};

TEST_F(StartUpTest, InProcessStartShowsAReceivedAlarmInTheUnacknowledgedList)
{
    StartUp startUp({station.PathArgument(), "/RunAsService"});
    ASSERT_FALSE(startUp.Load().has_value());
    MainBox& window = *startUp.Window();
    const MainBoxControls ui(window);
    EXPECT_TRUE(State().MainWindowLoaded);
    EXPECT_TRUE(State().UnackedListChanged);
    EXPECT_TRUE(State().AckedListChanged);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.Timer_Open()->isActive());
    EXPECT_EQ(ui.Timer_Timer()->interval(), 100);
    EXPECT_EQ(ui.Timer_HTTP()->interval(), 50);
    EXPECT_EQ(ui.Timer_KeepAlive()->interval(), 60000);
    EXPECT_EQ(ui.Timer_System()->interval(), Config().SystemTimerInterval);
    // A service plays no sound: the audio device stays closed and no sound error is logged.
    EXPECT_EQ(ui.MMControl()->Mode(), SoundDevice::mciModeNotOpen);
    EXPECT_FALSE(station.SysLog().contains("alarm sound")) << station.SysLog().toStdString();
    ASSERT_EQ(PortData().Ports.size(), 1);
    EXPECT_EQ(ui.Combo_Debug_Ports()->itemText(0), "0/PortKdm/KDM receiver");
    EXPECT_EQ(DebugView().Sources().value(0).caption, "KDM receiver");
    EXPECT_EQ(State().DebugSourceNameWidth, 12);
    // The translation tree: port, slot, translation.
    EXPECT_EQ(ui.TranslationTree()->rowCount(), 1);

    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));
    caller.write(Kdm600Burglary);
    EXPECT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));
    ASSERT_TRUE(Wait::Until([&] { return ui.UnackedModel()->rowCount() == 1; }, 10000));
    const std::shared_ptr<cAlarm> shown = ui.UnackedModel()->AlarmAt(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->m_IdCode, "1001");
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
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));

    const QString log = station.SysLog();
    const qsizetype started = log.indexOf(";" + GetText(1005) + QStringLiteral(" (version 3.0.03 ß6)"));
    const qsizetype complete = log.indexOf(";" + GetText(1014));
    const qsizetype portOpened = log.indexOf("PortKdm: 'KDM receiver'");
    ASSERT_GE(started, 0) << log.toStdString();
    EXPECT_GT(complete, started);
    EXPECT_GT(portOpened, complete);
    EXPECT_TRUE(QFileInfo::exists(station.Path() + "Data/Quelvar.lock"));
}

TEST_F(StartUpTest, MissingLanguageEndsWithoutALogLine)
{
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=999\r\n");
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    EXPECT_EQ(quelvar.Finished(), int(StartExit::NoLanguage));
    EXPECT_TRUE(station.SysLog().isEmpty());
}

TEST_F(StartUpTest, SecondStationOnTheSameDataFolderEnds)
{
    LoadEnglish();
    StationProcess first;
    first.Start(StationFixture::Program(), {station.PathArgument()});
    ASSERT_TRUE(Wait::Until([&] { return station.SysLog().contains(GetText(1014)); }, 10000));

    // Not a service: a service never makes this check. Its message box answers by itself.
    StationProcess second;
    second.Start(StationFixture::Program(), {station.PathArgument()}, false);
    EXPECT_EQ(second.Finished(), int(StartExit::SecondInstance));
    EXPECT_TRUE(QString::fromLatin1(second.process.readAllStandardError()).contains(GetText(1002)));
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_EQ(station.SysLog().count(GetText(1014)), 1);
}

TEST_F(StartUpTest, MissingSupportLibraryEnds)
{
    LoadEnglish();
    // A program folder with the program and its language but without the support library.
    QTemporaryDir programFolder;
    const QString program = programFolder.path() + "/quelvar";
    ASSERT_TRUE(QFile::copy(StationFixture::Program(), program));
    QFile::setPermissions(program, QFile::permissions(StationFixture::Program()));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/QX_Lang.044", programFolder.path() + "/QX_Lang.044"));

    StationProcess quelvar;
    quelvar.Start(program, {station.PathArgument()});
    EXPECT_EQ(quelvar.Finished(), int(StartExit::NoSupportLibrary));
    const QString log = station.SysLog();
    EXPECT_TRUE(log.contains(";" + GetText(1004))) << log.toStdString();
    EXPECT_FALSE(log.contains(GetText(1014)));
}

}  // namespace
