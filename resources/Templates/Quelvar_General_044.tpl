[Template/Quelvar]
Description=Settings editor template

[AckedStatusBarFormat]
Path=Lists and display/Status bar
Level=1
Category=2
Select=TEXT=AlarmFields
Default=
Description=Text of the status bar for the selected acknowledged alarm; [10] starts a new line. Empty: no text.

[AlarmColorBehaviour]
Path=Colours
Level=1
Category=3
Select=COMBO=0,1,2,3
Default=0
Description=How alarm rows are coloured.
Combo_0=No colours
Combo_1=Mode 1
Combo_2=Mode 2
Combo_3=Mode 3

[AlarmCopyDelimiter]
Path=Lists and display
Level=2
Category=2
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=9
Description=Character code that separates the fields when alarms are copied (0 to 255; 9 is a tab).

[AlarmDateFormat]
Path=Lists and display/Formats
Level=1
Category=2
Select=TEXT=DateFormats
Default=Short Date
Description=Date format of the alarm lists.

[AlarmFileFormat]
Path=Logs and alarm files/Alarm files
Level=1
Category=6
Select=TEXT=AlarmFields
Default=[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode];[TrTypeCode];[AlarmCodeToStore];[Originator]
Description=Line written to the alarm files for each event.

[AlarmLogFileCyclicWritePeriod]
Path=Logs and alarm files/Alarm log
Level=2
Category=6
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Minutes between the cyclic lines of the alarm log; 0: none.

[AlarmLogFileCyclicWriteString]
Path=Logs and alarm files/Alarm log
Level=2
Category=6
Select=TEXT
Default=
Description=Text of the cyclic line of the alarm log.

[AlarmLogFileDateFormat]
Path=Logs and alarm files/Alarm log
Level=1
Category=6
Select=TEXT=DateFormats
Default=Short Date
Description=Date format of the alarm log.

[AlarmLogFileFileFormat]
Path=Logs and alarm files/Alarm log
Level=1
Category=6
Select=TEXT=AlarmFields
Default=[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]
Description=Line written to the alarm log for each event.

[AlarmLogFileName]
Path=Logs and alarm files/Alarm log
Level=1
Category=6
Select=BROWSE=Alarm log
Default=
Description=File of the alarm log. Absent: Alarm.LOG in the data folder; empty: no alarm log.

[AlarmLogFileTimeFormat]
Path=Logs and alarm files/Alarm log
Level=1
Category=6
Select=TEXT=TimeFormats
Default=Long Time
Description=Time format of the alarm log.

[AlarmPictureTime]
Path=Sound and pictures/Pictures
Level=1
Category=4
Select=TEXT
Default=-1
Description=Milliseconds between the alarm pictures (up to 60000); -1: no picture window for alarms.

[AlarmPopup]
Path=Alarm handling/New alarms
Level=0
Category=1
Select=COMBO=0,1
Default=1
Description=Bring the main window to the front at a new alarm.
Combo_0=Off
Combo_1=On

[AlarmSound]
Path=Sound and pictures/Alarm sound
Level=0
Category=4
Select=COMBO=0,1,2,3
Default=0
Description=Sound at a new alarm.
Combo_0=No sound
Combo_1=Beep
Combo_2=Sound file once
Combo_3=Sound file repeated

[AlarmSoundFile]
Path=Sound and pictures/Alarm sound
Level=0
Category=4
Select=BROWSE=Alarm sound
Default=
Description=Sound file (WAV); a name without folder lies in "Sound" of the data folder.

[AlarmTimeFormat]
Path=Lists and display/Formats
Level=1
Category=2
Select=TEXT=TimeFormats
Default=Long Time
Description=Time format of the alarm lists.

[AliveTestBehaviour]
Path=Alarm handling/Alive tests
Level=2
Category=13
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=How alive tests that ran out are reported.

[AliveTestType]
Path=Alarm handling/Alive tests
Level=1
Category=13
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Type code given to the event of an alive test that ran out.

[AllowEdit]
Path=Lists and display
Level=2
Category=2
Select=COMBO=0,1
Default=0
Description=Allow editing in the lists.
Combo_0=Off
Combo_1=On

[AlwaysShowLastAlarm]
Path=Lists and display
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Always scroll to the newest alarm.
Combo_0=Off
Combo_1=On

[AutoAckRepeatedEvents]
Path=Alarm handling/Automatic acknowledgement
Level=1
Category=1
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Acknowledge repeated events automatically (not 0: on).

