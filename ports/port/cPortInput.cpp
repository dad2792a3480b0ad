#include "ports/port/cPort.h"

#include "ports/port/PortChannels.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortStationEvents.h"
#include "ports/port/PortTexts.h"

#include "core/settings/ConfigValues.h"
#include "core/log/DebugViewModel.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <exception>

using PortTables::PortType;

namespace {
constexpr int MsPerSecond = 1000;
constexpr int CommandWaitStepMs = 10;
}  // namespace

void cPort::ReceiveMSComm(qint16 /*index*/)
{
    CommPort* serial = Channels().MSComm.Existing(m_CommObjectIndex);
    if (!serial || serial->InBufferCount() == 0)
        return;
    TakeReceived(serial->Input());
}

void cPort::ReceiveIP(qint16 index)
{
    const PortChannelSettings& channel = m_Settings.Channel;
    PortChannels& channels = Channels();
    Winsock* socket = channel.m_PortType == PortType::TcpClient   ? channels.Winsock_Client.Existing(index)
                      : channel.m_PortType == PortType::TcpServer ? channels.Winsock_Server.Existing(index)
                      : channel.m_PortType == PortType::Udp       ? channels.Winsock_UDP.Existing(index)
                                                          : nullptr;
    if (!socket)
        return;
    // Anyone can send a datagram; only the receiver the settings name is heard.
    if (channel.m_PortType == PortType::Udp && !socket->DatagramFromRemoteHost()) {
        socket->GetData();
        ++m_Input.m_RefusedDatagrams;
        if (DebugViewActive())
            AddDebugLine(GetText(PortTexts::DatagramRefused) + " " + socket->RemoteHostIP() + " (" +
                             QString::number(m_Input.m_RefusedDatagrams) + ")",
                         1, m_PortDescription);
        return;
    }
    TakeReceived(socket->GetData());
}

void cPort::TakeReceived(const QByteArray& piece)
{
    if (DebugViewActive())
        ShowTraffic(piece, 1);
    m_Input.m_LastReceiveTimer = SecondsSinceMidnight();
    // The operator talks to the receiver by hand: its answers are only shown.
    if (IsPortSelectedForDebug()) {
        m_Input.m_ReceiveCount = 0;
        return;
    }
    if (piece.isEmpty())
        return;
    if (m_Input.m_PendingBytes + piece.size() > PortTables::PendingInputLimit) {
        ReportInputDropped();
        return;
    }
    m_Input.m_PendingPieces.append(piece);
    m_Input.m_PendingBytes += piece.size();
    PostDecodeReceived();
}

// What the old caller sent and was not decoded is its own to send again, and nothing is
// answered for it: an answer still held would reach the new caller.
void cPort::TakeNewCaller()
{
    m_Input.m_AlarmBuffer.clear();
    m_Input.m_AlarmBufferScan = ScanMemory();
    m_Input.m_PendingPieces.clear();
    m_Input.m_PendingBytes = 0;
    m_HeldAnswers.Clear();
}

void cPort::PostDecodeReceived()
{
    if (m_Input.m_DecodePosted)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        DecodeReceived();
        return;
    }
    m_Input.m_DecodePosted = true;
    const std::weak_ptr<int> alive = m_Lifetime;
    QMetaObject::invokeMethod(
        application,
        [this, alive] {
            if (alive.expired())
                return;
            m_Input.m_DecodePosted = false;
            DecodeReceived();
        },
        Qt::QueuedConnection);
}

void cPort::DecodeReceived()
{
    // A decoder that waits lets events run; pieces that arrive meanwhile wait for this pass.
    if (m_Input.m_Decoding)
        return;
    m_Input.m_Decoding = true;
    // A bounded share per pass, so a flood on one port leaves the event loop turning.
    qsizetype budget = PortTables::DecodeBytesPerPass;
    while (!m_Input.m_PendingPieces.isEmpty() && budget > 0) {
        QByteArray piece = m_Input.m_PendingPieces.takeFirst();
        if (piece.size() > budget) {
            m_Input.m_PendingPieces.prepend(piece.sliced(budget));
            piece.truncate(budget);
        }
        m_Input.m_PendingBytes -= piece.size();
        budget -= piece.size();
        const Profile::ReadPass settingsRead;
        DecodePiece(piece);
    }
    m_Input.m_Decoding = false;
    if (!m_Input.m_PendingPieces.isEmpty())
        PostDecodeReceived();
}

void cPort::DecodePiece(const QByteArray& piece)
{
    try {
        if (m_Settings.Channel.m_BlockMode) {
            ParseTelegrams(piece);
            m_Input.m_ReceiveCount = 0;
        } else {
            CutLines(piece);
        }
    } catch (const std::exception& error) {
        DecoderFailed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        DecoderFailed(QString());
    }
}

// What the decoder held may be what made it fail: it goes, the port goes on.
void cPort::DecoderFailed(const QString& reason)
{
    m_Input.m_AlarmBuffer.clear();
    m_Input.m_ReceiveCount = 0;
    WriteSysLog(GetText(PortTexts::DecoderFailed) + u' ' + PortHead() + (reason.isEmpty() ? QString() : " (" + reason + u')'),
                1);
}

