#pragma once

#include <QString>
#include <QtGlobal>

// The station-link values of [NetWork] that the start-up reads and the link uses.
struct LinkSettings {
    qint32 NetworkPort = 17666;
    // "*" for any client, else client addresses separated by ",".
    QString ClientAddresses;
    // Milliseconds; 0 or more (the start-up bounds it).
    qint32 NetworkKeepAliveInterval = 5000;
    bool LogTraffic = false;
};

LinkSettings& LinkConfig();

// Back to the defaults, for tests.
void ResetLinkConfig();
