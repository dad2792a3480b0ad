#pragma once

#include "core/calls/LinkEventCode.h"
#include "core/calls/LinkSendMode.h"
#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class cAlarm;

// The calls through which the station's logic reaches the station link. The link
// implements this, tests name a recording fake, and StandAloneStationLink serves a station
// without a link. Every call is pure, so a link that leaves one out does not compile.
class StationLinkCalls {
public:
    virtual ~StationLinkCalls() = default;

    // Server: the event as one record with command code `code`; LinkSendMode::ToAllClients to
    // every connected client (clientIndex -1), ToOneClient to client clientIndex only.
    virtual void SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm,
                                    qint16 code) = 0;
    // Client: the changed event as OLDEVENT to the server.
    virtual void SendAlarmToServer(const cAlarm& alarm) = 0;

    // Client: the signature of the user logged in at this station.
    virtual QString LoggedInUserSignature() const = 0;
    // Client: the name of the user logged in at this station.
    virtual QString LoggedInUserName() const = 0;

    // Start-up: reads the station-link keys and sets IsNetworkClient or IsNetworkServer,
    // asking the operator when askForMode is set. Neither stays set without a link.
    virtual void DecideNetworkRole(bool askForMode) = 0;
    // Client start-up: sets SharedFolder from the server's share and probes it; false when
    // the probe file cannot be made there.
    virtual bool ProbeServerShare() = 0;
    // Client start-up: connects to the server, waiting up to 30 seconds.
    virtual bool ConnectToServer() = 0;
    // Server start-up: the station-link socket listens for clients.
    virtual bool ListenForClients() = 0;
    // Server: an ID code's new service mode and period to every client (SETSERVICEMODE).
    virtual void SendServiceModeToClients(const QString& translationName, const QString& idCode,
                                          qint16 serviceMode, const DateValue& periodBegin,
                                          const DateValue& periodEnd) = 0;
    // Server: RESETALIVETESTTIMER with the translation and ID code to every client.
    virtual void SendAliveTestResetToClients(const QString& translationName, const QString& idCode) = 0;
    // Client: asks the server to restart an ID code's alive test (RESETALIVETESTTIMER).
    virtual void SendAliveTestResetToServer(const QString& translationName, const QString& idCode) = 0;
    // Client: asks the server for an ID code's new service mode and period (SETSERVICEMODE).
    virtual void SendServiceModeToServer(const QString& translationName, const QString& idCode,
                                         qint16 serviceMode, const DateValue& periodBegin,
                                         const DateValue& periodEnd) = 0;
    // Server, after a reload: to each connected client in slot order, REMOVEPORTTREE,
    // REMOVETRANSLATIONS, every translation and the port tree.
    virtual void ResendTranslationsToClients() = 0;
    // Server: every connected client slot that has been silent for longer than
    // silenceLimitSeconds is logged, closed and given a fresh last-activity time.
    virtual void DropSilentClients(qint32 silenceLimitSeconds) = 0;

    // Client: one frame to the server; dropped, and the lost link reported, when not connected.
    virtual void SendToServer(int code, const QByteArray& payload) = 0;
    // Client: sends a request and waits for its answer; false when none came in time (the
    // link is then lost and the answer globals hold an older answer, if any).
    virtual bool SendRequestAndWait(int code, const QByteArray& payload) = 0;

    // Client: the link to the server has failed (ConnectionLost).
    virtual bool ConnectionLost() const = 0;
    // Client: KEEPALIVE (command 0, empty payload) to the server.
    virtual void SendKeepAlive() = 0;
    // Client with a lost link: the modal reconnect window, retrying every
    // NetworkReconnectInterval ms. False when the client is to end: no reconnect interval, or
    // the operator chose to shut down (ClientShutdownRequested); true when the link is back.
    virtual bool NetworkReconnect() = 0;
    // Server, at shutdown: SERVERISSHUTTINGDOWN to every connected client, a bounded wait for
    // the sends to complete, then every client slot closed.
    virtual void ShutDownServer() = 0;

    // Client without the server's share: SCANFORFILES for a pattern under the shared folder
    // ("Maps\<translation>\*.*"), waiting for the answer; the names separated by "|".
    virtual QString ScanForFiles(const QString& pattern) = 0;
    // Client: LOGOUT (command 17, empty payload) to the server.
    virtual void SendLogout() = 0;
};

// The current implementation; StandAloneStationLink until SetStationLink names another.
StationLinkCalls& StationLink();
// nullptr restores StandAloneStationLink. The caller keeps ownership.
void SetStationLink(StationLinkCalls* link);
