/*
 * Drives the Tarvik TCP link. The constructor routes the socket's four events to their handlers.
 * The port timer calls TimerTick, which sends keep-alives and calls Reconnect when the shared
 * TarvikReconnectCountdown runs out. The close and error handlers reset that countdown, so the
 * next attempt waits a full interval. Tarvik() makes one link on first use, parented to the
 * application object, and a state-reset registration closes it between station users.
 */
#include "core/forwarding/TarvikLink.h"
#include "core/settings/StationReset.h"

#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingSocket.h"
#include "core/forwarding/ForwardingTexts.h"
#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "core/log/SystemLog.h"
#include "platform/ValueConversion.h"

#include <QCoreApplication>

namespace {
const QString TarvikDebugSource = QStringLiteral("Tarvik");
}  // namespace

TarvikLink::TarvikLink(QObject* parent) : QObject(parent)
{
    connect(&Winsock_Tarvik, &Winsock::ConnectEvent, this, &TarvikLink::Winsock_Tarvik_Connect);
    connect(&Winsock_Tarvik, &Winsock::CloseEvent, this, &TarvikLink::Winsock_Tarvik_Close);
    connect(&Winsock_Tarvik, &Winsock::DataArrival, this, &TarvikLink::Winsock_Tarvik_DataArrival);
    connect(&Winsock_Tarvik, &Winsock::Error, this, &TarvikLink::Winsock_Tarvik_Error);
}

bool TarvikLink::IsConnected() const
{
    return Winsock_Tarvik.State() == Winsock::sckConnected;
}

bool TarvikLink::Send(const QString& text)
{
    return ForwardingSocket::Send(Winsock_Tarvik, text, TarvikDebugSource);
}

void TarvikLink::TimerTick(qint32 intervalMs)
{
    const ConfigValues& config = Config();
    // A client station, or a reconnect interval of 0 or less, leaves the link idle: no keep-alive
    // and no countdown.
    if (State().IsNetworkClient || config.TarvikReconnectInterval <= 0)
        return;
    if (config.TarvikKeepAliveInterval > 0) {
        // Elapsed time adds up across ticks; e.g. with 1000 ms ticks and an interval of 5000, the
        // line feed goes out on every fifth tick.
        m_keepAliveElapsed += intervalMs;
        if (m_keepAliveElapsed >= config.TarvikKeepAliveInterval) {
            // The result of Send is not checked, so the count starts again even when nothing was
            // sent.
            Send(QStringLiteral("\n"));
            m_keepAliveElapsed = 0;
        }
    }
    State().TarvikReconnectCountdown -= intervalMs;
    if (State().TarvikReconnectCountdown <= 0) {
        Reconnect();
        // The countdown starts again after each attempt, whether or not it connected; Reconnect
        // returns at once when already connected.
        State().TarvikReconnectCountdown = config.TarvikReconnectInterval;
    }
}

void TarvikLink::Reconnect()
{
    if (IsConnected())
        return;
    const QString separator = QStringLiteral(":");
    const QString& address = Config().TarvikServerAddress;
    Winsock_Tarvik.SetRemoteHost(GetField(address, 0, separator));
    Winsock_Tarvik.SetRemotePort(CLng(Val(GetField(address, 1, separator))));
    Winsock_Tarvik.Connect();
}

void TarvikLink::Close()
{
    Winsock_Tarvik.Close();
    // With the count at 0, the first keep-alive after a new connection waits a full interval.
    m_keepAliveElapsed = 0;
}

QString TarvikLink::Peer() const
{
    return Winsock_Tarvik.RemoteHost() + u':' + QString::number(Winsock_Tarvik.RemotePort());
}

void TarvikLink::Winsock_Tarvik_Connect()
{
    WriteSysLog(GetText(ForwardingTexts::TarvikConnected) + QStringLiteral(" (") + Peer() + u')', 2);
}

void TarvikLink::Winsock_Tarvik_Close()
{
    // The countdown starts again, so the next attempt comes a full TarvikReconnectInterval after
    // the close.
    State().TarvikReconnectCountdown = Config().TarvikReconnectInterval;
    WriteSysLog(GetText(ForwardingTexts::TarvikClosed) + QStringLiteral(" (") + Peer() + u')', 3);
    Winsock_Tarvik.Close();
}

void TarvikLink::Winsock_Tarvik_DataArrival(long /*bytesTotal*/)
{
    ForwardingSocket::ShowReceived(Winsock_Tarvik, TarvikDebugSource);
}

void TarvikLink::Winsock_Tarvik_Error(int /*number*/, const QString& description)
{
    // Handled like a close, but the socket's error description is logged too.
    State().TarvikReconnectCountdown = Config().TarvikReconnectInterval;
    WriteSysLog(GetText(ForwardingTexts::TarvikClosed) + QStringLiteral(" (") + description + QStringLiteral(") (") + Peer() +
                    u')',
                3);
    Winsock_Tarvik.Close();
}

namespace {

// Once made, it is owned through its Qt parent, the application object, and is not deleted here.
TarvikLink* TheTarvikLink = nullptr;

// A link left connected by one user of the station must not reach the next.
void ResetTarvikLink()
{
    // Only a link already made is closed; the reset never creates one.
    if (TheTarvikLink)
        TheTarvikLink->Close();
}

const StateResetRegistration tarvikRegistration(&ResetTarvikLink);

}  // namespace

TarvikLink& Tarvik()
{
    if (!TheTarvikLink)
        TheTarvikLink = new TarvikLink(QCoreApplication::instance());
    return *TheTarvikLink;
}

bool SendToTarvik(const QString& Text)
{
    // Goes through Tarvik(), so the first call creates the link.
    return Tarvik().Send(Text);
}