// The held text goes rather than the new bytes: a decoder stuck on a telegram that never
// ends takes up again with what comes next.
void cPort::MakeRoomInAlarmBuffer(qsizetype incoming)
{
    if (m_Input.m_AlarmBuffer.isEmpty())
        m_Input.m_InputDroppedLogged = false;
    if (m_Input.m_AlarmBuffer.size() + incoming <= PortTables::AlarmBufferLimit)
        return;
    ReportInputDropped();
    m_Input.m_AlarmBuffer.clear();
}

void cPort::ReportInputDropped()
{
    if (m_Input.m_InputDroppedLogged)
        return;
    m_Input.m_InputDroppedLogged = true;
    WriteSysLog(GetText(PortTexts::InputDropped) + u' ' + PortHead(), 1);
}

void cPort::CutLines(const QByteArray& piece)
{
    QByteArray& buffer = m_Input.m_ReceiveBuffer;
    if (m_Input.m_CaptureReceivedText) {
        MakeRoomInAlarmBuffer(piece.size());
        m_Input.m_AlarmBuffer += piece;
    }
    qsizetype taken = 0;
    while (taken < piece.size()) {
        if (m_Input.m_ReceiveCount >= PortTables::ReceiveBufferSize) {
            // One line longer than the buffer: the line is lost, reception goes on.
            WriteSysLog(GetText(PortTexts::BufferOverflow), 1);
            m_Input.m_ReceiveCount = 0;
        }
        const qsizetype room = PortTables::ReceiveBufferSize - m_Input.m_ReceiveCount;
        const qsizetype count = std::min(room, piece.size() - taken);
        std::memcpy(buffer.data() + m_Input.m_ReceiveCount, piece.constData() + taken, size_t(count));
        m_Input.m_ReceiveCount = qint16(m_Input.m_ReceiveCount + count);
        taken += count;

        for (;;) {
            const qsizetype lineFeed = QByteArrayView(buffer.constData(), m_Input.m_ReceiveCount).indexOf('\n');
            if (lineFeed < 0)
                break;
            QByteArray line(buffer.constData(), lineFeed);
            // Out of the buffer before anyone sees it, so whatever runs meanwhile finds it gone.
            const qsizetype rest = m_Input.m_ReceiveCount - (lineFeed + 1);
            std::memmove(buffer.data(), buffer.constData() + lineFeed + 1, size_t(rest));
            m_Input.m_ReceiveCount = qint16(rest);

            const QString upperLine = Ansi::Decode(line).toUpper();
            for (int k = 0; k < int(m_Input.m_ExpectedResponses.size()); ++k) {
                if (!m_Input.m_ExpectedResponses[k].isEmpty() && upperLine.contains(m_Input.m_ExpectedResponses[k])) {
                    m_Input.m_ResponseMask = qint16(m_Input.m_ResponseMask | (1 << k));
                    break;
                }
            }
            if (!m_Input.m_AbortResponse.isEmpty() && upperLine.contains(m_Input.m_AbortResponse))
                m_Input.m_ResponseMask = 0;

            line.replace('\r', QByteArray());
            if (!line.isEmpty())
                HandleModemLine(line);
        }
    }
}

void cPort::ParseTelegrams(const QByteArray& received)
{
    const PortHooks::TelegramParser* found = PortHooks::FindTelegramParser(m_Settings.Channel.m_MessageFormat);
    // A format without a decoder keeps nothing of what it receives.
    if (!found)
        return;
    MakeRoomInAlarmBuffer(received.size());
    const PortHooks::TelegramParser parser = *found;
    parser(*this, received);
}

void cPort::HandleModemLine(const QByteArray& line)
{
    const PortHooks::ModemLineHandler handler = PortHooks::GetModemLineHandler();
    if (handler)
        handler(*this, line);
}

void cPort::MarkTelegramReceived()
{
    m_Service.m_LastValidTelegram = Clock::Now();
    if (!m_Service.m_HaventReceivedTestTelegram)
        return;
    RaisePortConditionEvent(*this, Config().TestTelegramRestoreCode);
    WriteSysLog(GetText(PortTexts::ReceiverPort) + " '" + m_PortDescription + "' " + GetText(PortTexts::TelegramsBack), 2);
    m_Service.m_HaventReceivedTestTelegram = false;
}

qint16 cPort::CommResponse(const QString& sendString, const QString& rsp0, const QString& rsp1, const QString& rsp2,
                           const QString& rsp3, qint16 secondsToWait, const QString& rsp4, bool clearBuffer)
{
    // What came before the command is taken first, as it would have been on its arrival.
    DecodeReceived();
    m_Input.m_ResponseMask = 0;
    if (clearBuffer) {
        m_Input.m_ReceiveCount = 0;
        m_Input.m_ReceiveBuffer.fill('\0');
    }
    m_Input.m_ExpectedResponses = {rsp0.toUpper(), rsp1.toUpper(), rsp2.toUpper(), rsp3.toUpper()};
    m_Input.m_AbortResponse = rsp4;
    SendBytes(sendString);

    // Its own clock: a silent modem holds the wait for its seconds, also where no timer runs.
    const StationState& state = State();
    Wait::Until([&] { return m_Input.m_ResponseMask != 0 || state.ShuttingDown; },
                secondsToWait > 0 ? secondsToWait * MsPerSecond : 0, CommandWaitStepMs);
    m_Input.m_ExpectedResponses = {};
    return m_Input.m_ResponseMask;
}