[AutoAckResetEvents]
Path=Alarm handling/Automatic acknowledgement
Level=1
Category=1
Select=COMBO=0,1,2,3,4
Default=0
Description=Acknowledge reset events automatically.
Combo_0=Off
Combo_1=Mode 1
Combo_2=Mode 2
Combo_3=Mode 3
Combo_4=Mode 4

[AutoAckResetEventsTimeout]
Path=Alarm handling/Automatic acknowledgement
Level=2
Category=1
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Seconds before a reset event is acknowledged automatically (at least 1).

[AutoCloseResetEvents]
Path=Alarm handling/Automatic acknowledgement
Level=1
Category=1
Select=COMBO=0,1
Default=0
Description=Close the alarm that a reset event resets.
Combo_0=Off
Combo_1=On

[AutoExchangeServiceInfo]
Path=Alarm handling/Translations
Level=2
Category=1
Select=COMBO=0,1
Default=0
Description=Exchange service information automatically.
Combo_0=Off
Combo_1=On

[AutoReloadTranslations]
Path=Alarm handling/Translations
Level=2
Category=1
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Minutes between automatic reloads of the translations (0: never; 1 to 4 count as 5).

[AutoViewComment]
Path=Alarm handling/New alarms
Level=0
Category=1
Select=COMBO=0,1
Default=
Description=Open the comment window at a new alarm. Empty: no comment windows at all.
Combo_0=Off
Combo_1=On

[AutoViewMap]
Path=Alarm handling/New alarms
Level=0
Category=1
Select=COMBO=0,1
Default=
Description=Open the map window at a new alarm. Empty: no maps at all.
Combo_0=Off
Combo_1=On

[BackColor]
Path=Colours
Level=0
Category=3
Select=COLOR1
Default=
Description=Background colour of the lists and the translation tree. Empty: the standard colour.

[Check_Debug_HexCode]
Path=Lists and display/Debug view
Level=2
Category=2
Select=COMBO=0,1
Default=0
Description=Show received bytes as hexadecimal codes.
Combo_0=Off
Combo_1=On

[Check_Debug_ShowLastRow]
Path=Lists and display/Debug view
Level=2
Category=2
Select=COMBO=0,1
Default=0
Description=Keep the last row of the debug view visible.
Combo_0=Off
Combo_1=On

[ColorState_0]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 0: rows of priority 0 when colouring by priority, of status icon 1 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_1]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 1: rows of priority 1 when colouring by priority, of status icon 2 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_2]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 2: rows of priority 2 when colouring by priority, of status icon 3 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_3]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 3: rows of priority 3 when colouring by priority, of status icon 4 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_4]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 4: rows of priority 4 when colouring by priority, of status icon 5 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_5]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 5: rows of priority 5 when colouring by priority, of status icon 6 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_6]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 6: rows of priority 6 when colouring by priority, of status icon 7 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_7]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 7: rows of priority 7 when colouring by priority, of status icon 8 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_8]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 8: rows of priority 8 when colouring by priority, of status icon 9 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ColorState_9]
Path=Colours/Status colours
Level=1
Category=3
Select=COLOR2
Default=FFFFFF;000000
Description=Text and background colour of colour state 9: rows of priority 9 when colouring by priority, of status icon 10 when colouring by status. Without the key: white text on black; a pair without its second half has a black background.

[ContinousPrinterFormat]
Path=Printing/Line printer
Level=1
Category=5
Select=TEXT=AlarmFields
Default=
Description=Line printed on the line printer for each event. Empty: nothing printed.

[CorvaneCyclicLineFeedPeriod]
Path=Corvane
Level=2
Category=7
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Minutes between the cyclic line feeds sent to Corvane; 0: none.

[CorvaneCyclicWritePeriod]
Path=Corvane
Level=2
Category=7
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Minutes between the cyclic lines sent to Corvane; 0: none.

[CorvaneCyclicWriteString]
Path=Corvane
Level=2
Category=7
Select=TEXT
Default=
Description=Text of the cyclic line sent to Corvane.

[CreateLogFile]
Path=Logs and alarm files/Alarm log
Level=1
Category=6
Select=COMBO=0,1
Default=0
Description=Write the alarm log.
Combo_0=Off
Combo_1=On

[CreateObjectLogFiles]
Path=Logs and alarm files/Object logs
Level=1
Category=6
Select=COMBO=0,1
Default=0
Description=Write one log file per object.
Combo_0=Off
Combo_1=On

