[Template/Port]
Description=Settings editor template

[AdjustTabAndSpace]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=Turn tabs and repeated blanks into one blank.
Combo_0=Off
Combo_1=On

[AutoPurgeBufferTime]
Path=Receiver port/Connection
Level=2
Category=10
Select=TEXT
Default=5
Description=Seconds after which an incomplete telegram is dropped.

[BindSocketToAddress]
Path=Receiver port/Connection
Level=1
Category=10
Select=TEXT
Default=
Description=Local address the socket binds to. Empty: every address.

[CharSet]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Default=8859-1
Description=Character set of the modem.

[CLIdTranslatedContactIDAliveTestType]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Type code of a caller identity translated as ContactID alive test.

[CLIdTranslatedContactIDAliveTestTypeReset]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Reset type code of a caller identity translated as ContactID alive test.

[CLIdTranslatedDefaultAliveTestType]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Type code of a caller identity translated as Default alive test.

[CLIdTranslatedDefaultAliveTestTypeReset]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Reset type code of a caller identity translated as Default alive test.

[CLIdTranslatedSIAAliveTestType]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Type code of a caller identity translated as SIA alive test.

[CLIdTranslatedSIAAliveTestTypeReset]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=99
Description=Reset type code of a caller identity translated as SIA alive test.

[CLIdUnknownIDCodeAliveTestPrio]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=-1
Description=Priority of a call from an unknown ID code.

[CLIdUnknownIDCodeAliveTestType]
Path=Receiver port/Caller identity
Level=2
Category=12,13
Select=TEXT
Default=00
Description=Type code of a call from an unknown ID code.

[ClosePortIfCorvaneIsLost]
Path=Receiver port/Connection
Level=2
Category=10,7
Select=COMBO=0,1
Default=0
Description=Close the port while the Corvane link is down.
Combo_0=Off
Combo_1=On

[CommandTimeout]
Path=Receiver port/Connection
Level=2
Category=10
Select=TEXT
Type=NUMBER=-32768,32767
Default=10
Description=Seconds to wait for the answer to a command.

[DCS]
Path=Receiver port/GSM/SMS parameters
Level=2
Category=12
Select=TEXT
Default=240
Description=Data coding scheme of sent SMS.

[DefaultCorvaneAckSMSPrio]
Path=Receiver port/Decoding
Level=2
Category=11,7
Select=TEXT
Type=NUMBER=-32768,32767
Default=1
Description=Priority of Corvane confirmation messages.

[DefaultCountryCode]
Path=Receiver port/GSM
Level=1
Category=12
Select=TEXT
Default=046
Description=Country code of numbers without one.

[DefaultPrio]
Path=Receiver port/Decoding
Level=1
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=-1
Description=Priority of events without one; -1: none.

[DefaultSIAPrioN]
Path=Receiver port/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Priority of new SIA events.

[DefaultSIAPrioO]
Path=Receiver port/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Priority of restored SIA events.

[DOS7bitASCIItoISOLatin1]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=Convert 7-bit DOS text to ISO Latin 1.
Combo_0=Off
Combo_1=On

[DOS8bitASCIItoISOLatin1]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=Convert 8-bit DOS text to ISO Latin 1.
Combo_0=Off
Combo_1=On

[EmptyLocationsToPoll]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-32768,32767
Default=10
Description=Empty message places read before polling stops.

[FO]
Path=Receiver port/GSM/SMS parameters
Level=2
Category=12
Select=TEXT
Default=17
Description=First octet of sent SMS.

[GoogolTextIsAlarmCode]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=The GoogolT1 text is the alarm code.
Combo_0=Off
Combo_1=On

[GoogolTextLimit]
Path=Receiver port/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=120
Description=Longest GoogolT1 text.

[Handshaking]
Path=Receiver port/Connection
Level=2
Category=10
Select=COMBO=0,1,2,3
Default=0
Description=Serial handshaking.
Combo_0=None
Combo_1=XON/XOFF
Combo_2=RTS/CTS
Combo_3=RTS/CTS and XON/XOFF

[HTTPGetInterval&]
Path=Receiver port/Virtual receivers
Level=1
Category=15
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5
Description=Seconds between the polling rounds of the virtual receivers.

[HTTPPolls]
Path=Receiver port/Virtual receivers
Level=2
Category=15
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5
Description=Polls of one virtual receiver per round while it returns events.

[HTTPTimeout]
Path=Receiver port/Virtual receivers
Level=2
Category=15
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=10
Description=Seconds to wait for a virtual receiver.

[IA5toISOLatin1]
Path=Receiver port/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=Convert IA5 text to ISO Latin 1 (not 0: on).

[InitInterval]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=600
Description=Seconds between modem initialisations.

[InitString]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Default=
Description=Commands sent to the modem at start.

[KDM600ExportRetries]
Path=Receiver port/Export
Level=2
Category=10
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5
Description=Attempts to send an export telegram.

[KDM600ExportTestTelegramInterval]
Path=Receiver port/Export
Level=2
Category=13
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=-1
Description=Seconds between test telegrams to the export receiver; -1: none.

[KDM600ExportTimeout]
Path=Receiver port/Export
Level=2
Category=10
Select=TEXT
Default=1000
Description=Milliseconds to wait for the export receiver's answer.

[MaxSIMIndex]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-32768,32767
Default=10
Description=Last message place of the SIM card.

