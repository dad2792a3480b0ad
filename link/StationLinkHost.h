#pragma once

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventObserver.h"

#include <functional>
#include <memory>

class ServerCommandHandler;
class ServerLinkCalls;
class StationLinkClient;
class StationLinkServer;

// The station link as the rest of the station sees it: the role and the link's start, then,
// on a server, the listening socket with its client slots, payload senders and command
// handling. The start-up installs it with SetStationLink before the role is decided. It
// follows the stored events: a server passes every new or changed event to its clients, a
// client its own changes to the server.
class StationLinkHost : public StationLinkCalls, public EventObserver {
public:
    StationLinkHost();
    ~StationLinkHost() override;

    void EventsChanged(const EventChange& change) override;

    void DecideNetworkRole(bool askForMode) override;
    bool ProbeServerShare() override;
    bool ConnectToServer() override;
    bool ListenForClients() override;

    void SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code) override;
    void SendServiceModeToClients(const QString& translationName, const QString& idCode, qint16 serviceMode,
                                  const DateValue& periodBegin, const DateValue& periodEnd) override;
    void SendAliveTestResetToClients(const QString& translationName, const QString& idCode) override;
    void ResendTranslationsToClients() override;
    void DropSilentClients(qint32 silenceLimitSeconds) override;
    void ShutDownServer() override;

    void SendAlarmToServer(const cAlarm& alarm) override;
    QString LoggedInUserSignature() const override;
    QString LoggedInUserName() const override;
    void SendAliveTestResetToServer(const QString& translationName, const QString& idCode) override;
    void SendServiceModeToServer(const QString& translationName, const QString& idCode, qint16 serviceMode,
                                 const DateValue& periodBegin, const DateValue& periodEnd) override;
    QString ScanForFiles(const QString& pattern) override;
    void SendLogout() override;
    bool ConnectionLost() const override;
    void SendToServer(int code, const QByteArray& payload) override;
    bool SendRequestAndWait(int code, const QByteArray& payload) override;
    void SendKeepAlive() override;
    bool NetworkReconnect() override;
    // The window that retries a lost link: true when the link is back. Without one, or with
    // no reconnect interval, a client with a lost link ends.
    void SetReconnectWindow(std::function<bool()> window);
    // Set once a client has connected, else null.
    StationLinkClient* Client() const { return m_client.get(); }

    // Set once the server listens, else null.
    StationLinkServer* Server() const { return m_server.get(); }
    ServerLinkCalls* ServerCalls() const { return m_serverCalls.get(); }
    ServerCommandHandler* Commands() const { return m_commands.get(); }

private:
    std::unique_ptr<StationLinkServer> m_server;
    std::unique_ptr<ServerLinkCalls> m_serverCalls;
    std::unique_ptr<ServerCommandHandler> m_commands;
    std::unique_ptr<StationLinkClient> m_client;
    std::function<bool()> m_reconnectWindow;
};
