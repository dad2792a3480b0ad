#include "link/StationLinkHost.h"

#include "core/calls/MainWindowCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/calls/TranslationCalls.h"
#include "link/LinkSettings.h"
#include "link/NetworkRole.h"
#include "link/ServerCommandHandler.h"
#include "link/ServerLinkCalls.h"
#include "link/StationLinkServer.h"
#include "platform/ValueConversion.h"
#include "platform/Wait.h"
#include "platform/Winsock.h"

#include <QFile>

namespace {

constexpr int ExclamationIcon = 48;
constexpr float ConnectWaitSeconds = 30.0f;
// The countdown is lowered by the 100 ms timer; this bounds the wait should that timer not run.
constexpr int ConnectWaitLimitMs = 31000;

const QString ProbeFileName = QStringLiteral("UNCTest.$$$");

bool IsOn(const QString& value)
{
    return Val(value) != 0;
}

}  // namespace

StationLinkHost::StationLinkHost() = default;

StationLinkHost::~StationLinkHost()
{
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
    if (share.isEmpty()) {
        MainWindow().ShowMessage(GetText(1084), MsgBox::OkOnly | ExclamationIcon);
        WriteSysLog(GetText(1084), 3);
        station.NoServerShare = true;
        station.SharedFolder.clear();
        return true;
    }
    if (!share.endsWith(u'/') && !share.endsWith(u'\\'))
        share += u'/';
    station.SharedFolder = share;
    QFile probe(share + ProbeFileName);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        station.ConnectionLost = true;
        return false;
    }
    probe.close();
    probe.remove();
    station.NoServerShare = false;
    return true;
}

bool StationLinkHost::ConnectToServer()
{
    LinkSettings& link = LinkConfig();
    link.LogTraffic = IsOn(ReadIni("NetWork", "LogTraffic", "0"));
    link.ViewLoginFormAutomatically = IsOn(ReadIni("NetWork", "ViewLoginFormAutomatically", "0"));
    // Receiving frames is the client end's; here the first connection is made and held.
    m_client = std::make_unique<Winsock>();
    m_client->SetRemoteHost(link.ServerAddress);
    m_client->SetRemotePort(link.NetworkPort);
    QObject::connect(m_client.get(), &Winsock::Error, m_client.get(), [client = m_client.get()] { client->Close(); });
    StationState& station = State();
    station.WaitSecondsLeft = ConnectWaitSeconds;
    const bool started = m_client->Connect();
    if (started) {
        Wait::Until(
            [&] {
                const int state = m_client->State();
                return state == Winsock::sckConnected || state == Winsock::sckClosed || state == Winsock::sckError
                       || station.WaitSecondsLeft <= 0;
            },
            ConnectWaitLimitMs);
    }
    const bool connected = m_client->State() == Winsock::sckConnected;
    station.ConnectionLost = !connected;
    if (!connected)
        return false;
    WriteSysLog(m_client->LocalIP() + u' ' + GetText(1076) + u' ' + link.ServerAddress + u':'
                    + QString::number(link.NetworkPort),
                2);
    return true;
}

bool StationLinkHost::ListenForClients()
{
    auto server = std::make_unique<StationLinkServer>();
    if (!server->Listen(LinkConfig().NetworkPort)) {
        State().ConnectionLost = true;
        return false;
    }
    m_server = std::move(server);
    m_serverCalls = std::make_unique<ServerLinkCalls>(*m_server);
    m_commands = std::make_unique<ServerCommandHandler>(*m_server, *m_serverCalls);
    SetTranslationLink(m_serverCalls.get());
    return true;
}

void StationLinkHost::SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code)
{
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
