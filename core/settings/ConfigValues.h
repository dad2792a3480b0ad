/*
 * Declares the station's configuration as one struct of fields that each start at the value a
 * missing key gives. A fresh ConfigValues therefore equals reading an empty settings file.
 * Start-up overwrites fields from the settings files, and the rest of the station reads them
 * through Config(). ResetConfig assigns a default-built struct over the shared one, so references
 * taken earlier from Config() stay valid across a reset.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The configuration values read from the settings files at start-up; the logic reads them
// from here. Defaults are those of a missing key.
struct ConfigValues {
    // The bracketed names, upper-cased, are AlarmFieldKeys keys such as DATE and TRIDCODE. This
    // default separates them with ";", while CorvaneFormat and ObjectLogFileFormat use "|".
    QString AlarmFileFormat =
        "[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode];[TrTypeCode];[AlarmCodeToStore];[Originator]";
    QString AlarmDateFormat = "Short Date";
    QString AlarmTimeFormat = "Long Time";
    QString AlarmLogFileFileFormat;
    QString AlarmLogFileDateFormat = "Short Date";
    QString AlarmLogFileTimeFormat = "Long Time";
    qint32 AlarmLogFileCyclicWritePeriod = 0;
    QString AlarmLogFileCyclicWriteString;
    QString AlarmLogFileName;  // start-up sets DataFolder + "Alarm.LOG" when unset
    qint32 AlarmPictureTime = -1;
    qint32 SpeechPictureTime = -1;
    bool AlarmPopup = true;
    bool AutoViewComment = false;
    bool AutoViewMap = false;
    qint16 AlarmSound = 0;
    qint16 AliveTestBehaviour = 0;
    qint16 AliveTestType = 0;
    qint32 AutoAckRepeatedEvents = 0;
    qint16 AutoAckResetEvents = 0;
    qint16 AutoAckResetEventsTimeout = 1;  // minutes
    bool AutoCloseResetEvents = false;
    qint32 AutoReloadTranslations = 0;
    QString ContinousPrinterFormat;
    QString PrinterDateFormat = "Short Date";
    QString PrinterTimeFormat = "Long Time";
    bool PrinterISO2DOS = false;
    qint32 CorvaneDelayAndWaitForAck = 0;
    QString CorvaneFormat = "1|[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]";
    bool CorvaneRetryFailedTransmissions = false;
    // A comma list of statuses, with a comma after the last one as well.
    QString CorvaneStatusList = "0,1,2,3,4,";
    qint32 CorvaneCyclicWritePeriod = 0;
    QString CorvaneCyclicWriteString;
    qint32 CorvaneCyclicLineFeedPeriod = 0;
    bool CreateLogFile = false;
    bool CreateTypeLogFiles = false;
    bool CreateObjectLogFiles = false;
    qint16 DebugViewSize = 200;
    QString EditApp;
    qint32 ListBackColor = 0;
    qint32 LogFileSavePeriod = 30;
    qint32 LogViewSize = 1000;
    bool MatchCLIDIfExisting = false;
    qint32 MaxAlarms = 5000;
    qint32 NetworkKeepAliveInterval = 5000;  // ms
    QString MSMQFormatName;
    QString MSMQLabel;
    QString MSMQBody;
    QString ObjectLogFileFormat = "[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]";
    QString ObjectLogFileDateFormat = "Short Date";
    QString ObjectLogFileTimeFormat = "Long Time";
    QString ManualTransmissionFormat = "[AlarmCodeToStore] [ProtocolType] [TrPrio] [TrTypeCode] [TrIDCode]";
    QString DumpPrinterFormat;
    QString UnackedStatusBarFormat;
    QString AckedStatusBarFormat;
    qint16 RelayPort = -1;
    qint16 PrinterPort = -1;
    bool ResetAliveTestTimers = false;
    bool SendNotTranslatedToOldAlarms = false;
    // A comma list of minutes. ServiceIntervalCaptions makes one caption per entry, so "30,60"
    // gives captions for 30 minutes and for 1 hour (60 minutes is 0 days, 1 hour, 0 minutes).
    QString ServiceIntervals = "30,60";
    qint16 SIAAsciiBlockAsSeparateEvent = 1;
    qint16 SIADecodeErrorType = 0;
    qint16 SmallCommentSize = 0;
    // The pair -1 to -1 is the range PrioRangeOf returns for a text that starts with "-", the
    // range taken as every priority. The relay pair below has the same default.
    qint16 SoundPrioMin = -1;
    qint16 SoundPrioMax = -1;
    qint16 RelayPrioMin = -1;
    qint16 RelayPrioMax = -1;
    bool StoreEventsAsSingleFiles = false;
    qint32 SystemTimerInterval = 100;
    QString TarvikFormat = "1|[Date]|[Time]|[IdCode]||||[TrIDCode]|[ExtraText]";
    qint32 TarvikKeepAliveInterval = 0;
    qint32 TarvikReconnectInterval = 0;
    QString TarvikServerAddress = "127.0.0.1:12000";
    QString TestTelegramAlarmCode;
    QString TestTelegramRestoreCode;
    QString TypeAndIDCodeEditApp;
    qint16 UnAssociatedResetEventsTimeout = 0;
    bool ViewTypeCodeInfo = false;
    qint16 WidthForNumber = 4;

    qint32 AlarmCopyDelimiter = 9;
    bool AutoExchangeServiceInfo = false;
    bool ViewAliveTestStatusInTree = false;
    bool MapsEnabled = false;
    bool CommentsEnabled = false;
    QString AlarmSoundFile;
    qint16 RelayBehaviour = 1;
    qint32 RelayDelay = 10;
    bool ManualTransmission = false;
    bool PrintLastDayUnackedAutomatically = false;
    bool PrintLastDayAckedAutomatically = false;
    qint16 LeftMargin = 15;
    qint16 TopMargin = 0;

    // The view: the main window applies these to its controls.
    bool ToolBar = false;
    qint16 AlarmColorBehaviour = 0;
    // -1: the list's own colour.
    std::array<qint32, 10> StateForeColors{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<qint32, 10> StateBackColors{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The lists and the tree take ListBackColor only when "BackColor" is not empty.
    bool ListBackColorGiven = false;
    // -1: the control keeps its own colour.
    qint32 DebugForeColor = -1;
    qint32 DebugBackColor = -1;
    qint32 StatusBarForeColor = -1;
    qint32 StatusBarBackColor = -1;
    QString FontName;              // empty: unchanged
    double StatusBarFontSize = 0;  // 0: unchanged
    bool ShowSysLog = false;
    bool ShowDebug = false;
    bool ShowIdCodes = false;
    bool ShowTypes = false;
    bool ShowTabAutomatic = false;
    bool AlwaysShowLastAlarm = false;
    bool ShowInTaskBar = true;
    bool AllowEdit = false;
    bool FullRowSelect = true;
    bool Check_Debug_HexCode = false;
    bool Check_Debug_ShowLastRow = false;
    bool ViewStatusAsNumber = false;
    bool ViewAlarmToolTip = false;
    bool ViewAlarmStatusBar = false;
    // Twips; the main window measures them with its fonts.
    float UnackedStatusBarHeight = 0;
    float AckedStatusBarHeight = 0;
    float MinColumnWidth = 0;
};

// Returns the single shared instance. It is a function-local static, so the reference stays valid
// for the whole process.
ConfigValues& Config();

// Back to the defaults, for tests.
void ResetConfig();
