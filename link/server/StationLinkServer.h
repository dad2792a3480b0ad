#pragma once

#include "core/calls/LinkSendMode.h"
#include "link/server/ClientAnswer.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkFrame.h"
#include "platform/ControlArray.h"
#include "platform/DateValue.h"
#include "platform/Winsock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <memory>

// The server station's end of the station link: the listening socket and eight client slots,
// each with its receive buffer, last-activity time and send-complete flag.
//
// Socket handlers only take the bytes in and post the cutting, so a handler that waits for
// something (and lets events run) still sees new data arrive.
//
// Long answers (QueueAnswer) are made a few frames at a time between the station's other work,
// at most SliceMs a pass of the event loop and only while the client's socket holds less than
// AnswerWaterMark, so receiver ports are read and answered while clients catch up. Whatever is
// sent to a slot while an answer is under way waits behind it: each client gets its frames in
// the order they were sent.
class StationLinkServer : public QObject {
    Q_OBJECT

public:
    static constexpr int SlotCount = 8;
    // Bytes queued for one client beyond which it counts as not reading and is closed: room
    // for the largest file answer (32 MiB) with other frames still waiting. The answer being
    // made counts only with what it has made.
    static constexpr qint64 SendQueueCap = 48 * 1024 * 1024;
    // What a queued frame or answer holds beside the bytes it is counted with: a client that
    // asks for many small answers and reads none still meets the cap.
    static constexpr qint64 QueuedEntryBytes = 256;
    // Work for clients a pass of the event loop.
    static constexpr qint64 SliceMs = 4;
    // An answer is made only while its client's socket holds less than this.
    static constexpr qint64 AnswerWaterMark = 1024 * 1024;

    using FrameHandler = std::function<void(int slot, const StationLinkFrame& frame)>;

    explicit StationLinkServer(QObject* parent = nullptr);
    ~StationLinkServer() override;

    // Start-up: listens for client stations on the port. False when listening failed.
    bool Listen(int port);
    int ListeningPort() const;

    // Receives every frame cut from a slot, after its traffic log line.
    void SetFrameHandler(FrameHandler handler);

    // LinkSendMode::ToAllClients every slot, ToAllOtherClients every slot but clientIndex, any
    // other mode slot clientIndex alone; one traffic log line per call.
    void SendToClients(int mode, int clientIndex, int code, const QByteArray& payload);
    // Writes the frame when the slot is connected, behind an answer under way; a failed write
    // closes the slot.
    void SendOnNetworkSocket(int clientIndex, const QByteArray& frame);
    // The answer's frames follow what was sent to the slot before, and what is sent after
    // follows them. One waiting behind another counts against the cap with what it owes.
    void QueueAnswer(int clientIndex, std::unique_ptr<ClientAnswer> answer);

    // Drops the slots silent for longer than limitSeconds; the port timer gives five
    // keep-alive intervals. Taking part of an answer under way counts as activity.
    void CheckSilentClients(qint64 limitSeconds);

    // Closing the station: SERVERISSHUTTINGDOWN to every connected slot, at most 2000 ms for
    // the writes to complete, then every slot closed.
    void ShutDown();

    // While held, the slot's received frames wait in its buffer (a login being checked);
    // release lets them be handled in their order.
    void HoldFrames(int slot);
    void ReleaseFrames(int slot);
    // Changes whenever the slot closes, so a late answer can tell its connection is gone.
    quint64 SlotGeneration(int slot) const;
    // Ends a slot's connection at once (its caller logs why).
    void CloseClient(int slot);

    bool IsConnected(int slot) const;
    int ConnectedCount() const;
    QString PeerAddress(int slot) const;
    DateValue ClientLastActivity(int slot) const;

signals:
    // A slot was taken or freed, or a request handled: the window title shows the count.
    void SlotsChanged();
    // The slot's connection ended; what belonged to it (its login) ends too.
    void SlotClosed(int slot);

private:
    // A frame made, or an answer still to make, waiting for the slot.
    struct Waiting {
        QByteArray Frame;
        std::unique_ptr<ClientAnswer> Answer;
        qint64 Owed = 0;  // the answer's charge against the cap while it waits
    };

    struct SlotState {
        LinkReceiveBuffer ClientReceiveBuffer;
        DateValue ClientLastActivity;
        bool ClientSendComplete = false;
        bool CutPosted = false;
        bool Held = false;
        std::deque<Waiting> Queue;
        qint64 QueuedFrameBytes = 0;
        qint64 QueuedAnswerBytes = 0;
        // Counts the slot's closes, so a cut that outlives its connection stops.
        quint64 Generation = 0;
    };

    void OnConnectionRequest(long requestID);
    void OnDataArrival(int slot);
    void OnPeerClose(int slot);
    void OnError(int slot, const QString& description);
    void CutFrames(int slot);
    void PostCut(int slot);
    void Dispatch(int slot, const StationLinkFrame& frame);
    // Closes the slot's socket and empties its buffer.
    void CloseSlot(int slot);
    int FirstFreeSlot();
    // The slot's queued bytes that count against the cap.
    qint64 CountedQueue(int slot) const;
    // Closes a slot whose queue would pass the cap with bytes more; true when it did.
    bool CloseIfNotReading(int slot, qint64 bytes);
    void ClearQueue(int slot);
    static void PopQueued(SlotState& state);
    void OnSendComplete(int slot);
    void PostPump();
    // One slice of work for clients; posted again while a client can take more.
    void Pump();
    // Writes what waits for the slot until its socket is full or the slice is over.
    void WriteQueued(int slot, const QElapsedTimer& slice);
    bool CanTakeMore(int slot) const;
    Winsock* SlotSocket(int slot) const;

    Winsock Winsock_NetworkServerConnect;
    ControlArray<Winsock, SlotCount> Winsock_NetworkServer;
    std::array<SlotState, SlotCount> m_slots;
    FrameHandler m_frameHandler;
    bool m_pumpPosted = false;
    // The slot served first in the next slice, so that every client gets its turn.
    int m_nextTurn = 0;
};
