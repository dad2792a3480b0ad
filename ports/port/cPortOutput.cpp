/*
 * Sends outgoing bytes on the port's channel and holds answers back until they may leave. Text is
 * encoded to bytes first. Bytes go to the serial line when the port is RS-232 and open, or else to
 * the TCP client, TCP server or UDP socket when that socket is in its sending state, and are shown
 * in the debug view when it is active. SendAnswers queues answers in m_HeldAnswers and sends what
 * may leave. While some still wait, one retry is scheduled for when the event store has synced,
 * guarded by m_AnswersWaitForSync and m_Lifetime.
 */
#include "ports/port/cPort.h"

#include "ports/port/PortChannels.h"
#include "ports/decoders/UnstoredAnswer.h"

#include "core/events/EventStoreSync.h"
#include "core/log/DebugViewModel.h"
#include "platform/Ansi.h"

#include <memory>
#include <utility>

using PortTables::PortType;

void cPort::SendBytes(const QString& sendString)
{
    // Text goes through Ansi::Encode and then takes the byte path below.
    SendBytes(Ansi::Encode(sendString));
}

namespace {

// The port's socket while it can send; null otherwise.
Winsock* OpenSocket(qint16 portType, qint16 index)
{
    PortChannels& channels = Channels();
    Winsock* socket = nullptr;
    // TCP sockets send only once connected; a UDP socket sends as soon as it is open.
    int openState = Winsock::sckConnected;
    switch (portType) {
    case PortType::TcpClient: socket = channels.Winsock_Client.Existing(index); break;
    case PortType::TcpServer: socket = channels.Winsock_Server.Existing(index); break;
    case PortType::Udp:
        socket = channels.Winsock_UDP.Existing(index);
        openState = Winsock::sckOpen;
        break;
    // Every other port type, RS-232 among them, has no socket here.
    default: return nullptr;
    }
    return socket && socket->State() == openState ? socket : nullptr;
}

}  // namespace

void cPort::SendBytes(const QByteArray& sendString)
{
    const PortChannelSettings& channel = m_Settings.Channel;
    // Empty input sends nothing and shows nothing in the debug view.
    if (sendString.isEmpty())
        return;
    if (channel.m_PortType == PortType::Rs232) {
        CommPort* serial = Channels().MSComm.Existing(m_CommObjectIndex);
        if (!serial || !serial->PortOpen())
            return;
        if (DebugViewActive())
            ShowTraffic(sendString, 2);
        serial->Output(sendString);
        return;
    }
    Winsock* socket = OpenSocket(channel.m_PortType, m_CommObjectIndex);
    // Bytes for a socket that is not in its sending state are dropped without a log line.
    if (!socket)
        return;
    socket->SendData(sendString);
    if (DebugViewActive())
        ShowTraffic(sendString, 2);
}

void cPort::SendAnswers(QList<QByteArray> answers, quint64 before, quint64 after)
{
    m_HeldAnswers.Add(std::move(answers), before, after);
    ReleaseAnswers();
}

void cPort::ReleaseAnswers()
{
    const qint16 messageFormat = m_Settings.Channel.m_MessageFormat;
    const bool waiting = m_HeldAnswers.Release([this](const QByteArray& answer) { SendBytes(answer); },
                                               [messageFormat](const QByteArray& answer) {
                                                   return UnstoredAnswer::For(messageFormat, answer);
                                               });
    // Answers a receiver waits for do not wait for the rest of the loop's pass; those released
    // together leave together.
    if (Winsock* socket = OpenSocket(m_Settings.Channel.m_PortType, m_CommObjectIndex))
        socket->Flush();
    // At most one retry waits on the sync; the flag stays set until that callback runs, so further
    // calls here schedule no second one.
    if (!waiting || m_AnswersWaitForSync)
        return;
    m_AnswersWaitForSync = true;
    // The weak pointer lets the callback see that the port was destroyed before the sync, and then
    // do nothing.
    const std::weak_ptr<int> alive = m_Lifetime;
    WhenEventStoreSynced([this, alive] {
        if (alive.expired())
            return;
        m_AnswersWaitForSync = false;
        ReleaseAnswers();
    });
}

