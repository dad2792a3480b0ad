/*
 * Serves up to eight client stations over the station link. Arriving bytes are appended to the
 * slot's receive buffer, and a queued CutFrames then cuts whole frames and passes each to the
 * frame handler. Outgoing frames are written at once, or queued behind answers still being made. A
 * posted Pump serves the queues round-robin in slices of at most SliceMs. Each slot's Generation
 * counter rises on every close, so loops over a slot's buffer or queue stop once their connection
 * is gone. A client whose counted queue would pass SendQueueCap is aborted.
 */
#include "link/server/StationLinkServer.h"

#include "core/log/SystemLog.h"
#include "core/settings/AddressList.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/wire/StationLinkCommand.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <cmath>
#include <utility>
#include <exception>

namespace {

// The longest ShutDown waits for the shutdown notice to be written before it closes the slots.
constexpr int ShutdownWaitMs = 2000;
constexpr qint32 NotReadingText = 5642;
constexpr qint32 HeldFloodText = 5643;

// A line is the language text for the id, a space, the address, then any detail.
void LogSlotLine(qint32 text, const QString& address, qint16 type, const QString& detail = QString())
{
    WriteSysLog(GetText(text) + u' ' + address + detail, type);
}

}  // namespace

StationLinkServer::StationLinkServer(QObject* parent)
    : QObject(parent),
      Winsock_NetworkServer([this](int slot, Winsock& socket) {
          connect(&socket, &Winsock::DataArrival, this, [this, slot] { OnDataArrival(slot); });
          connect(&socket, &Winsock::CloseEvent, this, [this, slot] { OnPeerClose(slot); });
          connect(&socket, &Winsock::Error, this,
                  [this, slot](int, const QString& description) { OnError(slot, description); });
          connect(&socket, &Winsock::SendComplete, this, [this, slot] { OnSendComplete(slot); });
          // A client that takes what it is sent is alive, however late its own keep-alive comes.
          connect(&socket, &Winsock::SendProgress, this, [this, slot] { m_slots[slot].ClientLastActivity = Clock::Now(); });
      })
{
    // Connection requests arrive only on the listening socket; accepted ones move to a slot
    // socket.
    connect(&Winsock_NetworkServerConnect, &Winsock::ConnectionRequest, this, &StationLinkServer::OnConnectionRequest);
}

StationLinkServer::~StationLinkServer() = default;

bool StationLinkServer::Listen(int port)
{
    Winsock_NetworkServerConnect.SetLocalPort(port);
    return Winsock_NetworkServerConnect.Listen();
}

int StationLinkServer::ListeningPort() const
{
    return Winsock_NetworkServerConnect.LocalPort();
}

void StationLinkServer::SetFrameHandler(FrameHandler handler)
{
    m_frameHandler = std::move(handler);
}

Winsock* StationLinkServer::SlotSocket(int slot) const
{
    // Callers treat a null socket as a slot that has no connection.
    return Winsock_NetworkServer.Existing(slot);
}

bool StationLinkServer::IsConnected(int slot) const
{
    const Winsock* socket = SlotSocket(slot);
    return socket && socket->State() == Winsock::sckConnected;
}

int StationLinkServer::ConnectedCount() const
{
    int count = 0;
    for (int slot = 0; slot < SlotCount; ++slot)
        count += IsConnected(slot) ? 1 : 0;
    return count;
}

QString StationLinkServer::PeerAddress(int slot) const
{
    const Winsock* socket = SlotSocket(slot);
    return socket ? socket->RemoteHostIP() : QString();
}

DateValue StationLinkServer::ClientLastActivity(int slot) const
{
    // An index outside 0..7 gives a default DateValue instead of reading past the array.
    return slot >= 0 && slot < SlotCount ? m_slots[slot].ClientLastActivity : DateValue();
}

int StationLinkServer::FirstFreeSlot()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A slot counts as free only when its socket is closed; a socket in any other state keeps
        // the slot taken. The result is -1 when all eight slots are taken.
        if (Winsock_NetworkServer.At(slot)->State() == Winsock::sckClosed)
            return slot;
    }
    return -1;
}

void StationLinkServer::OnConnectionRequest(long requestID)
{
    // During shutdown a request is neither accepted nor logged, and SlotsChanged is not emitted.
    if (State().ShuttingDown)
        return;
    const QString address = Winsock_NetworkServerConnect.RemoteHostIP();
    if (!AddressListAllows(LinkConfig().ClientAddresses, address)) {
        LogSlotLine(1074, address, 1);
    } else if (const int slot = FirstFreeSlot(); slot >= 0) {
        // The time is set to now, so CheckSilentClients does not judge the new client by the
        // slot's earlier connection. The buffer is cleared, so no leftover bytes are cut as this
        // client's.
        m_slots[slot].ClientLastActivity = Clock::Now();
        m_slots[slot].ClientReceiveBuffer.Clear();
        Winsock_NetworkServer.At(slot)->Accept(requestID);
        LogSlotLine(1071, address, 2);
    } else {
        LogSlotLine(1075, address, 1);
    }
    // Emitted for refused requests too, not only for taken slots.
    emit SlotsChanged();
}

