// The close of a station started in-process on a fixture data folder: the question, the stop
// reasons, what is saved, what is closed, and the program's own close after a failed start.
#include "MainBoxControls.h"
#include "StationFixture.h"

#include "FakeStationLink.h"
#include "ReceptionReset.h"
#include "app/Shutdown.h"
#include "app/StartUp.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/MessageBox.h"
#include "mainwindow/MainBox.h"
#include "platform/ServiceControl.h"
#include "platform/WindowPosition.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <syslog.h>

namespace {

// Sixty dashes. Every logged stop ends the system log with "0;" and this line, right after the
// stop reason.
const QString Separator(60, u'-');

// Each test starts a whole station in-process on its own StationFixture folder. Event log notices
// are collected in eventLog and the close question's text in asked, which stays empty when no
// question is shown.
class ShutdownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Per-user settings (window position, debug sources) in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        // Notices are stored as "priority text", so tests compare them with strings that begin
        // with the number of LOG_INFO.
        ServiceControl::SetEventLogWriter([this](int priority, const QString& text) {
            eventLog << QString::number(priority) + u' ' + text;
        });
        // The view flags hold values such as 5 that the stop must write back as "1". Port -1 is
        // used for Corvane, and the unacknowledged list is given a column list.
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nShowSysLog=5\r\nShowTypes=1\r\n"
                                              "AlwaysShowLastAlarm=1\r\nCheck_Debug_HexCode=1\r\n"
                                              "[Corvane]\r\nPort=-1\r\n"
                                              "[ListView_UnAcked]\r\nColumns=TrIDCode,TrTypeCode\r\n");
    }
    // The event log writer captures this, so it is cleared before the station is released. The
    // resets that follow put back the reception, the Corvane link, the state and the config, which
    // the start sets for the whole process, so the next test begins from defaults.
    void TearDown() override
    {
        ServiceControl::SetEventLogWriter({});
        startUp.reset();
        ResetReception();
        Corvane().Close();
        ResetState();
        ResetConfig();
    }

    // /RunAsService is added only when service is true. Load gives back a value only when the
    // start fails, and that fails the test.
    MainBox& Start(bool service)
    {
        QStringList arguments{station.PathArgument()};
        if (service)
            arguments << "/RunAsService";
        startUp = std::make_unique<StartUp>(arguments);
        EXPECT_FALSE(startUp->Load().has_value());
        return *startUp->Window();
    }

    // Answers the close question as soon as it is open.
    void AnswerQuestion(bool yes)
    {
        // Posted with zero delay, so it runs only when an event loop turns while RequestClose
        // waits for the answer. It polls up to 5000 ms for the box, keeps its text, and presses
        // Yes or No.
        QTimer::singleShot(0, [this, yes] {
            if (!Wait::Until([] { return MessageBox::Current() != nullptr; }, 5000))
                return;
            asked = MessageBox::Current()->Text_MsgBox->text();
            yes ? MessageBox::Current()->Command_OkYes_Click() : MessageBox::Current()->Command_No_Click();
        });
    }

    // After a logged stop these are the stop reason and the separator.
    QStringList LastTwo() const
    {
        const QStringList log = station.SysLogEntries();
        return log.mid(log.size() - 2);
    }

    // "missing" is the default, so a key that was never saved can be told from one saved as empty.
    static QString Ini(const QString& section, const QString& key) { return ReadIni(section, key, "missing"); }

    StationFixture station;
    QTemporaryDir userSettings;
    std::unique_ptr<StartUp> startUp;
    QStringList eventLog;
    QString asked;
};