[CreateTypeLogFiles]
Path=Logs and alarm files/Type logs
Level=1
Category=6
Select=COMBO=0,1
Default=0
Description=Write one log file per type code.
Combo_0=Off
Combo_1=On

[DebugBackColor]
Path=Colours
Level=2
Category=3
Select=TEXT
Default=-1
Description=Background colour of the debug view; -1: standard.

[DebugForeColor]
Path=Colours
Level=2
Category=3
Select=TEXT
Default=-1
Description=Text colour of the debug view; -1: standard.

[DebugViewSize]
Path=Lists and display/Debug view
Level=2
Category=2
Select=TEXT
Type=NUMBER=-32768,32767
Default=200
Description=Rows kept in the debug view.

[DumpPrinterFormat]
Path=Printing/Printed lists
Level=1
Category=5
Select=TEXT=AlarmFields
Default=
Description=One line of a printed alarm list, for each row; the heading line shows the column names in the same places. A width after two colons, as in [TrIDCode::20], keeps the columns in line with a fixed-pitch printer font. Empty: the printed rows are empty.

[EditApp]
Path=Alarm handling/Programs
Level=2
Category=1
Select=BROWSE=Editor
Default=
Description=Program that edits comment and information files. Empty: the built-in editor.

[FontName]
Path=Lists and display
Level=1
Category=2
Select=TEXT
Default=
Description=Font of the lists. Empty: the standard font.

[FullRowSelect]
Path=Lists and display
Level=1
Category=2
Select=COMBO=0,1
Default=1
Description=Select whole rows in the lists.
Combo_0=Off
Combo_1=On

[LeftMargin]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT
Type=NUMBER=-32768,32767
Default=15
Description=Left margin of printed pages, in blanks.

[LogFileSavePeriod]
Path=Logs and alarm files
Level=1
Category=6
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=30
Description=Days that log files are kept.

[LogViewSize]
Path=Lists and display/System log
Level=1
Category=2
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=1000
Description=Rows kept in the system log list.

[ManualTransmission]
Path=Corvane
Level=1
Category=7
Select=COMBO=0,1
Default=0
Description=Comment windows offer sending the alarm to a Corvane receiver.
Combo_0=Off
Combo_1=On

[ManualTransmissionFormat]
Path=Corvane
Level=1
Category=7
Select=TEXT=AlarmFields
Default=[AlarmCodeToStore] [ProtocolType] [TrPrio] [TrTypeCode] [TrIDCode]
Description=Text sent to a Corvane receiver from a comment window.

[MatchCLIDIfExisting]
Path=Alarm handling/Alive tests
Level=2
Category=13
Select=COMBO=0,1
Default=0
Description=Match the caller identity only where the ID code has one.
Combo_0=Off
Combo_1=On

[MaxAlarms]
Path=Lists and display
Level=1
Category=2
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5000
Description=Alarms kept in the lists (at least 10).

[MinColumnWidth]
Path=Lists and display
Level=2
Category=2
Select=TEXT
Default=0
Description=Smallest width of a list column, in units of eight twips.

[MSMQBody]
Path=Message queue
Level=2
Category=8
Select=TEXT=AlarmFields
Default=
Description=Body of the message sent to the message queue.

[MSMQFormatName]
Path=Message queue
Level=2
Category=8
Select=TEXT
Default=
Description=Format name of the message queue. Empty: no messages.

[MSMQLabel]
Path=Message queue
Level=2
Category=8
Select=TEXT=AlarmFields
Default=
Description=Label of the message sent to the message queue.

[ObjectLogFileDateFormat]
Path=Logs and alarm files/Object logs
Level=1
Category=6
Select=TEXT=DateFormats
Default=Short Date
Description=Date format of the object logs.

[ObjectLogFileFormat]
Path=Logs and alarm files/Object logs
Level=1
Category=6
Select=TEXT=AlarmFields
Default=[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]
Description=Line written to the object and type logs.

[ObjectLogFileTimeFormat]
Path=Logs and alarm files/Object logs
Level=1
Category=6
Select=TEXT=TimeFormats
Default=Long Time
Description=Time format of the object logs.

[Printer.FontBold]
Path=Printing/Page printer
Level=1
Category=5
Select=COMBO=True,False
Default=
Description=Bold print. Absent: the printer's setting.
Combo_True=Bold
Combo_False=Regular

[Printer.FontItalic]
Path=Printing/Page printer
Level=1
Category=5
Select=COMBO=True,False
Default=
Description=Italic print. Absent: the printer's setting.
Combo_True=Italic
Combo_False=Regular

