/*
 * Routes every client frame by command code after checking the slot's rights. Logins run in two
 * steps: HandleLogin holds the slot's frames and submits the password to LoginChecks, and
 * FinishLogin answers, records the login or the failure, and releases the frames. Per-slot logins
 * and failure counts live in arrays indexed by slot and are reset when the server reports a slot
 * closed. Failures per address go to LoginLimiter, whose episodes are logged when they end, by a
 * success or by the once-a-second lapse check. File commands are confined by LinkFilePath before
 * LinkFileService or a queued FileAnswer reaches the disk.
 */
#include "link/server/ServerCommandHandler.h"

#include "core/forwarding/CorvaneLink.h"
#include "core/log/SystemLog.h"
#include "core/settings/PasswordHash.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "link/wire/LinkEncoding.h"
#include "link/server/FileAnswer.h"
#include "link/server/LinkFilePath.h"
#include "link/server/LinkFileService.h"
#include "link/server/LinkRights.h"
#include "link/server/ServerEventChange.h"
#include "link/server/ServerIdCodeCommands.h"
#include "link/server/ServerLinkCalls.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "link/server/UserFile.h"

#include <QRegularExpression>

namespace {

constexpr qint32 RefusedCommandText = 5604;
constexpr qint32 RefusedPathText = 5606;
constexpr qint32 NotWrittenText = 5607;
constexpr qint32 FailedLoginsText = 5640;
constexpr qint32 TooManyFailuresText = 5641;
// Period of the lapse check; the timer runs only while the limiter holds records.
constexpr int LapseCheckMs = 1000;

}  // namespace

ServerCommandHandler::ServerCommandHandler(StationLinkServer& server, ServerLinkCalls& calls)
    : m_server(server), m_calls(calls)
{
    // LoginLimiter compares the elapsed milliseconds of this steady clock.
    m_steadyClock.start();
    m_lapseTimer.setInterval(LapseCheckMs);
    // The timer is started by the first failed check rather than here, and stopped by
    // LapseEpisodes once nothing is left.
    QObject::connect(&m_lapseTimer, &QTimer::timeout, &m_server, [this] { LapseEpisodes(); });
    m_server.SetFrameHandler([this](int slot, const StationLinkFrame& frame) { Handle(slot, frame); });
    // Resetting here means the next connection on the slot starts logged out with no failures.
    // Cancel drops checks still queued for the slot, while a running one is caught by
    // FinishLogin's generation test.
    QObject::connect(&m_server, &StationLinkServer::SlotClosed, &m_server, [this](int slot) {
        if (slot < 0 || slot >= int(m_logins.size()))
            return;
        m_logins[size_t(slot)] = SlotLogin();
        m_failedLogins[size_t(slot)] = 0;
        m_checks.Cancel(slot);
    });
}

const SlotLogin& ServerCommandHandler::Login(int slot) const
{
    // at() throws for a slot outside the array, so callers check the range first.
    return m_logins.at(size_t(slot));
}

QString ServerCommandHandler::Who(int slot) const
{
    return m_server.PeerAddress(slot) + QStringLiteral(" [%1] '").arg(slot)
           + OutsideName::Printable(Login(slot).LoginName) + u'\'';
}

void ServerCommandHandler::Answer(int slot, int code, const QByteArray& payload)
{
    m_server.SendToClients(LinkSendMode::ToOneClient, slot, code, payload);
}

bool ServerCommandHandler::Permitted(int slot, int code)
{
    const qint32 required = LinkRights::RequiredLevel(code);
    // A command that needs level 1 passes only for a logged-in slot whose level is at least 1; one
    // that needs level 0 passes even before login.
    if (required == 0 || (Login(slot).LoggedIn && Login(slot).Level >= required))
        return true;
    WriteSysLog(GetText(RefusedCommandText) + u' ' + Who(slot) + u' ' + CommandWord(code), 1);
    return false;
}