// A service stop with a live caller. It must drop the caller, stop listening, log reason 1019 and
// the separator, and save the view flags, the list columns, the per-user debug port flag, the
// window width and the last events file.
TEST_F(ShutdownTest, ServiceStopClosesPortsLogsTheReasonSavesEverythingAndEnds)
{
    MainBox& window = Start(true);
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));
    caller.write(Kdm600Burglary);
    // The station answers the telegram with one byte, so before the close there is an event to
    // save and an open connection to drop.
    ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));
    // Both changes are made after the start, so what is saved comes from the stop: ShowDebug "1"
    // and the per-user flag for the first port "0".
    Controls(window).Item("Menu_Show_Debug")->setChecked(true);
    Controls(window).Check_Debug_Port(0)->setChecked(false);

    // A close of this kind shows no question, which is why no answer is queued here.
    window.RequestClose(Shutdown::FormCode);

    EXPECT_TRUE(State().ShuttingDown);
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_TRUE(Wait::Until([&] { return caller.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QTcpSocket late;
    // The connect gets only 1000 ms; it must fail because the receiver port is closed.
    EXPECT_FALSE(station.Connect(late, 1000)) << "the receiver port no longer listens";
    const QStringList log = station.SysLogEntries();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"2;" + GetText(1019), "0;" + Separator}));

    // View flags as "1" or "0", whatever number the setting had.
    EXPECT_EQ(Ini("General", "ShowSysLog"), "1");
    EXPECT_EQ(Ini("General", "ShowDebug"), "1");
    EXPECT_EQ(Ini("General", "ShowIdCodes"), "0");
    EXPECT_EQ(Ini("General", "ShowTypes"), "1");
    EXPECT_EQ(Ini("General", "ShowTabAutomatic"), "0");
    EXPECT_EQ(Ini("General", "Check_Debug_HexCode"), "1");
    EXPECT_EQ(Ini("General", "Check_Debug_ShowLastRow"), "0");
    EXPECT_EQ(Ini("General", "AlwaysShowLastAlarm"), "1");
    for (const char* list : {"ListView_SysLog", "ListView_IDCodes", "ListView_Types"})
        EXPECT_NE(Ini(list, "Column1"), "missing") << list;
    EXPECT_NE(Ini("ListView_Unacked", "Column1"), "missing");

    QSettings user;
    EXPECT_EQ(user.value("Settings/Check_Debug_Port_KDM receiver").toString(), "0");
    // The width is saved in twips, converted from the window's pixel width at its horizontal
    // logical DPI.
    EXPECT_EQ(user.value("Settings/MainBox_Width").toString(),
              QString::number(WindowPosition::PixelsToTwips(window.width(), window.logicalDpiX())));
    EXPECT_TRUE(QFileInfo::exists(station.Path() + "Data/Kdm.LastEvents"));

    EXPECT_FALSE(window.isEnabled());
    for (const QTimer* timer :
         {Controls(window).Timer_Open(), Controls(window).Timer_System(), Controls(window).Timer_Timer(),
          Controls(window).Timer_HTTP(), Controls(window).Timer_KeepAlive()})
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    // As a service, the station writes exactly two notices to the event log: its start and its
    // stop.
    EXPECT_EQ(eventLog, (QStringList{QString::number(LOG_INFO) + " Quelvar 3.0.03 ß6 started",
                                     QString::number(LOG_INFO) + " Quelvar 3.0.03 ß6 stopped"}));
}

TEST_F(ShutdownTest, AnswerNoKeepsTheStationRunningUnchanged)
{
    MainBox& window = Start(false);
    const QStringList before = station.SysLogEntries();
    AnswerQuestion(false);
    // The window's own close asks text 1034. Answering No must leave the state flags, the timers,
    // the log and the listening port as they were.
    window.RequestClose(Shutdown::FormControlMenu);

    EXPECT_EQ(asked, GetText(1034));
    EXPECT_FALSE(State().ShuttingDown);
    EXPECT_FALSE(State().QuitRequested);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(Controls(window).Timer_Timer()->isActive());
    EXPECT_EQ(station.SysLogEntries(), before);
    QTcpSocket caller;
    EXPECT_TRUE(station.Connect(caller)) << "the receiver port still listens";
}

TEST_F(ShutdownTest, AnswerYesFromTheExitCommandLogsTheOrdinaryStop)
{
    MainBox& window = Start(false);
    AnswerQuestion(true);
    // The Exit menu goes through the same question as the window's close; Yes hides the window and
    // logs the ordinary reason, 1019.
    Controls(window).Item("Menu_Exit")->trigger();

    EXPECT_EQ(asked, GetText(1034));
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(LastTwo(), (QStringList{"2;" + GetText(1019), "0;" + Separator}));
    EXPECT_TRUE(eventLog.isEmpty()) << "no service, no notices";
}

