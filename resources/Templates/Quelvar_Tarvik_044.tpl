[Template/Quelvar]
Description=Settings editor template

[KeepAliveInterval]
Path=Tarvik
Level=2
Category=8
Select=TEXT
Default=0
Description=Seconds between the line feeds that keep the link alive; 0: none.

[ReconnectInterval]
Path=Tarvik
Level=1
Category=8
Select=TEXT
Default=0
Description=Seconds between reconnection attempts; 0: no Tarvik link.

[ServerAddress]
Path=Tarvik
Level=1
Category=8
Select=TEXT
Default=127.0.0.1:12000
Description=Address and port of the Tarvik system, as "host:port".

[TarvikFormat]
Path=Tarvik
Level=1
Category=8
Select=TEXT=AlarmFields
Default=1|[Date]|[Time]|[IdCode]||||[TrIDCode]|[ExtraText]
Description=Line sent to the Tarvik system for each event.