void ServerCommandHandler::Handle(int slot, const StationLinkFrame& frame)
{
    // A slot out of range is dropped silently; a refused command has already been logged by
    // Permitted.
    if (slot < 0 || slot >= int(m_logins.size()) || !Permitted(slot, frame.Code))
        return;
    const QByteArray& payload = frame.Payload;
    switch (static_cast<StationLinkCommand>(frame.Code)) {
    case StationLinkCommand::INITIALDATA:
        // Sent in this order: the translation tree, all translations, then the close-pending
        // marker.
        m_calls.SendTranslationTreeToClient(slot, m_calls.TranslationTree());
        m_calls.SendAllTranslationsToClient(slot);
        m_calls.SendClosePending(slot);
        break;
    case StationLinkCommand::ALLEVENTS:
        m_calls.SendAllAlarmsToClient(slot);
        m_calls.SendClosePending(slot);
        break;
    case StationLinkCommand::OLDEVENT:
        ServerEventChange::Apply(payload, Login(slot).Signature);
        break;
    case StationLinkCommand::SENDTOCORVANE: {
        qsizetype pos = 0;
        QString message;
        // A payload without a readable short string is dropped with no answer.
        if (GetShortString(payload, pos, message))
            SendToCorvane(message);
        break;
    }
    case StationLinkCommand::RESETALIVETESTTIMER:
        ServerIdCodeCommands::ResetAliveTest(payload, m_calls);
        break;
    case StationLinkCommand::SETSERVICEMODE:
        ServerIdCodeCommands::SetServiceMode(payload, m_calls);
        break;
    case StationLinkCommand::LOGIN:
        HandleLogin(slot, payload);
        break;
    case StationLinkCommand::LOGOUT:
        HandleLogout(slot);
        break;
    case StationLinkCommand::READTEXTFILE:
    case StationLinkCommand::WRITETEXTFILE:
    case StationLinkCommand::FILEDATETIMESTAMP:
    case StationLinkCommand::SCANFORFILES:
    case StationLinkCommand::READBINARYFILE:
        HandleFile(slot, frame.Code, payload);
        break;
    default:
        // KEEPALIVE only marks the slot active, which its data arrival did already.
        break;
    }
}

void ServerCommandHandler::HandleLogin(int slot, const QByteArray& payload)
{
    qsizetype pos = 0;
    QString loginName;
    QString password;
    const bool read = GetShortString(payload, pos, loginName) && GetShortString(payload, pos, password);
    const QString address = m_server.PeerAddress(slot);
    // While the address waits, the login is refused at once without a check. It is counted in the
    // episode and against the connection, but it is not logged and does not lengthen the wait.
    if (m_limiter.Waiting(address, m_steadyClock.elapsed())) {
        m_limiter.RefusedWhileWaiting(address, loginName);
        RefuseLogin(slot, loginName, false);
        return;
    }
    std::optional<UserFile::StoredUser> user = read ? UserFile::Find(loginName) : std::nullopt;
    // An unknown name is checked too, against a stand-in, so the answer's time does not tell
    // which names exist.
    const QString storedPassword = user ? user->Password() : PasswordHash::StandIn();
    // Frames from the slot wait from here until FinishLogin releases them, so a command sent after
    // LOGIN sees its outcome.
    m_server.HoldFrames(slot);
    // The generation tells FinishLogin whether the slot still serves this connection when the
    // check returns.
    const quint64 generation = m_server.SlotGeneration(slot);
    m_checks.Submit(slot, storedPassword, password,
                    [this, slot, generation, loginName, user = std::move(user)](const UserFile::PasswordCheck& check) {
                        FinishLogin(slot, generation, loginName, user, check);
                    });
}

void ServerCommandHandler::FinishLogin(int slot, quint64 generation, const QString& loginName,
                                       const std::optional<UserFile::StoredUser>& user,
                                       const UserFile::PasswordCheck& check)
{
    // The connection that asked is gone; the slot may already serve another client.
    if (m_server.SlotGeneration(slot) != generation || !m_server.IsConnected(slot))
        return;
    const QString address = m_server.PeerAddress(slot);
    // A known user with a wrong password and an unknown name fail alike.
    if (!user || !check.Matches) {
        m_limiter.CheckFailed(address, loginName, m_steadyClock.elapsed());
        // start restarts the lapse timer if it is already running.
        m_lapseTimer.start();
        RefuseLogin(slot, loginName, true);
    } else {
        const SlotLogin login = UserFile::Accept(*user, check);
        m_logins[size_t(slot)] = login;
        m_failedLogins[size_t(slot)] = 0;
        // The answer carries the level, the user name and the signature, in that order.
        Answer(slot, CodeOf(StationLinkCommand::LOGIN),
               LongOrZero(login.Level) + PackShortString(login.UserName) + PackShortString(login.Signature));
        WriteSysLog(address + u' ' + GetText(1091) + QStringLiteral(" '") + OutsideName::Printable(loginName) + u'\'',
                    2);
        // A success ends the address's episode and logs how many failures it held.
        if (const std::optional<LoginLimiter::Episode> episode = m_limiter.Succeeded(address))
            LogEpisode(*episode);
    }
    // RefuseLogin may close the slot and so change its generation, so frames are released only for
    // the same connection.
    if (m_server.SlotGeneration(slot) == generation)
        m_server.ReleaseFrames(slot);
}