TEST_F(ShutdownTest, SystemShutdownAsksNothingAndLogsItsOwnReason)
{
    MainBox& window = Start(false);
    // A close from the system shows no question and logs its own reason, 1018, in place of 1019.
    window.RequestClose(Shutdown::AppWindows);

    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_EQ(LastTwo(), (QStringList{"2;" + GetText(1018), "0;" + Separator}));
}

TEST_F(ShutdownTest, SystemShutdownDuringTheQuestionClosesWithoutWaitingForIt)
{
    MainBox& window = Start(false);
    // The system close arrives while the window's question is open. The outer request ends as if
    // No was answered, but the station still closes through the inner request, and only 1018 is
    // logged.
    QTimer::singleShot(0, [&] {
        if (Wait::Until([] { return MessageBox::Current() != nullptr; }, 5000))
            window.RequestClose(Shutdown::AppWindows);
    });
    window.RequestClose(Shutdown::FormControlMenu);
    EXPECT_FALSE(State().ShuttingDown) << "the question was answered No";

    // QuitRequested can be set only after the outer call has returned, so it is polled.
    ASSERT_TRUE(Wait::Until([] { return State().QuitRequested; }, 5000));
    const QStringList log = station.SysLogEntries();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"2;" + GetText(1018), "0;" + Separator}));
    EXPECT_FALSE(log.contains("2;" + GetText(1019)));
}

TEST_F(ShutdownTest, ClientIsNeverAskedAndTellsNoClients)
{
    FakeStationLink link;
    MainBox& window = Start(false);
    // Made a client after the start. A client closes without a question and sends no
    // ShutDownServer.
    State().IsNetworkClient = true;
    window.RequestClose(Shutdown::FormControlMenu);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_FALSE(link.calls.contains("ShutDownServer"));
}

TEST_F(ShutdownTest, LostLinkIsNeverAsked)
{
    MainBox& window = Start(false);
    // With the link marked lost, the close goes ahead without a question.
    State().ConnectionLost = true;
    window.RequestClose(Shutdown::FormControlMenu);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(State().QuitRequested);
}

TEST_F(ShutdownTest, ServerTellsItsClientsAfterTheCorvaneListenerIsClosed)
{
    // Port 0, unlike the -1 in SetUp, lets the Corvane listener open, as the assertion below
    // checks.
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=0\r\n");
    MainBox& window = Start(true);
    // Installed after the start-up, which installs the real link.
    FakeStationLink link;
    ASSERT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckListening);
    // As a server, the close must tell the clients exactly once and leave the Corvane listener
    // closed.
    State().IsNetworkServer = true;
    window.RequestClose(Shutdown::FormCode);
    EXPECT_EQ(link.calls.count("ShutDownServer"), 1) << link.calls.join("\n").toStdString();
    EXPECT_EQ(Corvane().Winsock_Corvane_Connect.State(), Winsock::sckClosed);
}

// The program's own end sets ClosingByProgram and quits without ShuttingDown. It leaves the window
// enabled and writes no settings, no log lines, no events file and no window width; the service
// stop notice is the only thing it writes.
TEST_F(ShutdownTest, ProgramsOwnCloseSavesNothingButTheServiceStopNotice)
{
    MainBox& window = Start(true);
    const QByteArray settings = station.Read("Settings/Quelvar.INI");
    const QStringList log = station.SysLogEntries();

    window.EndProgram();

    EXPECT_TRUE(State().ClosingByProgram);
    EXPECT_TRUE(State().QuitRequested);
    EXPECT_FALSE(State().ShuttingDown);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(station.Read("Settings/Quelvar.INI"), settings);
    EXPECT_EQ(station.SysLogEntries(), log);
    EXPECT_FALSE(QFileInfo::exists(station.Path() + "Data/Kdm.LastEvents"));
    EXPECT_FALSE(QSettings().contains("Settings/MainBox_Width"));
    EXPECT_EQ(eventLog.last(), QString::number(LOG_INFO) + " Quelvar 3.0.03 ß6 stopped");
}

}  // namespace
