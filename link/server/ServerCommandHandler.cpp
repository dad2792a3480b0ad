#include "link/server/ServerCommandHandler.h"

#include "core/forwarding/CorvaneLink.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "link/wire/LinkEncoding.h"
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

}  // namespace

ServerCommandHandler::ServerCommandHandler(StationLinkServer& server, ServerLinkCalls& calls)
    : m_server(server), m_calls(calls)
{
    m_server.SetFrameHandler([this](int slot, const StationLinkFrame& frame) { Handle(slot, frame); });
    QObject::connect(&m_server, &StationLinkServer::SlotClosed, &m_server, [this](int slot) {
        if (slot >= 0 && slot < int(m_logins.size()))
            m_logins[size_t(slot)] = SlotLogin();
    });
}

const SlotLogin& ServerCommandHandler::Login(int slot) const
{
    return m_logins.at(size_t(slot));
}

QString ServerCommandHandler::Who(int slot) const
{
    return m_server.PeerAddress(slot) + QStringLiteral(" [%1] '").arg(slot)
           + OutsideName::Printable(Login(slot).LoginName) + u'\'';
}

void ServerCommandHandler::Answer(int slot, int code, const QByteArray& payload)
{
    m_server.SendToClients(StationLinkServer::ToOneClient, slot, code, payload);
}

bool ServerCommandHandler::Permitted(int slot, int code)
{
    const qint32 required = LinkRights::RequiredLevel(code);
    if (required == 0 || (Login(slot).LoggedIn && Login(slot).Level >= required))
        return true;
    WriteSysLog(GetText(RefusedCommandText) + u' ' + Who(slot) + u' ' + CommandWord(code), 1);
    return false;
}

void ServerCommandHandler::Handle(int slot, const StationLinkFrame& frame)
{
    if (slot < 0 || slot >= int(m_logins.size()) || !Permitted(slot, frame.Code))
        return;
    const QByteArray& payload = frame.Payload;
    switch (static_cast<StationLinkCommand>(frame.Code)) {
    case StationLinkCommand::INITIALDATA:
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
    const std::optional<SlotLogin> login = read ? UserFile::Login(loginName, password) : std::nullopt;
    const QString shownName = QStringLiteral(" '") + OutsideName::Printable(loginName) + u'\'';
    if (!login) {
        m_logins[size_t(slot)] = SlotLogin();
        Answer(slot, CodeOf(StationLinkCommand::LOGOUT), {});
        WriteSysLog(m_server.PeerAddress(slot) + u' ' + GetText(1090) + shownName, 2);
        return;
    }
    m_logins[size_t(slot)] = *login;
    Answer(slot, CodeOf(StationLinkCommand::LOGIN),
           LongOrZero(login->Level) + PackShortString(login->UserName) + PackShortString(login->Signature));
    WriteSysLog(m_server.PeerAddress(slot) + u' ' + GetText(1091) + shownName, 2);
}

void ServerCommandHandler::HandleLogout(int slot)
{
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
        Answer(slot, code, PackLongString(path.isEmpty() ? QString() : LinkFileService::ReadText(path)));
        break;
    case StationLinkCommand::WRITETEXTFILE: {
        QString text;
        if (path.isEmpty() || !GetLongString(payload, pos, text))
            break;
        if (!LinkFileService::WriteText(path, text))
            WriteSysLog(GetText(NotWrittenText) + u' ' + Who(slot) + QStringLiteral(" (")
                            + OutsideName::Printable(name) + u')',
                        1);
        break;
    }
    case StationLinkCommand::FILEDATETIMESTAMP:
        Answer(slot, code, LongOrZero(path.isEmpty() ? 0 : LinkFileService::TimeStamp(path)));
        break;
    case StationLinkCommand::SCANFORFILES: {
        const QString wildcard = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        Answer(slot, code, PackShortString(path.isEmpty() ? QString() : LinkFileService::Scan(path, wildcard)));
        break;
    }
    case StationLinkCommand::READBINARYFILE:
        Answer(slot, code, PackLongString(path.isEmpty() ? QByteArray() : LinkFileService::ReadBinary(path)));
        break;
    default:
        break;
    }
}
