#pragma once

#include "core/calls/StationLinkCalls.h"

// The station link of a station that is neither server nor client: it has no peer, so every
// send goes nowhere and every request finds no answer.
class StandAloneStationLink final : public StationLinkCalls {
public:
    // No clients to send to.
    void SendAlarmToNetwork(int, int, const cAlarm&, qint16) override {}
    // No server to send to.
    void SendAlarmToServer(const cAlarm&) override {}
    // Nobody logs in at a stand-alone station through the link.
    QString LoggedInUserSignature() const override { return QString(); }
    QString LoggedInUserName() const override { return QString(); }
    // Neither role is set without a link.
    void DecideNetworkRole(bool) override {}
    // There is no server's share to probe: the station's own folder serves.
    bool ProbeServerShare() override { return true; }
    // Nothing to connect to or listen for: the start goes on.
    bool ConnectToServer() override { return true; }
    bool ListenForClients() override { return true; }
    // No clients to tell.
    void SendServiceModeToClients(const QString&, const QString&, qint16, const DateValue&,
                                  const DateValue&) override {}
    void SendAliveTestResetToClients(const QString&, const QString&) override {}
    // The station changes its own ID codes; no server to ask.
    void SendAliveTestResetToServer(const QString&, const QString&) override {}
    void SendServiceModeToServer(const QString&, const QString&, qint16, const DateValue&,
                                 const DateValue&) override {}
    // No clients to resend to or to drop.
    void ResendTranslationsToClients() override {}
    void DropSilentClients(qint32) override {}
    // No server: a frame goes nowhere and a request gets no answer.
    void SendToServer(int, const QByteArray&) override {}
    bool SendRequestAndWait(int, const QByteArray&) override { return false; }
    // A link that never existed is not lost.
    bool ConnectionLost() const override { return false; }
    void SendKeepAlive() override {}
    // Never lost, so never reconnected: the station goes on.
    bool NetworkReconnect() override { return true; }
    // No clients to notify.
    void ShutDownServer() override {}
    // The maps are read from the station's own folder, never through a link.
    QString ScanForFiles(const QString&) override { return QString(); }
    // Nobody logged in through the link.
    void SendLogout() override {}
};
