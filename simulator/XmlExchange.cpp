/*
 * Sends one text to a "host:port" address over a new socket connection and closes it afterwards.
 * The code waits for the socket state in bounded passes, pumping events between them, and logs the
 * sent text as TCP Tx.
 */
#include "XmlExchange.h"

#include "DelimitedField.h"
#include "TrafficLog.h"

#include "platform/ValueConversion.h"
#include "platform/Wait.h"

XmlExchange::XmlExchange(TrafficLog& traffic, QObject* parent) : QObject(parent), m_traffic(traffic) {}

void XmlExchange::WaitPasses(const std::function<bool()>& done)
{
    for (int pass = 0; pass < Passes; ++pass) {
        if (done())
            return;
        Wait::PumpEvents();
        Wait::Sleep(PassSleepMs);
        Wait::PumpEvents();
    }
}

void XmlExchange::Send(const QByteArray& text, const QString& xmlServer,
                       const std::function<void(const QString&)>& warn)
{
    m_socket.SetRemoteHost(GetDelimitedField(xmlServer, 0, QStringLiteral(":")));
    m_socket.SetRemotePort(CLng(Val(GetDelimitedField(xmlServer, 1, QStringLiteral(":")))));
    // Closing first means the connect always starts from a closed socket.
    m_socket.Close();
    m_socket.Connect();

    // At most 50 passes of 100 ms each, which is about 5 s plus the time spent on events.
    WaitPasses([this] { return m_socket.State() == Winsock::sckConnected || m_socket.State() == Winsock::sckError; });
    if (m_socket.State() == Winsock::sckConnected) {
        m_socket.SendData(text);
        m_traffic.Add(TcpSent, {}, text);
    }
    // A timeout that ends neither connected nor in error sends nothing and warns of nothing.
    if (m_socket.State() == Winsock::sckError)
        warn(QStringLiteral("XML socket could not be opened (") + xmlServer + QStringLiteral(")!"));

    WaitPasses([this] {
        const int state = m_socket.State();
        return state == Winsock::sckClosing || state == Winsock::sckError || state == Winsock::sckClosed;
    });
    m_socket.Close();
}
