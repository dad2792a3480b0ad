/*
 * Tests ReadConfigValues against a pair of INI fixtures: an own copy in a temporary data folder
 * and a shared copy in a separate folder that State().SharedFolder points to. Each test checks the
 * resulting Config() values, the calls recorded by the fake main window, and the entries written
 * to the system log. SetUp must run before ReadConfigValues because it places both copies and sets
 * the shared folder. SetUp and TearDown also reset process-wide objects (support library folder,
 * shared page printer, debug view, relay port), so one test's leftovers do not reach the next.
 */
#include "core/settings/ConfigLoader.h"
#include "core/forwarding/RelayLine.h"
#include "core/log/DebugViewModel.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/SettingValue.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "core/text/LanguageTexts.h"
#include "platform/SupportLibrary.h"
#include "FakeMainWindow.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Suffix the tests expect after text 1005 in the version entry of the system log.
const QString VersionLine = QStringLiteral(" (version 3.0.03 ß6)");

// A data folder with the own copy of the fixture pair, and a shared folder apart from it
// holding the shared copy, so that each value shows which copy it came from.
class ConfigLoaderTest : public ::testing::Test {
protected:
    // The page printer, debug view and library folder are process-wide, so each one is put back to
    // a known state before the fixtures are copied.
    void SetUp() override
    {
        // An empty folder undoes the folder that the missing-library tests set, so it does not
        // carry over to later tests.
        SupportLibrary::SetFolder(QString());
        PagePrinter::ResetShared();
        DebugView().SetActive(false);
        DebugView().SetHexCode(false);
        CopyFixture("settings/own/Quelvar.INI", m_data.File("Settings/Quelvar.INI"));
        // QFile::copy does not create folders, so the shared Settings folder has to exist before
        // the copy.
        QDir(m_shared.path()).mkpath("Settings");
        CopyFixture("settings/shared/Quelvar.INI", SharedFolder() + "Settings/Quelvar.INI");
        // The path ends in "/" because the tests and the loader append "Settings/..." directly to
        // it.
        State().SharedFolder = SharedFolder();
    }

    void TearDown() override
    {
        // ReadConfigValues sets the relay port number, so the port is closed here and the debug
        // flags are reset before the next test.
        Relay().MSComm_Relay.SetPortOpen(false);
        DebugView().SetActive(false);
        DebugView().SetHexCode(false);
    }

    // The target is removed first because QFile::copy fails when the target already exists.
    static void CopyFixture(const QString& fixture, const QString& target)
    {
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(Fixture(fixture), target));
    }

    QString SharedFolder() const { return m_shared.path() + "/"; }

    // Returns -1 when the entry is absent. The cast narrows the qsizetype that indexOf returns.
    static int EntryIndex(const QString& entry) { return int(SysLogEntries().indexOf(entry)); }

    // Holds the own copy under Settings/Quelvar.INI; File() gives paths inside it.
    TempDataFolder m_data;
    // Holds the shared copy, apart from the data folder.
    QTemporaryDir m_shared;
    // Records each call the loader makes on the main window as a text such as "SetStartupProgress
    // 20".
    FakeMainWindow m_window;
};

// The library is loaded from the program folder first, as an earlier test of the process may have.
TEST_F(ConfigLoaderTest, MissingSupportLibraryEndsTheStart)
{
    // This check loads the library while the folder is still empty, so the failure below comes
    // only from the folder switch.
    ASSERT_TRUE(SupportLibrary::CRC16("1").has_value());
    QTemporaryDir empty;
    // A folder without the library makes the next library use fail during the start.
    SupportLibrary::SetFolder(empty.path());

    ReadConfigValues();

    // The start stops after progress 20: message box code 16 with text 1004, then EndProgram, with
    // no progress 30 and no ApplyConfigView.
    EXPECT_EQ(m_window.calls, (QStringList{"SetStartupProgress 20",
                                           "ShowMessage 16: " + GetText(1004), "EndProgram"}));
    EXPECT_TRUE(State().ClosingByProgram);
    // The version entry is never written when the start ends early.
    EXPECT_EQ(EntryIndex("2;" + GetText(1005) + VersionLine), -1);
    // What came before the test is read, nothing after it.
    EXPECT_EQ(Config().LogViewSize, 300);
    // Comes from the fixture, because this key is read before the library check.
    EXPECT_EQ(Config().AlarmCopyDelimiter, 9);
    // Stays at the default -1 (as in MissingFilesGiveTheDefaults), even though the fixture yields
    // 5 on a full start.
    EXPECT_EQ(Config().SoundPrioMin, -1);
}