void StationLinkServer::OnDataArrival(int slot)
{
    SlotState& state = m_slots[slot];
    state.ClientReceiveBuffer.Append(Winsock_NetworkServer.At(slot)->GetData());
    state.ClientLastActivity = Clock::Now();
    // Held frames wait for a login check; a client that sends past the buffer's cap meanwhile
    // floods.
    if (state.Held && state.ClientReceiveBuffer.Overflows()) {
        LogSlotLine(HeldFloodText, PeerAddress(slot), 1);
        CloseClient(slot);
        return;
    }
    PostCut(slot);
}

void StationLinkServer::PostCut(int slot)
{
    SlotState& state = m_slots[slot];
    // At most one cut is posted per slot, and none while the slot is held; ReleaseFrames posts it
    // later.
    if (state.CutPosted || state.Held)
        return;
    state.CutPosted = true;
    // Queued, so the socket handler returns before any frame is handled.
    QMetaObject::invokeMethod(this, [this, slot] { CutFrames(slot); }, Qt::QueuedConnection);
}

void StationLinkServer::HoldFrames(int slot)
{
    m_slots[size_t(slot)].Held = true;
}

void StationLinkServer::ReleaseFrames(int slot)
{
    m_slots[size_t(slot)].Held = false;
    // Frames that arrived while the slot was held are cut now, in their order.
    PostCut(slot);
}

quint64 StationLinkServer::SlotGeneration(int slot) const
{
    return m_slots[size_t(slot)].Generation;
}

void StationLinkServer::CloseClient(int slot)
{
    CloseSlot(slot);
    emit SlotsChanged();
}

void StationLinkServer::CutFrames(int slot)
{
    SlotState& state = m_slots[slot];
    // Cleared first, so data that arrives while the handler runs the event loop posts a new cut.
    state.CutPosted = false;
    // If the handler closes the slot, Generation rises and the loop stops. If it holds the slot,
    // Held stops the loop. Either way nothing more is cut from this buffer.
    const quint64 generation = state.Generation;
    StationLinkFrame frame;
    while (state.Generation == generation && !state.Held) {
        const LinkReceiveBuffer::Cut cut = state.ClientReceiveBuffer.CutFrame(frame);
        // A partial frame stays in the buffer until more bytes arrive.
        if (cut == LinkReceiveBuffer::Cut::NeedMore)
            return;
        if (cut == LinkReceiveBuffer::Cut::Oversized) {
            // Without a start mark the stream cannot be resynchronised; nothing is allocated.
            LogSlotLine(5600, PeerAddress(slot), 1,
                        QStringLiteral(" (%1)").arg(state.ClientReceiveBuffer.AnnouncedLength()));
            CloseSlot(slot);
            emit SlotsChanged();
            return;
        }
        LogLinkTraffic(frame.Code, frame.Payload.size(), LinkTrafficLog::Received);
        Dispatch(slot, frame);
    }
}

void StationLinkServer::Dispatch(int slot, const StationLinkFrame& frame)
{
    // With no handler, cut frames are dropped.
    if (!m_frameHandler)
        return;
    // A frame that cannot be handled is skipped; the slot stays connected.
    try {
        m_frameHandler(slot, frame);
    } catch (const std::exception& error) {
        WriteSysLog(GetText(5601) + u' ' + CommandWord(frame.Code) + QStringLiteral(" (") + QString::fromLocal8Bit(error.what()) + u')', 3);
    } catch (...) {
        WriteSysLog(GetText(5601) + u' ' + CommandWord(frame.Code), 3);
    }
}

void StationLinkServer::OnPeerClose(int slot)
{
    LogSlotLine(1070, PeerAddress(slot), 2);
    CloseSlot(slot);
    emit SlotsChanged();
}

void StationLinkServer::OnError(int slot, const QString& description)
{
    LogSlotLine(1069, PeerAddress(slot), 1, QStringLiteral(" (") + description + u')');
    CloseSlot(slot);
    emit SlotsChanged();
}

void StationLinkServer::CloseSlot(int slot)
{
    // The rest of the reset runs even when the slot has no socket.
    if (Winsock* socket = SlotSocket(slot))
        socket->Close();
    m_slots[slot].ClientReceiveBuffer.Clear();
    // Cleared, so a later connection on this slot does not start held.
    m_slots[slot].Held = false;
    ClearQueue(slot);
    // The rise stops any CutFrames or WriteQueued still looping on the slot, and lets late answers
    // see their connection is gone through SlotGeneration.
    ++m_slots[slot].Generation;
    // Emitted for every call, including ShutDown's close of slots that were not connected.
    emit SlotClosed(slot);
}

