/*
 * Implements the station link for both roles. It decides the role, probes a client's server share,
 * and either connects a client or starts a listening server, then forwards the station's send
 * calls to whichever side exists. The server, its calls and its command handler are created
 * together only after listening succeeds, and the calls are installed as the translation link.
 * Each forwarding method does nothing while its side is missing, so a call meant for the other
 * role is dropped. As an event observer it relays stored-event changes, skipping reloads and
 * changes that came from the server.
 */
#include "link/StationLinkHost.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/EventOwner.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/calls/TranslationCalls.h"
#include "link/client/ClientFileRequests.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/wire/NamedIdCode.h"
#include "link/NetworkRole.h"
#include "link/server/ServerCommandHandler.h"
#include "link/server/ServerLinkCalls.h"
#include "link/client/StationLinkClient.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "platform/ValueConversion.h"

#include <QFile>

namespace {

constexpr int ExclamationIcon = 48;

// The share is tested by creating this file in it and removing it again.
const QString ProbeFileName = QStringLiteral("UNCTest.$$$");

bool IsOn(const QString& value)
{
    // For example, "1" is on and "0" is off.
    return Val(value) != 0;
}

}  // namespace

StationLinkHost::StationLinkHost()
{
    // The host stays subscribed for its whole life; the destructor unsubscribes it.
    StoredEvents().Subscribe(this);
}

void StationLinkHost::EventsChanged(const EventChange& change)
{
    // Reloads and changes that came from the server are not passed on, so no change goes back to
    // where it came from.
    if (change.kind == EventChange::Kind::Reloaded || change.fromServer)
        return;
    if (State().IsNetworkClient) {
        // A client's new events stay its own; its changes go to the server.
        if (change.kind == EventChange::Kind::Changed)
            SendAlarmToServer(*change.alarm);
        return;
    }
    // Added events go to every client as NEWEVENT and any other kind as OLDEVENT; the index is -1
    // because no single client is meant.
    if (State().IsNetworkServer)
        SendAlarmToNetwork(StationLinkServer::ToAllClients, -1, *change.alarm,
                           change.kind == EventChange::Kind::Added ? LinkCode::NEWEVENT : LinkCode::OLDEVENT);
}

StationLinkHost::~StationLinkHost()
{
    StoredEvents().Unsubscribe(this);
    // The translation link is cleared only while it still points at this host's calls, so a link
    // installed elsewhere in the meantime is kept.
    if (m_serverCalls && &TranslationLink() == m_serverCalls.get())
        SetTranslationLink(nullptr);
}

void StationLinkHost::DecideNetworkRole(bool askForMode)
{
    NetworkRole::Decide(askForMode);
}

bool StationLinkHost::ProbeServerShare()
{
    StationState& station = State();
    QString share = ReadIni("NetWork", "ServerUNC", "").trimmed();
    // With no share configured, the operator is told, the station runs without a share and true is
    // returned; this does not count as a lost link.
    if (share.isEmpty()) {
        MainWindow().ShowMessage(GetText(1084), MsgBox::OkOnly | ExclamationIcon);
        WriteSysLog(GetText(1084), 3);
        station.NoServerShare = true;
        station.SharedFolder.clear();
        return true;
    }
    // A trailing separator is added so that the probe name and later paths join onto the folder,
    // for example "Data" becomes "Data/".
    if (!share.endsWith(u'/') && !share.endsWith(u'\\'))
        share += u'/';
    station.SharedFolder = share;
    QFile probe(share + ProbeFileName);
    // When the probe cannot be created, the link counts as lost and SharedFolder still holds the
    // share.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        station.ConnectionLost = true;
        return false;
    }
    probe.close();
    probe.remove();
    // NoServerShare is cleared only after a write in the share has succeeded.
    station.NoServerShare = false;
    return true;
}

bool StationLinkHost::ConnectToServer()
{
    LinkSettings& link = LinkConfig();
    // These are read on each connect and replace the false that Decide set.
    link.LogTraffic = IsOn(ReadIni("NetWork", "LogTraffic", "0"));
    link.ViewLoginFormAutomatically = IsOn(ReadIni("NetWork", "ViewLoginFormAutomatically", "0"));
    // The client is created before connecting and kept even when this first connection fails, so
    // later send calls still reach it.
    m_client = std::make_unique<StationLinkClient>();
    if (!m_client->ReconnectNetworkClient())
        return false;
    m_client->LogConnected();
    return true;
}

