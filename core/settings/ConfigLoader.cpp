/*
 * Reads the configuration from the station's own INI (Own) and the shared INI (Shared), both from
 * their General sections, and stores the values in Config() with defaults. Out-of-range values are
 * clamped or replaced. Running as a service turns off visual options, and a network client loses
 * its relay and printer ports, Tarvik and cyclic writes. ReadConfigValues mixes side effects into
 * the reading: it reloads the system-log list, tests the support library, logs a version line,
 * opens the Corvane listener and relay line, sets up the debug view and printer font, and finally
 * applies the view. Its order matters: LogViewSize must be read before the reload, and a failed
 * library test stops the rest.
 */
#include "core/settings/ConfigLoader.h"

#include "core/calls/MainWindowCalls.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/forwarding/RelayLine.h"
#include "core/log/DebugViewModel.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "core/text/CountSubstring.h"
#include "core/text/LanguageTexts.h"
#include "core/text/ProgramVersion.h"
#include "platform/SupportLibrary.h"
#include "platform/ValueConversion.h"

#include <QDir>

#include <algorithm>

namespace {

using namespace SettingValue;

const QString General = QStringLiteral("General");
const QString CorvaneSection = QStringLiteral("Corvane");
const QString TarvikSection = QStringLiteral("Tarvik");
// Default line template shared by ObjectLogFileFormat and AlarmLogFileFileFormat.
const QString DefaultLineTemplate =
    QStringLiteral("[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]");

constexpr qint32 SupportLibraryMissing = 1004;
constexpr qint32 VersionLine = 1005;

QString Own(const QString& key, const QString& defaultValue)
{
    // The station's own INI, General section.
    return ReadIni(General, key, defaultValue);
}

QString Shared(const QString& key, const QString& defaultValue)
{
    // The INI shared between stations, General section.
    return ReadSharedIni(General, key, defaultValue);
}

// Picture times in milliseconds: -1 (no pictures) up to one minute.
qint32 PictureTime(const QString& key)
{
    // In service mode the key is not read at all.
    if (State().RunAsService)
        return -1;
    // For example, "90000" becomes 60000 and "-5" becomes -1.
    return std::clamp(Int32(Own(key, QStringLiteral("-1"))), -1, 60000);
}

void ReadListsAndLogs(ConfigValues& config)
{
    // Not bounded here; LoadSysLogFile treats a negative value as 0.
    config.LogViewSize = Int32(Shared("LogViewSize", "1000"));
    // At least 10: "3" gives 10.
    config.MaxAlarms = std::max(Int32(Shared("MaxAlarms", "5000")), 10);
    config.WidthForNumber = Int16(Own("WidthForNumber", "4"));

    config.AlarmColorBehaviour = State().RunAsService ? 0 : Int16(Own("AlarmColorBehaviour", "0"));
    // Values outside 0..3 fall back to 0, and so does any value while NoBackColor is set.
    if (config.AlarmColorBehaviour < 0 || config.AlarmColorBehaviour > 3 || State().NoBackColor)
        config.AlarmColorBehaviour = 0;

    // Ten state colour pairs, indexes 0 to 9. ColourPairOf splits each "fore;back" text.
    for (int n = 0; n < 10; ++n) {
        const ColourPair pair = ColourPairOf(Own("ColorState_" + QString::number(n), "FFFFFF;000000"));
        config.StateForeColors[n] = pair.fore;
        config.StateBackColors[n] = pair.back;
    }

    config.CreateLogFile = Flag(Shared("CreateLogFile", "0"));
    config.CreateTypeLogFiles = Flag(Shared("CreateTypeLogFiles", "0"));
    config.CreateObjectLogFiles = Flag(Shared("CreateObjectLogFiles", "0"));
    config.ObjectLogFileDateFormat = Shared("ObjectLogFileDateFormat", "Short Date");
    config.ObjectLogFileTimeFormat = Shared("ObjectLogFileTimeFormat", "Long Time");
    config.ObjectLogFileFormat = Shared("ObjectLogFileFormat", DefaultLineTemplate);
}

void ReadEventHandling(ConfigValues& config)
{
    config.ResetAliveTestTimers = Flag(Shared("ResetAliveTestTimers", ""));
    config.ViewAliveTestStatusInTree = Flag(Shared("ViewAliveTestStatusInTree", ""));
    config.AutoReloadTranslations = Int16(Shared("AutoReloadTranslations", "0"));
    // Values 1 to 4 are raised to 5, for example 3 gives 5. Zero, negative values and values of 5
    // or more stay as read.
    if (config.AutoReloadTranslations >= 1 && config.AutoReloadTranslations <= 4)
        config.AutoReloadTranslations = 5;
    config.AutoExchangeServiceInfo = Flag(Shared("AutoExchangeServiceInfo", "0"));
    // A negative count becomes 0.
    config.AutoAckRepeatedEvents = std::max(Int32(Shared("AutoAckRepeatedEvents", "0")), 0);
    config.SendNotTranslatedToOldAlarms = Flag(Shared("SendNotTranslatedToOldAlarms", "0"));
    config.AutoCloseResetEvents = Flag(Shared("AutoCloseResetEvents", "0"));
    config.AutoAckResetEvents = Int16(Shared("AutoAckResetEvents", "0"));
    // Outside 0..4 becomes 0.
    if (config.AutoAckResetEvents < 0 || config.AutoAckResetEvents > 4)
        config.AutoAckResetEvents = 0;
    config.AutoAckResetEventsTimeout = Int16(Shared("AutoAckResetEventsTimeout", "0"));
    // Zero or negative becomes 1, so the timeout is at least 1.
    if (config.AutoAckResetEventsTimeout <= 0)
        config.AutoAckResetEventsTimeout = 1;
    config.UnAssociatedResetEventsTimeout =
        std::max<qint16>(Int16(Shared("UnAssociatedResetEventsTimeout", "0")), 0);
    config.AlarmPictureTime = PictureTime("AlarmPictureTime");
    config.SpeechPictureTime = PictureTime("SpeechPictureTime");
    config.EditApp = Own("EditApp", "").trimmed();
    config.TypeAndIDCodeEditApp = Own("TypeAndIDCodeEditApp", "").trimmed();
}

// False when the support library cannot be called: the start ends here.
bool TestSupportLibrary()
{
    // A true result from GetRunningApps(1) is taken to mean the library answers.
    if (SupportLibrary::GetRunningApps(1))
        return true;
    // A service shows no message box.
    if (!State().RunAsService)
        MainWindow().ShowMessage(GetText(SupportLibraryMissing), MsgBox::OkOnly | MsgBox::Critical);
    // Set before EndProgram so the close is marked as coming from the program. The caller returns
    // at once.
    State().ClosingByProgram = true;
    MainWindow().EndProgram();
    return false;
}

void ReadWindowsAndSound(ConfigValues& config)
{
    config.AlarmCopyDelimiter = Int32(Shared("AlarmCopyDelimiter", "9"));
    // Outside 0..255 falls back to 9.
    if (config.AlarmCopyDelimiter < 0 || config.AlarmCopyDelimiter > 255)
        config.AlarmCopyDelimiter = 9;
    // A negative value keeps every dated log file when PurgeOldDatedFiles runs.
    config.LogFileSavePeriod = Int32(Shared("LogFileSavePeriod", "30"));
    config.ShowInTaskBar = FlagIsOne(Own("ShowInTaskBar", "1"));
    config.MatchCLIDIfExisting = FlagIsOne(Own("MatchCLIDIfExisting", "0"));
    // What the platform's timer takes; 0 leaves it without ticks.
    config.SystemTimerInterval = std::clamp(Int32(Shared("SystemTimerInterval", "100")), 0, 65535);

    const bool service = State().RunAsService;
    // In service mode these three are always false.
    config.AlarmPopup = !service && FlagIsOne(Own("AlarmPopup", "1"));
    config.AutoViewComment = !service && FlagIsOne(Own("AutoViewComment", "0"));
    config.AutoViewMap = !service && FlagIsOne(Own("AutoViewMap", "0"));
    // True for any non-empty text, "0" included. This is independent of service mode and of
    // AutoViewMap itself.
    config.MapsEnabled = !Own("AutoViewMap", "").isEmpty();
    config.CommentsEnabled = !Own("AutoViewComment", "").isEmpty();

    // In service mode both sound values keep whatever Config() already held, and the folder rule
    // below still applies.
    if (!service) {
        config.AlarmSound = Int16(Own("AlarmSound", "0"));
        config.AlarmSoundFile = Own("AlarmSoundFile", "");
    }
    // A bare name lies in "Sound/"; so does the empty text, which then names the folder.
    if (!config.AlarmSoundFile.contains(u'\\') && !config.AlarmSoundFile.contains(u'/'))
        config.AlarmSoundFile = State().DataFolder + "Sound/" + config.AlarmSoundFile;

    // Runs after ReadListsAndLogs, so a blank name overrides CreateLogFile read there.
    config.AlarmLogFileName = Own("AlarmLogFileName", State().DataFolder + "Alarm.LOG").trimmed();
    if (config.AlarmLogFileName.isEmpty())
        config.CreateLogFile = false;
}

void ReadColours(ConfigValues& config)
{
    const QString back = Own("BackColor", "");
    config.ListBackColor = Colour(back);
    // Tells an empty key apart from a colour, since Colour("") still yields a value.
    config.ListBackColorGiven = !back.isEmpty();
    // Each pair holds a key and a pointer into config; the loop writes through the pointer.
    for (auto [key, value] : {std::pair{"DebugForeColor", &config.DebugForeColor},
                              std::pair{"DebugBackColor", &config.DebugBackColor}}) {
        const QString text = Own(key, "-1");
        *value = Val(text) == -1.0 ? -1 : Colour(text);
    }
}

void ReadAliveTestsAndTelegrams(ConfigValues& config)
{
    config.AliveTestBehaviour = Int16(Shared("AliveTestBehaviour", "0"));
    config.AliveTestType = Int16(Shared("AliveTestType", "0"));
    config.SIADecodeErrorType = Int16(Shared("SIADecodeErrorType", "0"));
    // Defaults to 1, unlike the other telegram settings.
    config.SIAAsciiBlockAsSeparateEvent = Int16(Shared("SIAAsciiBlockAsSeparateEvent", "1"));
    config.TestTelegramAlarmCode = Shared("TestTelegramAlarmCode", "");
    config.TestTelegramRestoreCode = Shared("TestTelegramRestoreCode", "");
    config.AlwaysShowLastAlarm = Flag(Own("AlwaysShowLastAlarm", "0"));
}

void OpenCorvaneListener(ConfigValues& config)
{
    MainWindow().SetStartupProgress(30);
    Corvane().OpenListener();
    config.CorvaneStatusList =
        ReadSharedIni(CorvaneSection, "StatusToBePassedToCorvane", "0,1,2,3,4").remove(u' ') + u',';
}

void ReadViewOptions(ConfigValues& config)
{
    config.ShowSysLog = Flag(Own("ShowSysLog", "0"));
    // A network client never shows the debug view, whatever the key says.
    config.ShowDebug = Flag(Own("ShowDebug", "0")) && !State().IsNetworkClient;
    config.ShowIdCodes = Flag(Own("ShowIdCodes", "0"));
    config.ShowTypes = Flag(Own("ShowTypes", "0"));
    config.ShowTabAutomatic = Flag(Own("ShowTabAutomatic", "0"));
    // The debug view follows the flag as corrected for clients.
    DebugView().SetActive(config.ShowDebug);
    config.FullRowSelect = Flag(Own("FullRowSelect", "1"));

    config.FontName = Own("FontName", "");
    const QString fontSize = Own("StatusBarFontSize", "");
    // An empty key gives 0.0; the two colours below give -1 when empty.
    config.StatusBarFontSize = fontSize.isEmpty() ? 0.0 : Val(fontSize);
    const QString statusFore = Own("StatusBarForeColor", "");
    config.StatusBarForeColor = statusFore.isEmpty() ? -1 : Colour(statusFore);
    const QString statusBack = Own("StatusBarBackColor", "");
    config.StatusBarBackColor = statusBack.isEmpty() ? -1 : Colour(statusBack);

    config.AllowEdit = Flag(Own("AllowEdit", "0"));
    config.Check_Debug_HexCode = Flag(Own("Check_Debug_HexCode", "0"));
    config.Check_Debug_ShowLastRow = Flag(Own("Check_Debug_ShowLastRow", "0"));
    DebugView().SetHexCode(config.Check_Debug_HexCode);
    DebugView().SetShowLastRow(config.Check_Debug_ShowLastRow);
    config.ViewTypeCodeInfo = Flag(Own("ViewTypeCodeInfo", "0"));
    config.ViewStatusAsNumber = Flag(Own("ViewStatusAsNumber", "0"));
}

void ReadRelayPrintersAndFormats(ConfigValues& config)
{
    const bool client = State().IsNetworkClient;
    // PrioRangeOf splits the text into a minimum and a maximum; the default "-1" is used when the
    // key is missing.
    const PrioRange sound = PrioRangeOf(Own("SoundPrio", "-1"));
    config.SoundPrioMin = sound.minimum;
    config.SoundPrioMax = sound.maximum;
    const PrioRange relay = PrioRangeOf(Shared("RelayPrio", "-1"));
    config.RelayPrioMin = relay.minimum;
    config.RelayPrioMax = relay.maximum;

    config.RelayBehaviour = Int16(Shared("RelayBehaviour", "1"));
    // Only 0 and 1 are kept; any other value becomes 0. A missing key gives 1.
    if (config.RelayBehaviour != 0 && config.RelayBehaviour != 1)
        config.RelayBehaviour = 0;
    config.RelayDelay = Int32(Shared("RelayDelay", "10"));
    // A client always gets -1.
    config.RelayPort = client ? qint16(-1) : Int16(Shared("RelayPort", "-1"));
    // Called only once behaviour, delay and port are stored.
    Relay().Open();

    config.PrinterPort = Int16(Shared("PrinterPort", "-1"));
    if (client) {
        // A client never prints on a line printer nor reaches the Tarvik system.
        config.PrinterPort = -1;
        config.TarvikReconnectInterval = 0;
        config.TarvikKeepAliveInterval = 0;
        config.TarvikFormat.clear();
        config.TarvikServerAddress.clear();
    } else {
        // The INI holds seconds and this stores milliseconds: "2.5" gives 2500.
        config.TarvikReconnectInterval = CLng(Val(ReadSharedIni(TarvikSection, "ReconnectInterval", "0")) * 1000.0);
        config.TarvikKeepAliveInterval = CLng(Val(ReadSharedIni(TarvikSection, "KeepAliveInterval", "0")) * 1000.0);
        config.TarvikFormat = ReadSharedIni(TarvikSection, "TarvikFormat", "1|[Date]|[Time]|[IdCode]||||[TrIDCode]|[ExtraText]");
        config.TarvikServerAddress = ReadSharedIni(TarvikSection, "ServerAddress", "127.0.0.1:12000").trimmed();
        // With no server address, reconnecting is turned off.
        if (config.TarvikServerAddress.isEmpty())
            config.TarvikReconnectInterval = 0;
    }

    config.ContinousPrinterFormat = Shared("ContinousPrinterFormat", "");
    // Any non-zero number counts as true.
    config.PrinterISO2DOS = Int16(Shared("PrinterISO2DOS", "0")) != 0;
    config.DumpPrinterFormat = Own("DumpPrinterFormat", "");
    config.PrinterDateFormat = Own("PrinterDateFormat", "Short Date");
    config.PrinterTimeFormat = Own("PrinterTimeFormat", "Long Time");
    config.PrintLastDayUnackedAutomatically = Flag(Own("PrintLastDayUnackedAutomatically", "0"));
    config.PrintLastDayAckedAutomatically = Flag(Own("PrintLastDayAckedAutomatically", "0"));
    config.AlarmDateFormat = Own("AlarmDateFormat", "Short Date");
    config.AlarmTimeFormat = Own("AlarmTimeFormat", "Long Time");
    config.UnackedStatusBarFormat = Own("UnackedStatusBarFormat", "");
    config.AckedStatusBarFormat = Own("AckedStatusBarFormat", "");
}

void ReadAlarmLogAndForwarding(ConfigValues& config)
{
    const bool client = State().IsNetworkClient;
    config.AlarmFileFormat = Shared(
        "AlarmFileFormat", "[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode];[TrTypeCode];[AlarmCodeToStore];[Originator]");
    config.AlarmLogFileDateFormat = Shared("AlarmLogFileDateFormat", "Short Date");
    config.AlarmLogFileTimeFormat = Shared("AlarmLogFileTimeFormat", "Long Time");
    config.AlarmLogFileFileFormat = Shared("AlarmLogFileFileFormat", DefaultLineTemplate);
    // Clients get 0, and a negative value becomes 0; the same applies to the two Corvane periods.
    config.AlarmLogFileCyclicWritePeriod = client ? 0 : std::max(Int32(Shared("AlarmLogFileCyclicWritePeriod", "0")), 0);
    config.AlarmLogFileCyclicWriteString = Shared("AlarmLogFileCyclicWriteString", "");

    config.CorvaneCyclicLineFeedPeriod = client ? 0 : std::max(Int32(Shared("CorvaneCyclicLineFeedPeriod", "0")), 0);
    config.CorvaneCyclicWritePeriod = client ? 0 : std::max(Int32(Shared("CorvaneCyclicWritePeriod", "0")), 0);
    config.CorvaneCyclicWriteString = Shared("CorvaneCyclicWriteString", "");
    config.MSMQFormatName = Shared("MSMQFormatName", "").trimmed();
    config.MSMQLabel = Shared("MSMQLabel", "").trimmed();
    config.MSMQBody = Shared("MSMQBody", "").trimmed();

    // Bounded to 0..128.
    config.SmallCommentSize = std::clamp<qint16>(Int16(Shared("SmallCommentSize", "0")), 0, 128);

    config.ViewAlarmToolTip = Flag(Own("ViewAlarmToolTip", "0"));
    config.ViewAlarmStatusBar = Flag(Own("ViewAlarmStatusBar", "0"));
    config.ManualTransmissionFormat =
        Shared("ManualTransmissionFormat", "[AlarmCodeToStore] [ProtocolType] [TrPrio] [TrTypeCode] [TrIDCode]");
    config.ManualTransmission = Flag(Shared("ManualTransmission", "0"));
    config.CorvaneFormat = ReadSharedIni(
        CorvaneSection, "Format", "1|[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]");
    config.CorvaneDelayAndWaitForAck = Int32(ReadSharedIni(CorvaneSection, "DelayAndWaitForAck", "0"));
    config.CorvaneRetryFailedTransmissions = Flag(ReadSharedIni(CorvaneSection, "RetryFailedTransmissions", "0"));
    // Nothing sends to Corvane before the timers run, so the bound can be set at once.
    if (config.CorvaneDelayAndWaitForAck != 0 && config.CorvaneDelayAndWaitForAck < 5)
        config.CorvaneDelayAndWaitForAck = 5;
    // With no wait for an acknowledgement, failed transmissions are not retried.
    if (config.CorvaneDelayAndWaitForAck == 0)
        config.CorvaneRetryFailedTransmissions = false;

    // Kept as raw text.
    config.ServiceIntervals = Shared("ServiceIntervals", "30,60");
}

// Each key defaults to the printer's current setting, so a missing key changes nothing.
void ReadPrinterFont()
{
    // Each key defaults to the printer's current setting, so a missing key leaves that setting
    // unchanged.
    PagePrinter& printer = PagePrinter::Shared();
    const QFont current = printer.Font();
    printer.SetFontName(Own("Printer.FontName", current.family()));
    // Current flags are written as "True"/"False" so the key's default can pass through
    // BooleanText. An unreadable value leaves the flag unchanged.
    const auto boolText = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    if (const std::optional<bool> bold = BooleanText(Own("Printer.FontBold", boolText(current.bold()))))
        printer.SetFontBold(*bold);
    if (const std::optional<bool> italic = BooleanText(Own("Printer.FontItalic", boolText(current.italic()))))
        printer.SetFontItalic(*italic);
    // The current point size, as text, is the default; Val reads it back.
    printer.SetFontSize(Val(Own("Printer.FontSize", QString::number(current.pointSizeF()))));
}

}  // namespace