void StationLinkServer::SendToClients(int mode, int clientIndex, int code, const QByteArray& payload)
{
    const QByteArray frame = StationLinkFrame::Build(code, payload);
    // An empty frame from Build is neither sent nor logged.
    if (frame.isEmpty())
        return;
    LogLinkTraffic(code, payload.size(), LinkTrafficLog::Sent);
    // Every other mode sends to clientIndex alone.
    if (mode != LinkSendMode::ToAllClients && mode != LinkSendMode::ToAllOtherClients) {
        SendOnNetworkSocket(clientIndex, frame);
        return;
    }
    // Slots that are not connected are skipped inside SendOnNetworkSocket.
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (mode == LinkSendMode::ToAllClients || slot != clientIndex)
            SendOnNetworkSocket(slot, frame);
    }
}

void StationLinkServer::SendOnNetworkSocket(int clientIndex, const QByteArray& frame)
{
    // The cap is checked before the frame is written or queued. For example, 47 MiB already
    // counted plus a 2 MiB frame passes 48 MiB, so the client is closed.
    if (!IsConnected(clientIndex) || CloseIfNotReading(clientIndex, frame.size()))
        return;
    SlotState& state = m_slots[size_t(clientIndex)];
    // Anything waiting means an answer is under way. The frame goes behind it, so the order is
    // kept, and its bytes count against the cap.
    if (!state.Queue.empty()) {
        state.Queue.push_back({frame, nullptr, 0});
        state.QueuedFrameBytes += frame.size();
        return;
    }
    Winsock* socket = SlotSocket(clientIndex);
    // A failed write closes the slot through OnError.
    if (!socket->SendData(frame))
        OnError(clientIndex, socket->ErrorDescription());
}

void StationLinkServer::QueueAnswer(int clientIndex, std::unique_ptr<ClientAnswer> answer)
{
    if (!IsConnected(clientIndex))
        return;
    SlotState& state = m_slots[size_t(clientIndex)];
    // The answer made first is paid for as it is made; one behind it owes what it will make.
    const qint64 owed = state.Queue.empty() ? 0 : answer->BytesOwedAtLeast();
    if (CloseIfNotReading(clientIndex, owed))
        return;
    state.Queue.push_back({QByteArray(), std::move(answer), owed});
    state.QueuedAnswerBytes += owed;
    PostPump();
}

qint64 StationLinkServer::CountedQueue(int slot) const
{
    const SlotState& state = m_slots[size_t(slot)];
    // The socket's unwritten bytes, plus waiting frames, plus what waiting answers owe, plus 256
    // bytes per entry. For example, three entries with nothing else add 768.
    return SlotSocket(slot)->BytesToWrite() + state.QueuedFrameBytes + state.QueuedAnswerBytes +
           qint64(state.Queue.size()) * QueuedEntryBytes;
}

bool StationLinkServer::CloseIfNotReading(int slot, qint64 bytes)
{
    const qint64 queued = CountedQueue(slot);
    // Reaching the cap exactly is still allowed.
    if (queued + bytes <= SendQueueCap)
        return false;
    LogSlotLine(NotReadingText, PeerAddress(slot), 1, QStringLiteral(" (%1 + %2 > %3)").arg(queued).arg(bytes).arg(SendQueueCap));
    // What was queued is dropped, not kept until a peer that does not read takes it.
    SlotSocket(slot)->Abort();
    CloseClient(slot);
    return true;
}

void StationLinkServer::ClearQueue(int slot)
{
    SlotState& state = m_slots[size_t(slot)];
    // Answers still waiting are destroyed here, and with them any event copy they held.
    state.Queue.clear();
    state.QueuedFrameBytes = 0;
    state.QueuedAnswerBytes = 0;
}

void StationLinkServer::PopQueued(SlotState& state)
{
    state.Queue.pop_front();
    // An answer that comes first now is paid for as it is made.
    if (!state.Queue.empty())
        state.QueuedAnswerBytes -= std::exchange(state.Queue.front().Owed, 0);
}

void StationLinkServer::OnSendComplete(int slot)
{
    SlotState& state = m_slots[slot];
    // ShutDown counts these flags to know the notice was written.
    state.ClientSendComplete = true;
    // The pump is posted again only when the slot has something waiting and its socket is below
    // AnswerWaterMark.
    if (!state.Queue.empty() && CanTakeMore(slot))
        PostPump();
}