[Printer.FontName]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT
Default=
Description=Font of printed pages. Absent: the printer's font.

[Printer.FontSize]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT
Default=
Description=Font size of printed pages, in points. Absent: the printer's size.

[PrinterDateFormat]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT=DateFormats
Default=Short Date
Description=Date format of printed pages.

[PrinterISO2DOS]
Path=Printing/Line printer
Level=2
Category=5
Select=COMBO=0,1
Default=0
Description=Convert the text for a DOS line printer.
Combo_0=Off
Combo_1=On

[PrinterPort]
Path=Printing/Line printer
Level=1
Category=5
Select=TEXT
Type=NUMBER=-32768,32767
Default=-1
Description=Serial port number of the line printer; -1: none.

[PrinterTimeFormat]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT=TimeFormats
Default=Long Time
Description=Time format of printed pages.

[PrintLastDayAckedAutomatically]
Path=Printing/Automatic printing
Level=1
Category=5
Select=COMBO=0,1
Default=0
Description=Print the acknowledged alarms of the last day automatically.
Combo_0=Off
Combo_1=On

[PrintLastDayUnackedAutomatically]
Path=Printing/Automatic printing
Level=1
Category=5
Select=COMBO=0,1
Default=0
Description=Print the unacknowledged alarms of the last day automatically.
Combo_0=Off
Combo_1=On

[RelayBehaviour]
Path=Sound and pictures/Relay
Level=1
Category=4
Select=COMBO=0,1
Default=1
Description=How the relay output is driven.
Combo_0=Mode 0
Combo_1=Mode 1

[RelayDelay]
Path=Sound and pictures/Relay
Level=1
Category=4
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=10
Description=Relay delay in seconds.

[RelayPort]
Path=Sound and pictures/Relay
Level=1
Category=4
Select=TEXT
Type=NUMBER=-32768,32767
Default=-1
Description=Serial port number of the relay output; -1: none.

[RelayPrio]
Path=Sound and pictures/Relay
Level=1
Category=4
Select=TEXT
Default=-1
Description=Priorities that switch the relay, as "a-b"; -1: every priority.

[ResetAliveTestTimers]
Path=Alarm handling/Alive tests
Level=1
Category=13
Select=COMBO=0,1
Default=
Description=Restart the alive test of an ID code at each of its events.
Combo_0=Off
Combo_1=On

[SendNotTranslatedToOldAlarms]
Path=Alarm handling
Level=1
Category=1
Select=COMBO=0,1
Default=0
Description=Put events that could not be translated in the acknowledged list.
Combo_0=Off
Combo_1=On

[ServiceIntervals]
Path=Alarm handling/Service modes
Level=1
Category=1
Select=TEXT
Default=30,60
Description=Service periods offered in the ID code menu, in minutes separated by ",".

[ShowDebug]
Path=Lists and display/Tabs
Level=1
Category=2
Select=COMBO=0,1
Default=0
Description=Show the debug view.
Combo_0=Off
Combo_1=On

[ShowIdCodes]
Path=Lists and display/Tabs
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Show the ID code list.
Combo_0=Off
Combo_1=On

[ShowInTaskBar]
Path=Lists and display
Level=1
Category=2
Select=COMBO=0,1
Default=1
Description=Show the station in the task bar.
Combo_0=Off
Combo_1=On

[ShowSysLog]
Path=Lists and display/Tabs
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Show the system log.
Combo_0=Off
Combo_1=On

[ShowTabAutomatic]
Path=Lists and display/Tabs
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Change tabs automatically.
Combo_0=Off
Combo_1=On

[ShowTypes]
Path=Lists and display/Tabs
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Show the type code list.
Combo_0=Off
Combo_1=On

[SIAAsciiBlockAsSeparateEvent]
Path=Alarm handling/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=1
Description=A SIA text block becomes an event of its own.
Combo_0=Off
Combo_1=On

[SIADecodeErrorType]
Path=Alarm handling/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Type code of events whose SIA code could not be decoded.

[SmallCommentSize]
Path=Alarm handling
Level=1
Category=1
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Length of the small comment of an event (0 to 128); 0 hides it.

[SoundPrio]
Path=Sound and pictures/Alarm sound
Level=1
Category=4
Select=TEXT
Default=-1
Description=Priorities that sound, as "a-b"; -1: every priority.

[SpeechPictureTime]
Path=Sound and pictures/Pictures
Level=1
Category=4
Select=TEXT
Default=-1
Description=Milliseconds between the pictures of alarms followed by speech (up to 60000); -1: no picture window.