void ReadConfigValues()
{
    ConfigValues& config = Config();
    config.ToolBar = Flag(Own("ToolBar", "0"));
    // Must come before LoadSysLogFile, which trims to LogViewSize.
    ReadListsAndLogs(config);
    ReadEventHandling(config);

    // Only as many rows as LogViewSize allows are kept.
    LoadSysLogFile();
    // Progress 20 marks the reload as done; OpenCorvaneListener later sets 30.
    MainWindow().SetStartupProgress(20);
    // On failure none of the remaining values are read and the view is not applied.
    if (!TestSupportLibrary())
        return;

    ReadWindowsAndSound(config);
    ReadColours(config);
    ReadAliveTestsAndTelegrams(config);
    // Written after the reload, so the version line follows the reloaded rows in the list.
    WriteSysLog(GetText(VersionLine) + QStringLiteral(" (version ") + QString::fromUtf16(ProgramVersion) + u')', 2);
    OpenCorvaneListener(config);
    ReadViewOptions(config);
    ReadRelayPrintersAndFormats(config);
    ReadAlarmLogAndForwarding(config);
    ReadPrinterFont();
    config.DebugViewSize = Int16(Shared("DebugViewSize", "200"));
    // Runs last, once every value above is in Config().
    MainWindow().ApplyConfigView();
}

void ReadStoreEventsAsSingleFiles()
{
    Config().StoreEventsAsSingleFiles = Flag(Own("StoreEventsAsSingleFiles", "0"));
    if (Config().StoreEventsAsSingleFiles)
        QDir(State().DataFolder).mkpath(QStringLiteral("Data/Events"));
}

void ReadMinColumnWidth(float widthOfEightTwips)
{
    // The INI value counts units of widthOfEightTwips: "2" with 120 gives 240.
    Config().MinColumnWidth = float(Val(Own("MinColumnWidth", "0")) * widthOfEightTwips);
}

void ReadPrintMargins()
{
    Config().LeftMargin = Int16(Own("LeftMargin", "15"));
    Config().TopMargin = Int16(Own("TopMargin", "0"));
}

float StatusBarHeight(const QString& format, float lineHeightTwips, float twipsPerPixelY)
{
    // Each "[10]" in the format adds a line, plus 8 pixels in twips. For example, two "[10]" with
    // 240-twip lines at 15 twips per pixel give 3 × 240 + 8 × 15 = 840.
    return float(CountSubstring(format, QStringLiteral("[10]")) + 1) * lineHeightTwips + 8.0f * twipsPerPixelY;
}