bool StationLinkHost::ListenForClients()
{
    auto server = std::make_unique<StationLinkServer>();
    // On failure nothing is kept and the link is marked lost, so Server() stays null until
    // listening succeeds.
    if (!server->Listen(LinkConfig().NetworkPort)) {
        State().ConnectionLost = true;
        return false;
    }
    m_server = std::move(server);
    // The calls and the handler refer to the server, and the handler also to the calls, so each is
    // created after what it uses; members are destroyed in the reverse order.
    m_serverCalls = std::make_unique<ServerLinkCalls>(*m_server);
    m_commands = std::make_unique<ServerCommandHandler>(*m_server, *m_serverCalls);
    // From here on, translation changes reach the clients through m_serverCalls.
    SetTranslationLink(m_serverCalls.get());
    return true;
}

void StationLinkHost::SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code)
{
    // This and the server forwards below do nothing until ListenForClients has succeeded.
    if (m_serverCalls)
        m_serverCalls->SendAlarmToNetwork(mode, clientIndex, alarm, code);
}

void StationLinkHost::SendServiceModeToClients(const QString& translationName, const QString& idCode,
                                               qint16 serviceMode, const DateValue& periodBegin,
                                               const DateValue& periodEnd)
{
    if (m_serverCalls)
        m_serverCalls->SendServiceModeToClients(translationName, idCode, serviceMode, periodBegin, periodEnd);
}

void StationLinkHost::SendAliveTestResetToClients(const QString& translationName, const QString& idCode)
{
    if (m_serverCalls)
        m_serverCalls->SendAliveTestResetToClients(translationName, idCode);
}

void StationLinkHost::ResendTranslationsToClients()
{
    if (m_serverCalls)
        m_serverCalls->ResendTranslationsToClients();
}

void StationLinkHost::DropSilentClients(qint32 silenceLimitSeconds)
{
    if (m_serverCalls)
        m_serverCalls->DropSilentClients(silenceLimitSeconds);
}

void StationLinkHost::ShutDownServer()
{
    if (m_serverCalls)
        m_serverCalls->ShutDownServer();
}

void StationLinkHost::SendAlarmToServer(const cAlarm& alarm)
{
    // A client sends its changed events to the server as OLDEVENT, in the same record form the
    // server sends.
    if (m_client)
        m_client->SendToServer(CodeOf(StationLinkCommand::OLDEVENT), LinkEventRecord::Build(alarm));
}

QString StationLinkHost::LoggedInUserSignature() const
{
    // Both user values come from the client link state that a LOGIN frame fills and a LOGOUT frame
    // clears.
    return ClientLink().LoggedInUserSignature;
}

QString StationLinkHost::LoggedInUserName() const
{
    return ClientLink().LoggedInUserName;
}

void StationLinkHost::SendAliveTestResetToServer(const QString& translationName, const QString& idCode)
{
    // The payload starts with the translation and code names, the form the server reads first.
    SendToServer(CodeOf(StationLinkCommand::RESETALIVETESTTIMER), NamedIdCode::Pack(translationName, idCode));
}

void StationLinkHost::SendServiceModeToServer(const QString& translationName, const QString& idCode,
                                              qint16 serviceMode, const DateValue& periodBegin,
                                              const DateValue& periodEnd)
{
    SendToServer(CodeOf(StationLinkCommand::SETSERVICEMODE),
                 NamedIdCode::PackServiceMode(translationName, idCode, serviceMode, periodBegin, periodEnd));
}

QString StationLinkHost::ScanForFiles(const QString& pattern)
{
    // With no answer the list is empty and so is the result; names are joined with "|", so A.TXT
    // and B.TXT give "A.TXT|B.TXT".
    return ClientFileRequests::ScanForFiles(pattern).value_or(QStringList()).join(u'|');
}

void StationLinkHost::SendLogout()
{
    SendToServer(CodeOf(StationLinkCommand::LOGOUT), QByteArray());
}

bool StationLinkHost::ConnectionLost() const
{
    return State().ConnectionLost;
}

void StationLinkHost::SendToServer(int code, const QByteArray& payload)
{
    if (m_client)
        m_client->SendToServer(code, payload);
}

bool StationLinkHost::SendRequestAndWait(int code, const QByteArray& payload)
{
    // False with no client, or for any reply other than Answered, such as a request that got no
    // answer.
    return m_client && m_client->SendRequestAndWait(code, payload) == StationLinkClient::Reply::Answered;
}

void StationLinkHost::SendKeepAlive()
{
    if (m_client)
        m_client->SendToServer(CodeOf(StationLinkCommand::KEEPALIVE));
}

bool StationLinkHost::NetworkReconnect()
{
    // Without a reconnect interval or a window, false is returned without trying.
    if (LinkConfig().NetworkReconnectInterval <= 0 || !m_reconnectWindow)
        return false;
    return m_reconnectWindow();
}

void StationLinkHost::SetReconnectWindow(std::function<bool()> window)
{
    m_reconnectWindow = std::move(window);
}
