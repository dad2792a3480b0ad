#include "ports/port/cPort.h"

#include "ports/gsm/PinMask.h"
#include "ports/port/PortChannels.h"
#include "ports/decoders/UnstoredAnswer.h"

#include "core/events/EventStoreSync.h"
#include "core/log/DebugViewModel.h"
#include "core/settings/StationState.h"
#include "platform/Ansi.h"
#include "platform/Wait.h"

#include <memory>
#include <utility>

using PortTables::PortType;

namespace {
constexpr int MsPerSecond = 1000;
constexpr int CommandWaitStepMs = 10;
}  // namespace

void cPort::SendBytes(const QString& sendString)
{
    SendBytes(Ansi::Encode(sendString));
}

void cPort::SendBytes(const QByteArray& sendString)
{
    if (sendString.isEmpty())
        return;
    PortChannels& channels = Channels();
    if (m_PortType == PortType::Rs232) {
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
    switch (m_PortType) {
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
    const bool waiting = m_HeldAnswers.Release([this](const QByteArray& answer) { SendBytes(answer); },
                                               [this](const QByteArray& answer) {
                                                   return UnstoredAnswer::For(m_MessageFormat, answer);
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

void cPort::ShowTraffic(const QByteArray& data, qint16 direction) const
{
    AddDebugLine(PinMask::Apply(data, m_PIN), direction, m_PortDescription);
}

qint16 cPort::CommResponse(const QString& sendString, const QString& rsp0, const QString& rsp1, const QString& rsp2,
                           const QString& rsp3, qint16 secondsToWait, const QString& rsp4, bool clearBuffer)
{
    // What came before the command is taken first, as it would have been on its arrival.
    DecodeReceived();
    m_ResponseMask = 0;
    if (clearBuffer) {
        m_ReceiveCount = 0;
        m_ReceiveBuffer.fill('\0');
    }
    m_ExpectedResponses = {rsp0.toUpper(), rsp1.toUpper(), rsp2.toUpper(), rsp3.toUpper()};
    m_AbortResponse = rsp4;
    SendBytes(sendString);

    // Its own clock: a silent modem holds the wait for its seconds, also where no timer runs.
    const StationState& state = State();
    Wait::Until([&] { return m_ResponseMask != 0 || state.ShuttingDown; },
                secondsToWait > 0 ? secondsToWait * MsPerSecond : 0, CommandWaitStepMs);
    m_ExpectedResponses = {};
    return m_ResponseMask;
}
