/*
 * Runs the forwarding link on two sockets. Winsock_Corvane_Connect listens, and each accepted
 * request is taken over by Winsock_Corvane_Data, the single data socket whose close, data and
 * error events the constructor wires up. OpenListener has to run before any peer can connect.
 * Send, the cyclic line and the line feed go out only while the data socket is connected.
 * Corvane() creates one shared instance on first use, and a station reset closes it through a
 * registration. Two counters count timer calls up to their configured periods and restart at zero.
 */
#include "core/forwarding/CorvaneLink.h"
#include "core/settings/StationReset.h"

#include "core/settings/AddressList.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingMessage.h"
#include "core/forwarding/ForwardingSocket.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "platform/ValueConversion.h"

#include <QCoreApplication>
#include <QList>

namespace {

// Source tag for this link's lines in the debug view.
const QString DebugSource = QStringLiteral("CORVANE");
// Used when AllowedAddresses is not set: only the local host may connect.
const QString DefaultAllowedAddresses = QStringLiteral("127.0.0.1");

}  // namespace

CorvaneLink::CorvaneLink(QObject* parent) : QObject(parent)
{
    // Only the listener's connection requests matter. Data, close and error come from the data
    // socket.
    connect(&Winsock_Corvane_Connect, &Winsock::ConnectionRequest, this,
            &CorvaneLink::Winsock_Corvane_Connect_ConnectionRequest);
    connect(&Winsock_Corvane_Data, &Winsock::CloseEvent, this, &CorvaneLink::Winsock_Corvane_Data_Close);
    connect(&Winsock_Corvane_Data, &Winsock::DataArrival, this, &CorvaneLink::Winsock_Corvane_Data_DataArrival);
    connect(&Winsock_Corvane_Data, &Winsock::Error, this, &CorvaneLink::Winsock_Corvane_Data_Error);
}

void CorvaneLink::OpenListener()
{
    // The port comes from the shared settings. The default "-1" means no listener until a port is
    // configured.
    const qint32 port = CLng(Val(ReadSharedIni(QStringLiteral("Corvane"), QStringLiteral("Port"), QStringLiteral("-1"))));
    // Client stations never listen, whatever the port.
    if (port < 0 || State().IsNetworkClient) {
        WriteSysLog(GetText(ForwardingTexts::CorvaneNoListener), 2);
        return;
    }
    // Read once per OpenListener. Later connection requests are checked against this copy.
    m_allowedAddresses =
        ReadSharedIni(QStringLiteral("Corvane"), QStringLiteral("AllowedAddresses"), DefaultAllowedAddresses);
    Winsock_Corvane_Connect.SetLocalPort(port);
    if (!Winsock_Corvane_Connect.Listen()) {
        WriteSysLog(GetText(ForwardingTexts::CorvaneListenFailed) + u' ' + QString::number(port) + u' ' +
                        GetText(ForwardingTexts::CorvaneListenFailedReason) + QStringLiteral(" (") +
                        Winsock_Corvane_Connect.ErrorDescription() + u')',
                    3);
        return;
    }
    WriteSysLog(GetText(ForwardingTexts::CorvaneListening) + u' ' + QString::number(port), 2);
}

void CorvaneLink::Close()
{
    Winsock_Corvane_Data.Close();
    Winsock_Corvane_Connect.Close();
    // The next period counts from zero again.
    m_cyclicCount = 0;
    m_lineFeedCount = 0;
}

bool CorvaneLink::IsConnected() const
{
    return Winsock_Corvane_Data.State() == Winsock::sckConnected;
}

bool CorvaneLink::Send(const QString& text)
{
    return ForwardingSocket::Send(Winsock_Corvane_Data, text, DebugSource);
}

