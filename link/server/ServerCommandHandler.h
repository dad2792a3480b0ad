#pragma once

#include "link/server/SlotLogin.h"
#include "link/wire/StationLinkFrame.h"
#include "link/server/StationLinkServer.h"

#include <QString>
#include <array>

class ServerLinkCalls;

// The server's handling of every frame a client slot sends. Each slot has its own login;
// a command that changes the station needs the level LinkRights gives, checked here against
// that login, and is refused (logged, nothing changed) otherwise. Answers go to the slot alone.
class ServerCommandHandler {
public:
    // Installs itself as the server's frame handler and forgets a slot's login when it closes.
    ServerCommandHandler(StationLinkServer& server, ServerLinkCalls& calls);

    void Handle(int slot, const StationLinkFrame& frame);
    const SlotLogin& Login(int slot) const;

private:
    bool Permitted(int slot, int code);
    void HandleLogin(int slot, const QByteArray& payload);
    void HandleLogout(int slot);
    void HandleFile(int slot, int code, const QByteArray& payload);
    // The slot's address and user as the log lines show them.
    QString Who(int slot) const;
    void Answer(int slot, int code, const QByteArray& payload);

    StationLinkServer& m_server;
    ServerLinkCalls& m_calls;
    std::array<SlotLogin, StationLinkServer::SlotCount> m_logins;
};
