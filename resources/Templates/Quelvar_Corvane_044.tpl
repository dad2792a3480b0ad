[Template/Quelvar]
Description=Settings editor template

[DelayAndWaitForAck]
Path=Corvane
Level=2
Category=7
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=0
Description=Seconds to wait for Corvane's acknowledgement (0: none, else at least 5).

[Format]
Path=Corvane
Level=1
Category=7
Select=TEXT=AlarmFields
Default=1|[Date]|[Time]|[AlarmCodeToStore]|[ProtocolType]|[TrPrio]|[TrTypeCode]|[TrIDCode]
Description=Line sent to Corvane for each event.

[Port]
Path=Corvane
Level=1
Category=7
Select=TEXT
Type=NUMBER=-1,65535
Default=-1
Description=TCP port of the Corvane link; -1: no link.

[RetryFailedTransmissions]
Path=Corvane
Level=2
Category=7
Select=COMBO=0,1
Default=0
Description=Send again what Corvane did not acknowledge.
Combo_0=Off
Combo_1=On

[StatusToBePassedToCorvane]
Path=Corvane
Level=1
Category=7
Select=TEXT
Default=0,1,2,3,4
Description=Event statuses sent to Corvane, separated by ",".

[AllowedAddresses]
Path=Corvane
Level=1
Category=7
Select=TEXT
Default=127.0.0.1
Description=Addresses that may connect to the Corvane listener, separated by ","; "*" any.

