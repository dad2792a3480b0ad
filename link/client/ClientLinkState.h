#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A client station's side of the link that the windows read: the answers to its requests and
// its login. UserLevel lives in StationState with the other rights.
struct ClientLinkState {
    // A request waits for its answer; CLOSEPENDING and every file answer clear it.
    bool WaitingForReply = false;
    qint32 ReplyTimeLeft = 0;
    // READTEXTFILE and READBINARYFILE: one byte per file byte.
    QByteArray ReceivedFileText;
    DateValue ReceivedFileTime;
    // SCANFORFILES: names joined by "|".
    QString ReceivedFileList;
    QString LoggedInUserName;
    QString LoggedInUserSignature;
    // The tree node selected at the last REMOVEPORTTREE, reselected after each PORTTREE.
    QString SavedTranslationTreePath;
    // The operator chose to end the client in the reconnect window.
    bool ClientShutdownRequested = false;
};

ClientLinkState& ClientLink();
void ResetClientLink();
