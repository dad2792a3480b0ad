#pragma once

#include "link/server/LoginChecks.h"
#include "link/server/LoginLimiter.h"
#include "link/server/SlotLogin.h"
#include "link/wire/StationLinkFrame.h"
#include "link/server/StationLinkServer.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>

class ServerLinkCalls;

// The server's handling of every frame a client slot sends. Each slot has its own login;
// a command that changes the station needs the level LinkRights gives, checked here against
// that login, and is refused (logged, nothing changed) otherwise. Answers go to the slot alone.
//
// A LOGIN's password is checked on a worker (LoginChecks); the slot's later frames wait until
// its answer is sent, while other slots and the receiver ports go on. Failed logins are
// limited: three on one connection close it, and each address backs off (LoginLimiter).
class ServerCommandHandler {
public:
    static constexpr int FailuresPerConnection = 3;

    // Installs itself as the server's frame handler and forgets a slot's login when it closes.
    ServerCommandHandler(StationLinkServer& server, ServerLinkCalls& calls);

    void Handle(int slot, const StationLinkFrame& frame);
    const SlotLogin& Login(int slot) const;

private:
    bool Permitted(int slot, int code);
    void HandleLogin(int slot, const QByteArray& payload);
    // Refuses the login of an unknown user, whatever its check says.
    void FinishLogin(int slot, quint64 generation, const QString& loginName,
                     const std::optional<UserFile::StoredUser>& user, const UserFile::PasswordCheck& check);
    // LOGOUT to the slot; after the connection's third failure the slot is closed.
    void RefuseLogin(int slot, const QString& loginName, bool logRefusal);
    void LogEpisode(const LoginLimiter::Episode& episode);
    void LapseEpisodes();
    void HandleLogout(int slot);
    void HandleFile(int slot, int code, const QByteArray& payload);
    // The slot's address and user as the log lines show them.
    QString Who(int slot) const;
    void Answer(int slot, int code, const QByteArray& payload);

    StationLinkServer& m_server;
    ServerLinkCalls& m_calls;
    std::array<SlotLogin, StationLinkServer::SlotCount> m_logins;
    std::array<int, StationLinkServer::SlotCount> m_failedLogins{};
    LoginLimiter m_limiter;
    QElapsedTimer m_steadyClock;
    QTimer m_lapseTimer;
    // Last, so its destructor (which waits for a running check) goes first.
    LoginChecks m_checks;
};
