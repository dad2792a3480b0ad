#pragma once

#include <QString>
#include <QtGlobal>

// The main window's caption from the station's role and the state of its link.
struct WindowTitleInput {
    bool isNetworkClient = false;
    bool isNetworkServer = false;
    bool clientConnected = false;
    qint32 userLevel = 0;
    QString userName;
    QString userSignature;
    QString serverAddress;
    int connectedClients = 0;
};

QString WindowTitle(const WindowTitleInput& input);