TEST_F(ConfigLoaderTest, MissingSupportLibraryInServiceModeAsksNothing)
{
    ASSERT_TRUE(SupportLibrary::CRC16("1").has_value());
    QTemporaryDir empty;
    SupportLibrary::SetFolder(empty.path());
    State().RunAsService = true;

    ReadConfigValues();

    // In service mode no ShowMessage call appears, only the progress step and EndProgram.
    EXPECT_EQ(m_window.calls, (QStringList{"SetStartupProgress 20", "EndProgram"}));
    EXPECT_TRUE(State().ClosingByProgram);
}

TEST_F(ConfigLoaderTest, StandAloneStationReadsEachKeyFromItsCopy)
{
    ReadConfigValues();
    const ConfigValues& config = Config();

    // Lists and store limits.
    EXPECT_EQ(config.LogViewSize, 300);
    EXPECT_EQ(config.MaxAlarms, 10);
    EXPECT_EQ(config.WidthForNumber, 8);
    EXPECT_EQ(config.AlarmCopyDelimiter, 9);
    EXPECT_EQ(config.SmallCommentSize, 128);
    // Log and alarm files.
    EXPECT_TRUE(config.CreateLogFile);
    EXPECT_EQ(config.ObjectLogFileFormat, "[TrIDCode];[Date]");
    EXPECT_EQ(config.AlarmLogFileName, "logs/Alarm.LOG");
    EXPECT_EQ(config.AlarmLogFileCyclicWritePeriod, 60);
    EXPECT_EQ(config.AlarmFileFormat,
              "[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode];[TrTypeCode];[AlarmCodeToStore];[Originator]");
    EXPECT_EQ(config.AlarmLogFileFileFormat, "[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]");
    // Event handling and reset events.
    EXPECT_EQ(config.AutoAckRepeatedEvents, 0);
    EXPECT_EQ(config.AutoAckResetEvents, 0);
    EXPECT_EQ(config.AutoAckResetEventsTimeout, 1);
    EXPECT_EQ(config.UnAssociatedResetEventsTimeout, 0);
    EXPECT_TRUE(config.MatchCLIDIfExisting);
    EXPECT_EQ(config.SIAAsciiBlockAsSeparateEvent, 0);
    EXPECT_EQ(config.TestTelegramAlarmCode, "TT");
    // Alive tests, translations and service intervals.
    EXPECT_EQ(config.AutoReloadTranslations, 5);
    EXPECT_EQ(config.AliveTestType, 4);
    EXPECT_EQ(config.ServiceIntervals, "1500,30");
    // Pictures and windows for new alarms.
    EXPECT_EQ(config.AlarmPictureTime, 60000);
    EXPECT_EQ(config.SpeechPictureTime, -1);
    EXPECT_FALSE(config.AlarmPopup);
    EXPECT_FALSE(config.AutoViewMap);
    EXPECT_TRUE(config.MapsEnabled);
    EXPECT_FALSE(config.AutoViewComment);
    EXPECT_FALSE(config.CommentsEnabled);
    // External editors and the system timer.
    EXPECT_EQ(config.EditApp, "/usr/bin/editor");
    EXPECT_EQ(config.SystemTimerInterval, 250);
    // Corvane.
    EXPECT_EQ(config.CorvaneStatusList, "1,5,");
    EXPECT_EQ(config.CorvaneDelayAndWaitForAck, 5);
    EXPECT_TRUE(config.CorvaneRetryFailedTransmissions);
    EXPECT_EQ(config.CorvaneCyclicWritePeriod, 0);
    EXPECT_TRUE(config.ManualTransmission);
    // Tarvik and the message queue.
    EXPECT_EQ(config.TarvikReconnectInterval, 0);
    EXPECT_EQ(config.TarvikKeepAliveInterval, 1500);
    EXPECT_EQ(config.TarvikServerAddress, "");
    EXPECT_EQ(config.TarvikFormat, "T|[IdCode]");
    EXPECT_EQ(config.MSMQFormatName, "DIRECT=OS:host\\queue");
    // Printers.
    EXPECT_EQ(config.PrinterPort, 2);
    EXPECT_TRUE(config.PrinterISO2DOS);
    EXPECT_EQ(config.DumpPrinterFormat, "[TrIDCode] [Date]");
    EXPECT_EQ(config.PrinterTimeFormat, "HH:NN");
    EXPECT_EQ(config.PrinterDateFormat, "Short Date");
    // The printer font keys are applied to the shared PagePrinter, not kept in Config().
    EXPECT_TRUE(PagePrinter::Shared().Font().bold());
    EXPECT_DOUBLE_EQ(PagePrinter::Shared().Font().pointSizeF(), 14.0);
    // Relay and sound.
    EXPECT_EQ(config.SoundPrioMin, 5);
    EXPECT_EQ(config.SoundPrioMax, 5);
    EXPECT_EQ(config.RelayPrioMin, 2);
    EXPECT_EQ(config.RelayPrioMax, 5);
    EXPECT_EQ(config.RelayBehaviour, 0);
    EXPECT_EQ(config.RelayDelay, 12);
    EXPECT_EQ(config.RelayPort, 3);
    // The relay port number is passed on to the relay line, but the port is left closed.
    EXPECT_EQ(Relay().MSComm_Relay.PortNumber(), 3);
    EXPECT_FALSE(Relay().MSComm_Relay.PortOpen());
    EXPECT_EQ(config.AlarmSound, 2);
    // A bare file name from the settings is resolved inside the data folder's Sound folder.
    EXPECT_EQ(config.AlarmSoundFile, m_data.File("Sound/bell.wav"));
    // Colours.
    EXPECT_EQ(config.AlarmColorBehaviour, 2);
    EXPECT_EQ(config.StateForeColors[3], 0x0000FF);
    EXPECT_EQ(config.StateBackColors[3], 0xFF0000);
    EXPECT_EQ(config.StateForeColors[4], 0x00FF00);
    // A missing half is black, a missing pair white on black.
    EXPECT_EQ(config.StateBackColors[4], 0);
    EXPECT_EQ(config.StateForeColors[0], 0xFFFFFF);
    EXPECT_EQ(config.StateBackColors[0], 0);
    EXPECT_TRUE(config.ListBackColorGiven);
    EXPECT_EQ(config.ListBackColor, 0xFF0000);
    EXPECT_EQ(config.DebugForeColor, 0x00FF00);
    // -1 is what a colour key gives when it is missing (see DebugForeColor in
    // MissingFilesGiveTheDefaults).
    EXPECT_EQ(config.DebugBackColor, -1);
    EXPECT_EQ(config.StatusBarForeColor, 0x00FFFF);
    EXPECT_EQ(config.StatusBarBackColor, -1);
    // Fonts, formats and view flags.
    EXPECT_EQ(config.FontName, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(config.StatusBarFontSize, 11.5);
    EXPECT_EQ(config.UnackedStatusBarFormat, "[TrIDCode][10][Date][10][Time]");
    EXPECT_TRUE(config.ViewAlarmStatusBar);
    EXPECT_TRUE(config.ToolBar);
    EXPECT_TRUE(config.ShowSysLog);
    EXPECT_TRUE(config.ShowDebug);
    // ShowDebug is also pushed to the debug view, and Check_Debug_HexCode to its hex mode below.
    EXPECT_TRUE(DebugView().Active());
    EXPECT_FALSE(config.FullRowSelect);
    EXPECT_FALSE(config.ShowInTaskBar);
    EXPECT_TRUE(config.AlwaysShowLastAlarm);
    EXPECT_TRUE(config.ViewTypeCodeInfo);
    EXPECT_TRUE(config.Check_Debug_HexCode);
    EXPECT_TRUE(DebugView().HexCode());
    EXPECT_EQ(config.DebugViewSize, 50);

    // A full start reports progress 20, then 30, then applies the view exactly once.
    EXPECT_EQ(m_window.calls, (QStringList{"SetStartupProgress 20", "SetStartupProgress 30", "ApplyConfigView"}));
    EXPECT_FALSE(State().ClosingByProgram);
    // The version line, then the Corvane listener's report: no port in the shared copy.
    const int version = EntryIndex("2;" + GetText(1005) + VersionLine);
    ASSERT_GE(version, 0);
    // The Corvane listener's entry must come right after the version entry.
    EXPECT_EQ(EntryIndex("2;" + GetText(1010)), version + 1);
}

TEST_F(ConfigLoaderTest, ClientWithShareTakesTheClientRules)
{
    // This test treats a LogFiles_Client folder in the data folder as the share that a network
    // client has.
    QDir(m_data.Path()).mkpath("LogFiles_Client");
    State().IsNetworkClient = true;
    ReadConfigValues();
    const ConfigValues& config = Config();

    EXPECT_EQ(config.LogViewSize, 300);
    // On a client, relay and printer ports are -1, Tarvik is off, cyclic writes are 0 and debug is
    // off, whatever the fixtures say.
    EXPECT_EQ(config.RelayPort, -1);
    EXPECT_EQ(config.PrinterPort, -1);
    EXPECT_EQ(config.TarvikReconnectInterval, 0);
    EXPECT_EQ(config.TarvikKeepAliveInterval, 0);
    EXPECT_EQ(config.TarvikServerAddress, "");
    EXPECT_EQ(config.TarvikFormat, "");
    EXPECT_EQ(config.AlarmLogFileCyclicWritePeriod, 0);
    EXPECT_EQ(config.CorvaneCyclicWritePeriod, 0);
    EXPECT_FALSE(config.ShowDebug);
    EXPECT_FALSE(DebugView().Active());
    EXPECT_GE(EntryIndex("2;" + GetText(1010)), 0);
}

TEST_F(ConfigLoaderTest, ClientWithoutShareTakesTheSharedDefaults)
{
    // A stray copy under the current folder must not stand in for the missing share.
    QTemporaryDir stray;
    QDir(stray.path()).mkpath("Settings");
    CopyFixture("settings/shared/Quelvar.INI", stray.path() + "/Settings/Quelvar.INI");
    const QString previous = QDir::currentPath();
    // With the stray folder as the current folder, any lookup relative to the current folder would
    // find the stray copy.
    QDir::setCurrent(stray.path());
    State().IsNetworkClient = true;
    State().NoServerShare = true;
    State().SharedFolder.clear();

    ReadConfigValues();
    // The folder is restored right after the call, so a failing expectation below cannot leave it
    // changed for later tests.
    QDir::setCurrent(previous);
    const ConfigValues& config = Config();

    // The shared keys fall back to the same defaults as in MissingFilesGiveTheDefaults (for
    // example LogViewSize 1000).
    EXPECT_EQ(config.LogViewSize, 1000);
    EXPECT_EQ(config.MaxAlarms, 5000);
    EXPECT_EQ(config.AutoReloadTranslations, 0);
    EXPECT_EQ(config.CorvaneStatusList, "0,1,2,3,4,");
    EXPECT_EQ(config.ServiceIntervals, "30,60");
    EXPECT_EQ(config.DebugViewSize, 200);
    EXPECT_EQ(config.RelayPrioMin, -1);
    // The own copy is read as on every station.
    EXPECT_EQ(config.WidthForNumber, 8);
    EXPECT_EQ(config.SoundPrioMin, 5);
    EXPECT_EQ(config.AlarmPictureTime, 60000);
}

TEST_F(ConfigLoaderTest, ServiceModeLeavesTheDesktopValuesOff)
{
    State().RunAsService = true;
    ReadConfigValues();
    const ConfigValues& config = Config();

    // Service mode forces the picture times to -1, turns popups and map viewing off, sets sound to
    // 0, leaves the sound file as the bare Sound folder and sets colour behaviour to 0.
    EXPECT_EQ(config.AlarmPictureTime, -1);
    EXPECT_EQ(config.SpeechPictureTime, -1);
    EXPECT_FALSE(config.AlarmPopup);
    EXPECT_FALSE(config.AutoViewMap);
    // MapsEnabled is not one of the forced values, so the fixture's value stays.
    EXPECT_TRUE(config.MapsEnabled);
    EXPECT_EQ(config.AlarmSound, 0);
    EXPECT_EQ(config.AlarmSoundFile, m_data.File("Sound/"));
    EXPECT_EQ(config.AlarmColorBehaviour, 0);
    // The colours are read in every mode.
    EXPECT_EQ(config.StateForeColors[3], 0x0000FF);
}

TEST_F(ConfigLoaderTest, MissingFilesGiveTheDefaults)
{
    // With both copies removed, every key takes its built-in default.
    QFile::remove(m_data.File("Settings/Quelvar.INI"));
    QFile::remove(SharedFolder() + "Settings/Quelvar.INI");
    ReadConfigValues();
    const ConfigValues& config = Config();

    EXPECT_EQ(config.LogViewSize, 1000);
    EXPECT_EQ(config.WidthForNumber, 4);
    EXPECT_EQ(config.AutoAckResetEventsTimeout, 1);
    EXPECT_EQ(config.AlarmPictureTime, -1);
    EXPECT_TRUE(config.AlarmPopup);
    EXPECT_FALSE(config.MapsEnabled);
    EXPECT_TRUE(config.ShowInTaskBar);
    EXPECT_TRUE(config.FullRowSelect);
    // The default alarm log name is resolved inside the data folder.
    EXPECT_EQ(config.AlarmLogFileName, m_data.File("Alarm.LOG"));
    EXPECT_EQ(config.AlarmSoundFile, m_data.File("Sound/"));
    EXPECT_FALSE(config.ListBackColorGiven);
    EXPECT_EQ(config.ListBackColor, 0);
    EXPECT_EQ(config.DebugForeColor, -1);
    EXPECT_EQ(config.StatusBarForeColor, -1);
    EXPECT_EQ(config.SoundPrioMin, -1);
    EXPECT_EQ(config.RelayBehaviour, 1);
    EXPECT_EQ(config.RelayDelay, 10);
    EXPECT_EQ(config.RelayPort, -1);
    // Tarvik has a default server address when the shared copy is missing, while the fixture's
    // empty value gives "".
    EXPECT_EQ(config.TarvikServerAddress, "127.0.0.1:12000");
    EXPECT_EQ(config.CorvaneDelayAndWaitForAck, 0);
    EXPECT_FALSE(config.CorvaneRetryFailedTransmissions);
    EXPECT_EQ(config.StateForeColors[9], 0xFFFFFF);
    EXPECT_EQ(config.StateBackColors[9], 0);
}

TEST_F(ConfigLoaderTest, RulesBetweenKeys)
{
    // Each row gives the full text of both copies; an empty text writes an empty file.
    const struct {
        const char* name;
        QByteArray own;
        QByteArray shared;
        std::function<void()> check;
    } rows[] = {
        {"empty alarm log name switches the alarm log off", "[General]\r\nAlarmLogFileName=  \r\n",
         "[General]\r\nCreateLogFile=1\r\n", [] { EXPECT_FALSE(Config().CreateLogFile); }},
        {"alarm sound file with a folder kept", "[General]\r\nAlarmSoundFile=/usr/share/sounds/bell.wav\r\n", "",
         [] { EXPECT_EQ(Config().AlarmSoundFile, "/usr/share/sounds/bell.wav"); }},
        {"colour behaviour beyond 3", "[General]\r\nAlarmColorBehaviour=4\r\n", "",
         [] { EXPECT_EQ(Config().AlarmColorBehaviour, 0); }},
        {"auto reload below 0 kept", "", "[General]\r\nAutoReloadTranslations=-2\r\n",
         [] { EXPECT_EQ(Config().AutoReloadTranslations, -2); }},
        {"no ack waiting switches retries off", "", "[Corvane]\r\nRetryFailedTransmissions=1\r\n",
         [] { EXPECT_FALSE(Config().CorvaneRetryFailedTransmissions); }},
        {"negative ack waiting", "", "[Corvane]\r\nDelayAndWaitForAck=-1\r\nRetryFailedTransmissions=1\r\n",
         [] {
             // A negative delay gives 5, and retries stay on; without a delay key, retries are
             // switched off (previous row).
             EXPECT_EQ(Config().CorvaneDelayAndWaitForAck, 5);
             EXPECT_TRUE(Config().CorvaneRetryFailedTransmissions);
         }},
        {"system timer beyond the platform's", "", "[General]\r\nSystemTimerInterval=100000\r\n",
         [] { EXPECT_EQ(Config().SystemTimerInterval, 65535); }},
        {"tarvik intervals in milliseconds", "", "[Tarvik]\r\nReconnectInterval=2.5\r\nServerAddress= tarvik:12000 \r\n",
         [] {
             // 2.5 seconds become 2500 milliseconds, and the address is trimmed of surrounding
             // spaces.
             EXPECT_EQ(Config().TarvikReconnectInterval, 2500);
             EXPECT_EQ(Config().TarvikServerAddress, "tarvik:12000");
         }},
        {"printer bold false, size kept when missing", "[General]\r\nPrinter.FontBold=false\r\n", "",
         [] {
             EXPECT_FALSE(PagePrinter::Shared().Font().bold());
             EXPECT_DOUBLE_EQ(PagePrinter::Shared().Font().pointSizeF(), 14.0);
         }},
    };
    // Config and the printer are reset for each row so that no value from an earlier row can
    // satisfy the check.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ResetConfig();
        PagePrinter::ResetShared();
        // Bold and size 14 are preset so that the printer row can show bold turned off while the
        // missing size keeps 14.
        PagePrinter::Shared().SetFontBold(true);
        PagePrinter::Shared().SetFontSize(14.0);
        m_data.Write("Settings/Quelvar.INI", row.own);
        QFile shared(SharedFolder() + "Settings/Quelvar.INI");
        ASSERT_TRUE(shared.open(QIODevice::WriteOnly | QIODevice::Truncate));
        shared.write(row.shared);
        shared.close();
        ReadConfigValues();
        row.check();
    }
}