[StatusBarBackColor]
Path=Colours
Level=1
Category=3
Select=COLOR1
Default=
Description=Background colour of the status bar. Empty: standard.

[StatusBarFontSize]
Path=Lists and display/Status bar
Level=1
Category=2
Select=TEXT
Default=
Description=Font size of the status bar. Empty: standard.

[StatusBarForeColor]
Path=Colours
Level=1
Category=3
Select=COLOR1
Default=
Description=Text colour of the status bar. Empty: standard.

[StoreEventsAsSingleFiles]
Path=Alarm handling
Level=2
Category=1
Select=COMBO=0,1
Default=0
Description=Store each event in a file of its own instead of one events file.
Combo_0=Off
Combo_1=On

[SystemTimerInterval]
Path=Alarm handling
Level=2
Category=1
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=100
Description=Milliseconds between the rounds of the system timer (sound, relay, reloads).

[TestTelegramAlarmCode]
Path=Alarm handling/Alive tests
Level=2
Category=13
Select=TEXT
Default=
Description=Alarm code of test telegrams.

[TestTelegramRestoreCode]
Path=Alarm handling/Alive tests
Level=2
Category=13
Select=TEXT
Default=
Description=Restore code of test telegrams.

[ToolBar]
Path=Lists and display
Level=0
Category=2
Select=COMBO=0,1
Default=0
Description=Show the toolbar.
Combo_0=Off
Combo_1=On

[TopMargin]
Path=Printing/Page printer
Level=1
Category=5
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Top margin of printed pages, in empty lines.

[TypeAndIDCodeEditApp]
Path=Alarm handling/Programs
Level=2
Category=1
Select=BROWSE=Editor
Default=
Description=Program that edits the translation files. Empty: the built-in editor.

[UnackedStatusBarFormat]
Path=Lists and display/Status bar
Level=1
Category=2
Select=TEXT=AlarmFields
Default=
Description=Text of the status bar for the selected unacknowledged alarm; [10] starts a new line. Empty: no text.

[UnAssociatedResetEventsTimeout]
Path=Alarm handling
Level=2
Category=1
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Seconds a reset event waits for its alarm; 0: no waiting.

[ViewAlarmStatusBar]
Path=Lists and display/Status bar
Level=1
Category=2
Select=COMBO=0,1
Default=0
Description=Show the status bar for the selected alarm.
Combo_0=Off
Combo_1=On

[ViewAlarmToolTip]
Path=Lists and display
Level=1
Category=2
Select=COMBO=0,1
Default=0
Description=Show a tool tip for the alarm under the mouse.
Combo_0=Off
Combo_1=On

[ViewAliveTestStatusInTree]
Path=Alarm handling/Alive tests
Level=1
Category=13
Select=COMBO=0,1
Default=
Description=Show the alive-test state in the translation tree.
Combo_0=Off
Combo_1=On

[ViewStatusAsNumber]
Path=Lists and display
Level=2
Category=2
Select=COMBO=0,1
Default=0
Description=Show the status of events as a number.
Combo_0=Off
Combo_1=On

[ViewTypeCodeInfo]
Path=Alarm handling
Level=1
Category=1
Select=COMBO=0,1
Default=0
Description=Comment windows show the information text of the type code.
Combo_0=Off
Combo_1=On

[WidthForNumber]
Path=Lists and display
Level=2
Category=2
Select=TEXT
Type=NUMBER=-32768,32767
Default=4
Description=Digits shown for the event number.

[Language]
Level=2
Select=TEXT
Default=
Description=Language of the station's texts (the suffix of its language file).

[NonTextDefaultPrio]
Path=Alarm handling/Decoding
Level=2
Category=11
Select=TEXT
Default=
Description=Priority of events without text. Empty: the port's default.

[AlwaysApplyNonTextDefaultPrio]
Path=Alarm handling/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=Always give events without text that priority.
Combo_0=Off
Combo_1=On

[AlarmPictures]
Path=Sound and pictures/Pictures
Level=1
Category=4
Select=TEXT
Default=
Description=Pictures shown one after the other for a new alarm: file names separated by ","; a name without a folder is in the data folder.

[SpeechPictures]
Path=Sound and pictures/Pictures
Level=1
Category=4
Select=TEXT
Default=
Description=Pictures shown for an alarm followed by a speech message, in the same form as AlarmPictures.

[DefaultZoom]
Path=Lists and display
Level=1
Category=2
Select=TEXT
Default=100
Description=Zoom of a map window when it opens, in percent (10 to 1000).
