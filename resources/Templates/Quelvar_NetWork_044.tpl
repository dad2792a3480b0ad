[Template/Quelvar]
Description=Settings editor template

[ServerAddress]
Path=Station link/Client
Level=1
Category=9
Select=TEXT
Default=
Description=Host of the server station; set on a client station.

[ServerUNC]
Path=Station link/Client
Level=1
Category=9
Select=FOLDER
Default=
Description=Shared folder of the server station. Empty: files come over the station link.

[NetworkPort]
Path=Station link
Level=1
Category=9
Select=TEXT
Type=NUMBER=1,65535
Default=17666
Description=TCP port of the station link.

[ClientAddresses]
Path=Station link/Server
Level=1
Category=9
Select=TEXT
Default=
Description=Client stations this server serves: "*" any, or addresses separated by ",".

[NetworkTimeout]
Path=Station link
Level=2
Category=9
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5000
Description=Milliseconds to wait for the server's answer (at least 100).

[NetworkKeepAliveInterval]
Path=Station link
Level=2
Category=9
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=5000
Description=Milliseconds between keep-alive frames; 0: none.

[NetworkReconnectInterval]
Path=Station link/Client
Level=2
Category=9
Select=TEXT
Type=NUMBER=-2147483648,2147483647
Default=60000
Description=Milliseconds between reconnection attempts; 0: the client ends when the link is lost.

[AutoLoginUserName]
Path=Station link/Client
Level=1
Category=9,14
Select=TEXT
Default=
Description=User logged in automatically after each connection.

[AutoLoginPassword]
Path=Station link/Client
Level=1
Category=9,14
Select=TEXT
Default=
Description=Password of the automatic login.

[ViewLoginFormAutomatically]
Path=Station link/Client
Level=1
Category=9,14
Select=COMBO=0,1
Default=
Description=Open the login window at start and after a refused login.
Combo_0=Off
Combo_1=On

[AskForNetworkModeAtStartup]
Path=Station link
Level=2
Category=9
Select=COMBO=0,1
Default=0
Description=Ask for the station's role at start.
Combo_0=Off
Combo_1=On

[LogTraffic]
Path=Station link
Level=2
Category=9
Select=COMBO=0,1
Default=0
Description=Write the station link traffic log.
Combo_0=Off
Combo_1=On

