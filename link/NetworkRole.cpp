/*
 * Reads the [NetWork] keys of the station's settings into LinkConfig(), with the keep-alive and
 * timeout bounded, and copies the keep-alive into Config(). From the two addresses it sets whether
 * the station is a client, a server or neither. A station with both addresses may ask the
 * operator, first whether to be the server and then whether to be a client.
 */
#include "link/NetworkRole.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/LinkSettings.h"
#include "platform/ValueConversion.h"

namespace NetworkRole {

namespace {

const QString Section = QStringLiteral("NetWork");

QString Text(const char* key, const char* defaultValue = "")
{
    return ReadIni(Section, QString::fromLatin1(key), QString::fromLatin1(defaultValue)).trimmed();
}

qint32 Number(const char* key, const char* defaultValue)
{
    return CLng(Val(ReadIni(Section, QString::fromLatin1(key), QString::fromLatin1(defaultValue))));
}

bool AskYes(qint32 text)
{
    return MainWindow().ShowMessage(GetText(text), MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes;
}

}  // namespace

qint32 BoundKeepAlive(qint32 ms)
{
    if (ms < 0)
        return 0;
    // For example, -5 gives 0, 0 stays 0, 250 gives 1000 and 3000 stays 3000.
    return ms > 0 && ms < 1000 ? 1000 : ms;
}

qint32 BoundTimeout(qint32 ms)
{
    return ms < 100 ? 100 : ms;
}

void Decide(bool askForMode)
{
    LinkSettings& link = LinkConfig();
    link.ServerAddress = Text("ServerAddress");
    link.ClientAddresses = Text("ClientAddresses");
    link.NetworkPort = Number("NetworkPort", "17666");
    link.NetworkKeepAliveInterval = BoundKeepAlive(Number("NetworkKeepAliveInterval", "5000"));
    link.NetworkReconnectInterval = Number("NetworkReconnectInterval", "60000");
    link.NetworkTimeout = BoundTimeout(Number("NetworkTimeout", "5000"));
    link.AutoLoginUserName = Text("AutoLoginUserName");
    link.AutoLoginPassword = Text("AutoLoginPassword");
    // Both start off here; ConnectToServer reads them from the settings when it connects.
    link.LogTraffic = false;
    link.ViewLoginFormAutomatically = false;
    Config().NetworkKeepAliveInterval = link.NetworkKeepAliveInterval;

    StationState& station = State();
    const bool service = station.RunAsService;
    // A service is never a client. With only ClientAddresses set the station is a server, with
    // only ServerAddress it is a client, and with neither it has no role.
    station.IsNetworkClient = !link.ServerAddress.isEmpty() && !service;
    station.IsNetworkServer = !station.IsNetworkClient && !link.ClientAddresses.isEmpty();
    // The operator is asked only when both addresses are set, askForMode is true and the station
    // is no service; otherwise the roles set above stand.
    if (link.ClientAddresses.isEmpty() || link.ServerAddress.isEmpty() || !askForMode || service)
        return;
    // Both roles are cleared before asking, so declining both questions leaves the station with no
    // role.
    station.IsNetworkClient = false;
    station.IsNetworkServer = false;
    if (AskYes(1082))
        station.IsNetworkServer = true;
    else if (AskYes(1083))
        station.IsNetworkClient = true;
}

}  // namespace NetworkRole
