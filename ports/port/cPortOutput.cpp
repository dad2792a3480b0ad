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
    SendBytes(Ansi::Encode(sendString));
}

void cPort::SendBytes(const QByteArray& sendString)
{
    const PortChannelSettings& channel = m_Settings.Channel;
    if (sendString.isEmpty())
        return;
    PortChannels& channels = Channels();
    if (channel.m_PortType == PortType::Rs232) {
        CommPort* serial = channels.MSComm.Existing(m_CommObjectIndex);
        if (!serial || !serial->PortOpen())
            return;
        if (DebugViewActive())
            ShowTraffic(sendString, 2);
        serial->Output(sendString);
        return;
    }
    Winsock* socket = nullptr;
    int openState = Winsock::sckConnected;
    switch (channel.m_PortType) {
    case PortType::TcpClient: socket = channels.Winsock_Client.Existing(m_CommObjectIndex); break;
    case PortType::TcpServer: socket = channels.Winsock_Server.Existing(m_CommObjectIndex); break;
    case PortType::Udp:
        socket = channels.Winsock_UDP.Existing(m_CommObjectIndex);
        openState = Winsock::sckOpen;
        break;
    default: return;
    }
    if (!socket || socket->State() != openState)
        return;
    socket->SendData(sendString);
    // An answer a receiver waits for does not wait for the rest of the loop's pass.
    socket->Flush();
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
    if (!waiting || m_AnswersWaitForSync)
        return;
    m_AnswersWaitForSync = true;
    const std::weak_ptr<int> alive = m_Lifetime;
    WhenEventStoreSynced([this, alive] {
        if (alive.expired())
            return;
        m_AnswersWaitForSync = false;
        ReleaseAnswers();
    });
}

