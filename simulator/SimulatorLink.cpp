/*
 * Owns the sockets and the serial port for one station and cuts every send with SendPlan according
 * to the link test options. Listen or OpenComPort sets TCP or serial mode, and Send follows that
 * mode. Incoming TCP data is logged and re-emitted as TcpDataArrived, while serial input is only
 * logged.
 */
#include "SimulatorLink.h"

#include "TrafficLog.h"

#include "platform/ValueConversion.h"
#include "platform/Wait.h"

#include <QDebug>

SimulatorLink::SimulatorLink(TrafficLog& traffic, QObject* parent) : QObject(parent), m_traffic(traffic)
{
    connect(&m_listener, &Winsock::ConnectionRequest, this, &SimulatorLink::Winsock_Connect_ConnectionRequest);
    connect(&m_data, &Winsock::CloseEvent, this, &SimulatorLink::Winsock_Data_Close);
    connect(&m_data, &Winsock::Error, this, &SimulatorLink::Winsock_Data_Error);
    connect(&m_data, &Winsock::DataArrival, this, &SimulatorLink::Winsock_Data_DataArrival);
    connect(&m_comm, &CommPort::OnComm, this, &SimulatorLink::MSComm_OnComm);
}

SimulatorLink::~SimulatorLink() = default;

std::optional<QString> SimulatorLink::Listen(const QString& localPorts)
{
    m_tcpMode = true;
    // For example, "1001, 1002" tries 1001 and then " 1002" with its blank kept.
    const QStringList entries = localPorts.split(u',');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only the first entry loses its blanks; a later one keeps them in the section name.
        const QString entry = i == 0 ? entries.at(i).trimmed() : entries.at(i);
        // An empty entry ends the search, so with "1001,,1002" the port 1002 is never tried.
        if (entry.isEmpty())
            break;
        const double port = Val(entry);
        // Entries whose value lies outside 0 to 65535 are skipped, and the next entry is tried.
        if (port < 0 || port > 65535)
            continue;
        m_listener.SetLocalPort(static_cast<int>(port));
        // The first successful listen wins. The entry text is returned, not the converted number.
        if (m_listener.Listen())
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> SimulatorLink::OpenComPort(const CommsSettings& comms)
{
    m_tcpMode = false;
    m_comm.SetPortNumber(CInt(Val(comms.Port)));
    m_comm.SetSettings(comms.Settings);
    m_comm.SetHandshaking(CInt(Val(comms.FlowControl)));
    m_comm.SetInputLen(0);
    m_comm.SetPortOpen(true);
    // Success is judged by the port's state after the open request.
    if (m_comm.PortOpen())
        return std::nullopt;
    qWarning().noquote() << "Tobrel: serial port:" << m_comm.ErrorDescription();
    return QStringLiteral("Can't open COM%1 (%2)").arg(comms.Port, comms.Settings);
}

void SimulatorLink::CloseComPort()
{
    if (m_comm.PortOpen())
        m_comm.SetPortOpen(false);
}

void SimulatorLink::Send(const QByteArray& data)
{
    if (m_tcpMode)
        SendTcp(data);
    else
        SendCom(data);
}

void SimulatorLink::SendTcp(const QByteArray& data)
{
    // Without a connected station nothing is written or logged.
    if (m_data.State() != Winsock::sckConnected)
        return;
    const QList<QByteArray> pieces = SendPlan::TcpPieces(data, m_options);
    // With the delay, each byte is written, then logged, then followed by a pause. Without the
    // delay, each piece is logged before it is written.
    if (m_options.Delay != 0) {
        for (const QByteArray& piece : pieces) {
            // The station may go away during a pause; the rest is then dropped like any send
            // without a connection.
            if (m_data.State() != Winsock::sckConnected)
                return;
            m_data.SendData(piece);
            m_traffic.Add(TcpSent, {}, piece);
            BytePause();
        }
        return;
    }
    for (const QByteArray& piece : pieces) {
        m_traffic.Add(TcpSent, {}, piece);
        m_data.SendData(piece);
    }
}

void SimulatorLink::SendCom(const QByteArray& data)
{
    if (!m_comm.PortOpen())
        return;
    if (m_options.Delay != 0) {
        for (const QByteArray& piece : SendPlan::ComPieces(data, m_options)) {
            if (!m_comm.PortOpen())
                return;
            m_comm.Output(piece);
            // In serial mode the pause comes before the traffic line, so each byte's line appears
            // 100 ms after the byte went out.
            BytePause();
            m_traffic.Add(ComSent, piece, {});
        }
        return;
    }
    m_traffic.Add(ComSent, data, {});
    m_comm.Output(data);
}

void SimulatorLink::BytePause()
{
    // The predicate never holds, so the wait always runs its full 100 ms.
    Wait::Until([] { return false; }, SendPlan::BytePauseMs, 1);
}

void SimulatorLink::Winsock_Connect_ConnectionRequest(long requestID)
{
    // A station that connects replaces the one before it.
    if (m_data.State() != Winsock::sckClosed)
        m_data.Close();
    m_data.Accept(requestID);
}

void SimulatorLink::Winsock_Data_Close()
{
    m_data.Close();
}

void SimulatorLink::Winsock_Data_Error()
{
    m_data.Close();
}

void SimulatorLink::Winsock_Data_DataArrival()
{
    // An empty read produces neither a traffic line nor a signal.
    const QByteArray bytes = m_data.GetData();
    if (bytes.isEmpty())
        return;
    m_traffic.Add(TcpReceived, {}, bytes);
    emit TcpDataArrived(bytes);
}

void SimulatorLink::MSComm_OnComm()
{
    // Only receive events read data; every other event is ignored.
    if (m_comm.CommEvent() == CommPort::comEvReceive)
        ReceiveCom();
}

void SimulatorLink::ReceiveCom()
{
    if (m_comm.InBufferCount() <= 0)
        return;
    const QByteArray bytes = m_comm.Input();
    if (!bytes.isEmpty())
        m_traffic.Add(ComReceived, bytes, {});
}
