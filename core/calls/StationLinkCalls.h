#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class cAlarm;

// Station-link command codes that carry an event.
namespace LinkCode {
constexpr qint16 OLDEVENT = 7;
constexpr qint16 NEWEVENT = 8;
}  // namespace LinkCode

// The calls through which the station's logic reaches the station link. The link
// implements this, and tests replace it with a recording fake. Every call has a
// do-nothing default, so a call the link does not make yet has no effect.
class StationLinkCalls {
public:
    virtual ~StationLinkCalls() = default;

    // Server: the event as one record with command code `code`; mode 2 to every connected
    // client (clientIndex -1), mode 1 to client clientIndex only.
    virtual void SendAlarmToNetwork(int /*mode*/, int /*clientIndex*/, const cAlarm& /*alarm*/,
                                    qint16 /*code*/) {}
    // Client: the changed event as OLDEVENT to the server.
    virtual void SendAlarmToServer(const cAlarm& /*alarm*/) {}

    // Client: the signature of the user logged in at this station.
    virtual QString LoggedInUserSignature() const { return QString(); }

    // Start-up: reads the station-link keys and sets IsNetworkClient or IsNetworkServer,
    // asking the operator when askForMode is set. Neither stays set without a link.
    virtual void DecideNetworkRole(bool /*askForMode*/) {}
    // Client start-up: sets SharedFolder from the server's share and probes it; false when
    // the probe file cannot be made there.
    virtual bool ProbeServerShare() { return true; }
    // Client start-up: connects to the server, waiting up to 30 seconds.
    virtual bool ConnectToServer() { return true; }
    // Server start-up: the station-link socket listens for clients.
    virtual bool ListenForClients() { return true; }
    // Server: an ID code's new service mode and period to every client (SETSERVICEMODE).
    virtual void SendServiceModeToClients(const QString& /*translationName*/, const QString& /*idCode*/,
                                          qint16 /*serviceMode*/, const DateValue& /*periodBegin*/,
                                          const DateValue& /*periodEnd*/) {}
    // Server: every connected client slot that has been silent for longer than
    // silenceLimitSeconds is logged, closed and given a fresh last-activity time.
    virtual void DropSilentClients(qint32 /*silenceLimitSeconds*/) {}

    // Client: one frame to the server; dropped, and the lost link reported, when not connected.
    virtual void SendToServer(int /*code*/, const QByteArray& /*payload*/) {}
    // Client: sends a request and waits for its answer; false when none came in time (the
    // link is then lost and the answer globals hold an older answer, if any).
    virtual bool SendRequestAndWait(int /*code*/, const QByteArray& /*payload*/) { return false; }

    // Client: the link to the server has failed (ConnectionLost).
    virtual bool ConnectionLost() const { return false; }
    // Client: KEEPALIVE (command 0, empty payload) to the server.
    virtual void SendKeepAlive() {}
    // Client with a lost link: the modal reconnect window, retrying every
    // NetworkReconnectInterval ms. False when the client is to end: no reconnect interval, or
    // the operator chose to shut down (ClientShutdownRequested); true when the link is back.
    virtual bool NetworkReconnect() { return true; }
};

// The current implementation; a do-nothing one until SetStationLink names another.
StationLinkCalls& StationLink();
// nullptr restores the do-nothing implementation. The caller keeps ownership.
void SetStationLink(StationLinkCalls* link);