[MessageFormat]
Path=Receiver port
Level=0
Category=11
Select=COMBO=0,1,2,3,4,5,6,7,8,9,10,11
Default=0
Description=Message format of the receiver.
Combo_0=KDM600
Combo_1=GoogolT1
Combo_2=Free text
Combo_3=GSM
Combo_4=RSM-02
Combo_5=KDM600 export
Combo_6=SOS Access XML mini
Combo_7=Aptus XML mini
Combo_8=Corvane SMS confirmation files
Combo_9=SOS Access XML V4
Combo_10=Virtual receivers
Combo_11=Mail

[MinSIMIndex]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-32768,32767
Default=1
Description=First message place of the SIM card.

[ParseCLIDasProtocol]
Path=Receiver port/Caller identity
Level=2
Category=12
Select=COMBO=0,1
Default=0
Description=Decode the caller identity as a protocol.
Combo_0=Off
Combo_1=On

[ParseNumericIDCodeFieldUsingSpace]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=1
Description=A blank ends a numeric ID code.
Combo_0=Off
Combo_1=On

[PauseBetweenEachPoll]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=500
Description=Milliseconds between reads of message places.

[PID]
Path=Receiver port/GSM/SMS parameters
Level=2
Category=12
Select=TEXT
Default=0
Description=Protocol identifier of sent SMS.

[PIN]
Path=Receiver port/GSM
Level=1
Category=12,14
Select=TEXT
Default=
Description=PIN of the SIM card.

[PollInterval]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=10
Description=Seconds between polls of the SIM card.

[POP3Interval]
Path=Receiver port/Mail
Level=1
Category=15
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=30000
Description=Milliseconds between mail fetches.

[POP3ParsingRule]
Path=Receiver port/Mail
Level=2
Category=15
Select=TEXT
Type=NUMBER=-32768,32767
Default=0
Description=How mail messages are read.

[POP3Password]
Path=Receiver port/Mail
Level=1
Category=15,14
Select=TEXT
Default=
Description=Password of the mail box.

[POP3User]
Path=Receiver port/Mail
Level=1
Category=15
Select=TEXT
Default=
Description=User of the mail box.

[PortDescription]
Path=Receiver port
Level=0
Category=10
Select=TEXT
Default=
Description=Name of the port in lists and logs. Empty: the port's name.

[PortNumber]
Path=Receiver port/Connection
Level=0
Category=10
Select=TEXT
Type=NUMBER=0,65535
Default=0
Description=Serial port number, or TCP or UDP port.

[PortSetting]
Path=Receiver port/Connection
Level=0
Category=10
Select=TEXT
Default=0
Description=Serial settings ("9600,n,8,1"), host, folder or address of the service.

[PortType]
Path=Receiver port/Connection
Level=0
Category=10
Select=COMBO=RS232,TCPC,TCPS,FILE,UDP,HTTP,POP3,NONE
Default=
Description=Kind of connection.
Combo_RS232=Serial line
Combo_TCPC=TCP client
Combo_TCPS=TCP server
Combo_FILE=Files
Combo_UDP=UDP
Combo_HTTP=Virtual receivers over HTTP
Combo_POP3=Mail
Combo_NONE=Not used

[ReopenInterval]
Path=Receiver port/Connection
Level=1
Category=10
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Seconds between attempts to reopen the port; 0: no attempts.

[RequireNumericIdCode]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=1
Description=Accept only numeric ID codes.
Combo_0=Off
Combo_1=On

[SetTimeInterval]
Path=Receiver port/Clock
Level=2
Category=10
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=-1
Description=Minutes between clock settings of the receiver; -1: never.

[SMSCNumber]
Path=Receiver port/GSM
Level=1
Category=12
Select=TEXT
Default=
Description=Number of the SMS centre.

[SMSCrLfReplaceCharacter]
Path=Receiver port/GSM
Level=2
Category=12
Select=TEXT
Type=NUMBER=-32768,32767
Default=9
Description=Character code that replaces line breaks in SMS (0 to 255).

[TestTelegramInterval]
Path=Receiver port/Alive tests
Level=1
Category=13
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=-1
Description=Seconds between test telegrams; -1: none.

[TextCrLfReplaceCharacter]
Path=Receiver port/Decoding
Level=2
Category=11
Select=TEXT
Type=NUMBER=-32768,32767
Default=32
Description=Character code that replaces line breaks in text telegrams (0 to 255).

[TimeStampFromKDM]
Path=Receiver port/Clock
Level=2
Category=11
Select=COMBO=0,1
Default=
Description=Take the event time from the receiver's telegram.
Combo_0=Off
Combo_1=On

[UseSenderAsIDCode]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=0
Description=Use the sender as ID code.
Combo_0=Off
Combo_1=On

[VP]
Path=Receiver port/GSM/SMS parameters
Level=2
Category=12
Select=TEXT
Default=169
Description=Validity period of sent SMS.

[WrapWithSTXETX]
Path=Receiver port/Decoding
Level=2
Category=11
Select=COMBO=0,1
Default=1
Description=Telegrams are framed by STX and ETX.
Combo_0=Off
Combo_1=On

[PortDisable]
Path=Receiver port/Connection
Level=1
Category=10
Select=TEXT
Default=0
Description=Not 0: the port is not opened.