void ServerCommandHandler::RefuseLogin(int slot, const QString& loginName, bool logRefusal)
{
    const QString shownName = QStringLiteral(" '") + OutsideName::Printable(loginName) + u'\'';
    // A failed login also drops any earlier login on the slot, so a wrong attempt logs out a slot
    // that was logged in.
    m_logins[size_t(slot)] = SlotLogin();
    Answer(slot, CodeOf(StationLinkCommand::LOGOUT), {});
    if (logRefusal)
        WriteSysLog(m_server.PeerAddress(slot) + u' ' + GetText(1090) + shownName, 2);
    // The count runs per connection. The first and second failures only answer LOGOUT; the third
    // closes the slot, and SlotClosed then resets the count.
    if (++m_failedLogins[size_t(slot)] < FailuresPerConnection)
        return;
    WriteSysLog(GetText(TooManyFailuresText) + u' ' + m_server.PeerAddress(slot) + shownName, 1);
    m_server.CloseClient(slot);
}

void ServerCommandHandler::LogEpisode(const LoginLimiter::Episode& episode)
{
    WriteSysLog(GetText(FailedLoginsText) + u' ' + episode.Address + QStringLiteral(" '")
                    + OutsideName::Printable(episode.LoginName) + QStringLiteral("' ") + QString::number(episode.Failures),
                1);
}

void ServerCommandHandler::LapseEpisodes()
{
    // Each lapsed episode is logged once, as its record is removed.
    for (const LoginLimiter::Episode& episode : m_limiter.Lapse(m_steadyClock.elapsed()))
        LogEpisode(episode);
    if (m_limiter.Empty())
        m_lapseTimer.stop();
}

void ServerCommandHandler::HandleLogout(int slot)
{
    // Taken before the login is cleared, for the log line; a slot that was not logged in logs an
    // empty name.
    const QString loginName = Login(slot).LoginName;
    m_logins[size_t(slot)] = SlotLogin();
    Answer(slot, CodeOf(StationLinkCommand::LOGOUT), {});
    WriteSysLog(m_server.PeerAddress(slot) + u' ' + GetText(1092) + QStringLiteral(" '")
                    + OutsideName::Printable(loginName) + u'\'',
                2);
}

void ServerCommandHandler::HandleFile(int slot, int code, const QByteArray& payload)
{
    const auto command = static_cast<StationLinkCommand>(code);
    qsizetype pos = 0;
    QString name;
    // An unreadable name leaves the path empty, as a refused one does, and the refusal is then
    // logged with an empty name.
    const bool read = GetShortString(payload, pos, name);
    const bool write = command == StationLinkCommand::WRITETEXTFILE;
    const bool pattern = command == StationLinkCommand::SCANFORFILES;
    const QString path = read ? LinkFilePath::Confine(name, write ? LinkFilePath::Access::Write
                                                                  : LinkFilePath::Access::Read,
                                                      pattern)
                              : QString();
    if (path.isEmpty())
        WriteSysLog(GetText(RefusedPathText) + u' ' + Who(slot) + u' ' + CommandWord(code) + QStringLiteral(" (")
                        + OutsideName::Printable(name) + u')',
                    1);
    switch (command) {
    case StationLinkCommand::READTEXTFILE:
        // Queued even with an empty path; FileAnswer then answers with empty content, so the
        // client still gets an answer.
        m_server.QueueAnswer(slot, std::make_unique<FileAnswer>(code, path, FileAnswer::Kind::Text));
        break;
    case StationLinkCommand::WRITETEXTFILE: {
        QString text;
        // A refused path or an unreadable text writes nothing, and WRITETEXTFILE sends no answer
        // in any case.
        if (path.isEmpty() || !GetLongString(payload, pos, text))
            break;
        if (!LinkFilePath::MakeFolders(name, path) || !LinkFileService::WriteText(path, text))
            WriteSysLog(GetText(NotWrittenText) + u' ' + Who(slot) + QStringLiteral(" (")
                            + OutsideName::Printable(name) + u')',
                        1);
        break;
    }
    case StationLinkCommand::FILEDATETIMESTAMP:
        // A refused path answers 0, the same as a missing file.
        Answer(slot, code, LongOrZero(path.isEmpty() ? 0 : LinkFileService::TimeStamp(path)));
        break;
    case StationLinkCommand::SCANFORFILES: {
        // The pattern is the name's last part. For "Maps\*.txt" the folder is the resolved Maps
        // folder and the pattern is "*.txt"; a refused path answers an empty list.
        const QString wildcard = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        Answer(slot, code, PackShortString(path.isEmpty() ? QString() : LinkFileService::Scan(path, wildcard)));
        break;
    }
    case StationLinkCommand::READBINARYFILE:
        m_server.QueueAnswer(slot, std::make_unique<FileAnswer>(code, path, FileAnswer::Kind::Binary));
        break;
    default:
        break;
    }
}