TEST_F(ConfigLoaderTest, NoBackColorSwitchWins)
{
    State().NoBackColor = true;
    ReadConfigValues();
    // The NoBackColor switch overrides the fixture's colour behaviour of 2 and gives 0.
    EXPECT_EQ(Config().AlarmColorBehaviour, 0);
}

TEST_F(ConfigLoaderTest, ValuesReadLaterInTheStart)
{
    m_data.Write("Settings/Quelvar.INI",
                 "[General]\r\nStoreEventsAsSingleFiles=1\r\nMinColumnWidth=2.5\r\nLeftMargin=3\r\n");
    // These three readers are called on their own, outside ReadConfigValues, and read only the own
    // copy written above.
    ReadStoreEventsAsSingleFiles();
    ReadMinColumnWidth(120.0f);
    ReadPrintMargins();
    EXPECT_TRUE(Config().StoreEventsAsSingleFiles);
    // Turning on single-file storage also creates the Data/Events folder.
    EXPECT_TRUE(QDir(m_data.File("Data/Events")).exists());
    // The setting is scaled by the argument: 2.5 × 120 = 300.
    EXPECT_FLOAT_EQ(Config().MinColumnWidth, 300.0f);
    EXPECT_EQ(Config().LeftMargin, 3);
    // A margin key that is missing gives 0.
    EXPECT_EQ(Config().TopMargin, 0);
}

TEST(StatusBarHeight, OneLinePerLineBreakAndEightPixels)
{
    // The height is one line per line plus 8 × 15 = 120. An empty format counts as one line (195 +
    // 120), and each [10] adds a line, so two of them give 3 × 195 + 120.
    EXPECT_FLOAT_EQ(StatusBarHeight("", 195.0f, 15.0f), 195.0f + 120.0f);
    EXPECT_FLOAT_EQ(StatusBarHeight("[TrIDCode][10][Date][10][Time]", 195.0f, 15.0f), 3 * 195.0f + 120.0f);
}

}  // namespace