void CorvaneLink::CyclicWritePass()
{
    const ConfigValues& config = Config();
    // A period of 0 or less, or SpeedUpAliveTest, disables the cyclic line, and the counter does
    // not advance meanwhile.
    if (config.CorvaneCyclicWritePeriod <= 0 || State().SpeedUpAliveTest)
        return;
    // With a period of 3, the first two calls return here and the third sends and restarts the
    // count.
    if (++m_cyclicCount < config.CorvaneCyclicWritePeriod)
        return;
    if (IsConnected()) {
        // A blank event with only the current time, so the template expands to now.
        cAlarm fresh;
        fresh.m_TimeStamp = Clock::Now();
        Send(ForwardingMessage(config.CorvaneCyclicWriteString, fresh));
    }
    // The count restarts even when nothing was sent, so a line due while disconnected is dropped,
    // not postponed.
    m_cyclicCount = 0;
}

void CorvaneLink::LineFeedTick()
{
    // Unlike the cyclic line, the line feed also checks for a client station.
    if (State().IsNetworkClient || Config().CorvaneCyclicLineFeedPeriod <= 0)
        return;
    if (++m_lineFeedCount < Config().CorvaneCyclicLineFeedPeriod)
        return;
    if (IsConnected())
        Send(QStringLiteral("\n"));
    m_lineFeedCount = 0;
}

// Only listed peers get in; an unlisted one leaves the current connection alone.
void CorvaneLink::Winsock_Corvane_Connect_ConnectionRequest(long requestID)
{
    const QString peer = Winsock_Corvane_Connect.RemoteHostIP();
    // A refused request is not accepted, and the current connection stays up.
    if (!AddressListAllows(m_allowedAddresses, peer)) {
        WriteSysLog(GetText(ForwardingTexts::CorvanePeerRefused) + u' ' + peer, 3);
        return;
    }
    // An allowed newcomer replaces the current peer, keeping one connection at a time.
    if (Winsock_Corvane_Data.State() != Winsock::sckClosed)
        Winsock_Corvane_Data.Close();
    // If the accept fails, the data socket is left closed and the error is logged.
    if (!Winsock_Corvane_Data.Accept(requestID)) {
        WriteSysLog(GetText(ForwardingTexts::CorvaneError) + QStringLiteral(" (") + Winsock_Corvane_Data.ErrorDescription() +
                        u')',
                    3);
        return;
    }
    WriteSysLog(GetText(ForwardingTexts::CorvaneAccepted), 2);
}

void CorvaneLink::Winsock_Corvane_Data_Close()
{
    WriteSysLog(GetText(ForwardingTexts::CorvaneClosed), 2);
    // Closing on the peer's close puts the socket back in the closed state for the next accept.
    Winsock_Corvane_Data.Close();
}

void CorvaneLink::Winsock_Corvane_Data_DataArrival(long /*bytesTotal*/)
{
    // The data is read and only shown.
    ForwardingSocket::ShowReceived(Winsock_Corvane_Data, DebugSource);
}

void CorvaneLink::Winsock_Corvane_Data_Error(int /*number*/, const QString& description)
{
    WriteSysLog(GetText(ForwardingTexts::CorvaneError) + QStringLiteral(" (") + description + u')', 3);
    // The data socket is closed after any error, so the next allowed request can take it.
    Winsock_Corvane_Data.Close();
}

namespace {

CorvaneLink* TheCorvaneLink = nullptr;

// A link left connected by one user of the station must not reach the next.
void ResetCorvaneLink()
{
    // A reset before first use has nothing to close.
    if (TheCorvaneLink)
        TheCorvaneLink->Close();
}

// Registered during static initialisation, so each station reset closes the link.
const StateResetRegistration corvaneRegistration(&ResetCorvaneLink);

}  // namespace

CorvaneLink& Corvane()
{
    // Parented to the application object, which deletes it at exit.
    if (!TheCorvaneLink)
        TheCorvaneLink = new CorvaneLink(QCoreApplication::instance());
    return *TheCorvaneLink;
}

bool SendToCorvane(const QString& Text)
{
    return Corvane().Send(Text);
}

bool IsStatusToBePassedToCorvane(const cAlarm& Alarm)
{
    // The status is compared as a decimal string with each comma-separated item, exactly and
    // without trimming. With "1,5", status 5 matches; with "1, 5" the item " 5" does not. An empty
    // list never matches.
    const QString status = QString::number(Alarm.m_Status);
    for (const QStringView item : QStringView(Config().CorvaneStatusList).split(u','))
        if (item == status)
            return true;
    return false;
}