void StationLinkServer::PostPump()
{
    // One pump is posted at a time for all slots.
    if (m_pumpPosted)
        return;
    m_pumpPosted = true;
    // Posted, so the receiver ports' work of the same pass runs between two slices.
    QMetaObject::invokeMethod(this, [this] { Pump(); }, Qt::QueuedConnection);
}

void StationLinkServer::Pump()
{
    m_pumpPosted = false;
    QElapsedTimer slice;
    slice.start();
    // Each slot gets at most one turn per pass, starting at m_nextTurn. For example, starting at 6
    // the order is 6, 7, 0 … 5. If the 4 ms run out early, the next pass starts after the last
    // slot served.
    for (int turn = 0; turn < SlotCount && !slice.hasExpired(SliceMs); ++turn) {
        const int slot = m_nextTurn;
        m_nextTurn = (m_nextTurn + 1) % SlotCount;
        WriteQueued(slot, slice);
    }
    // A client whose socket is full is served again when it has taken some (SendComplete).
    for (int slot = 0; slot < SlotCount; ++slot) {
        // If any slot can still take more, the pump is posted again. Otherwise it waits for a
        // SendComplete.
        if (CanTakeMore(slot)) {
            PostPump();
            return;
        }
    }
}

bool StationLinkServer::CanTakeMore(int slot) const
{
    return !m_slots[size_t(slot)].Queue.empty() && IsConnected(slot)
           && SlotSocket(slot)->BytesToWrite() < AnswerWaterMark;
}

void StationLinkServer::WriteQueued(int slot, const QElapsedTimer& slice)
{
    SlotState& state = m_slots[size_t(slot)];
    const quint64 generation = state.Generation;
    // Stops when the slot closes, when its socket holds 1 MiB or more, or when the slice ends.
    while (state.Generation == generation && CanTakeMore(slot) && !slice.hasExpired(SliceMs)) {
        Waiting& next = state.Queue.front();
        QByteArray frame;
        if (next.Answer) {
            int code = 0;
            const ClientAnswer::Step step = next.Answer->Next(code, frame);
            if (step == ClientAnswer::Step::Done) {
                PopQueued(state);
                continue;
            }
            // A Working answer has no frame yet, so the loop goes round again, checking the slice.
            if (step == ClientAnswer::Step::Working || frame.isEmpty())
                continue;
            // The size logged is the payload, without the header, matching the size SendToClients
            // logs.
            LogLinkTraffic(code, frame.size() - StationLinkFrame::HeaderSize, LinkTrafficLog::Sent);
        } else {
            frame = std::move(next.Frame);
            // The frame's bytes stop counting against the cap once it leaves the queue.
            state.QueuedFrameBytes -= frame.size();
            PopQueued(state);
        }
        Winsock* socket = SlotSocket(slot);
        if (!socket->SendData(frame)) {
            // OnError has closed the slot and cleared its queue, so nothing is left to write.
            OnError(slot, socket->ErrorDescription());
            return;
        }
    }
}

void StationLinkServer::CheckSilentClients(qint64 limitSeconds)
{
    const DateValue now = Clock::Now();
    bool dropped = false;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!IsConnected(slot))
            continue;
        // Serials count days, so the difference times 86400 gives seconds. For example, 0.001 days
        // gives 86.4, rounded to 86 s.
        const qint64 silentSeconds = std::llround((now.Serial() - m_slots[slot].ClientLastActivity.Serial()) * 86400.0);
        // A client silent for exactly the limit is kept.
        if (silentSeconds <= limitSeconds)
            continue;
        LogSlotLine(1064, PeerAddress(slot), 1, QStringLiteral(" (%1 s)").arg(silentSeconds));
        CloseSlot(slot);
        m_slots[slot].ClientLastActivity = now;
        dropped = true;
    }
    if (dropped)
        emit SlotsChanged();
}

void StationLinkServer::ShutDown()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Reset, so only completions of the shutdown notice are counted.
        m_slots[slot].ClientSendComplete = false;
        // Answers under way would not end within the wait; the notice goes first.
        ClearQueue(slot);
    }
    // Counted before the notice goes out, so the wait knows how many completions to expect.
    const int connected = ConnectedCount();
    SendToClients(LinkSendMode::ToAllClients, -1, CodeOf(StationLinkCommand::SERVERISSHUTTINGDOWN), {});
    Wait::Until(
        [&] {
            int complete = 0;
            for (const SlotState& state : m_slots)
                complete += state.ClientSendComplete ? 1 : 0;
            // The wait ends when every connected slot has completed a write, or after 2000 ms.
            return complete == connected;
        },
        ShutdownWaitMs);
    for (int slot = 0; slot < SlotCount; ++slot) {
        m_slots[slot].ClientSendComplete = false;
        // Every slot is closed, connected or not.
        CloseSlot(slot);
    }
    emit SlotsChanged();
}
