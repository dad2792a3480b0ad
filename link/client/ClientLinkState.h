#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QtGlobal>

// A client station's side of the link that the windows read: the answers to its requests and
// its login. UserLevel lives in StationState with the other rights.
struct ClientLinkState {
    // A request waits for its answer; only the answer to that request clears it.
    bool WaitingForReply = false;
    // The command of the request that waits; 0 when none does.
    int PendingRequest = 0;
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
    // From the mirror's emptying to the end of the store's answer.
    bool TakingStore = false;
    // Record numbers of changes that came in that time for events not held yet: sent before the
    // store was asked for, so the answer brings those events as they are now.
    QSet<qint32> ChangedBeforeStore;
    // Such changes beyond what ChangedBeforeStore keeps.
    qint32 ChangesNotKept = 0;
};

ClientLinkState& ClientLink();
void ResetClientLink();
