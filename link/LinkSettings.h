#pragma once

#include <QString>
#include <QtGlobal>

// The station-link values of [NetWork] that the start-up reads and the link uses.
struct LinkSettings {
    qint32 NetworkPort = 17666;
    // The server's host; a client station has one.
    QString ServerAddress;
    // "*" for any client, else client addresses separated by ",".
    QString ClientAddresses;
    // Milliseconds; 0 or more (the start-up bounds it).
    qint32 NetworkKeepAliveInterval = 5000;
    qint32 NetworkReconnectInterval = 60000;
    // Milliseconds, at least 100.
    qint32 NetworkTimeout = 5000;
    QString AutoLoginUserName;
    QString AutoLoginPassword;
    bool LogTraffic = false;
    bool ViewLoginFormAutomatically = false;
};

LinkSettings& LinkConfig();

// Back to the defaults, for tests.
void ResetLinkConfig();
