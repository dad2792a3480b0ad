#pragma once

#include "core/calls/LinkSendMode.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkFrame.h"
#include "platform/ControlArray.h"
#include "platform/DateValue.h"
#include "platform/Winsock.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

// The server station's end of the station link: the listening socket and eight client slots,
// each with its receive buffer, last-activity time and send-complete flag.
//
// Socket handlers only take the bytes in and post the cutting, so a handler that waits for
// something (and lets events run) still sees new data arrive.
class StationLinkServer : public QObject {
    Q_OBJECT

public:
    static constexpr int SlotCount = 8;
    // Bytes queued for one client beyond which it counts as not reading and is closed: room
    // for the largest file answer (32 MiB) with other frames still waiting. A whole-store
    // answer does not count against it (SendBeyondCap).
    static constexpr qint64 SendQueueCap = 48 * 1024 * 1024;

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
    // Writes the frame when the slot is connected; a failed write closes the slot.
    void SendOnNetworkSocket(int clientIndex, const QByteArray& frame);
    // The frames that send queues for clientIndex pass the cap by their own size, so a client
    // that reads gets a store of any size. One such allowance a slot at a time: a new one is
    // given only once the client has read its queue down to the cap, so one that keeps asking
    // without reading is still closed and its queue stays bounded.
    void SendBeyondCap(int clientIndex, const std::function<void()>& send);

    // Drops the slots silent for longer than limitSeconds; the port timer gives five
    // keep-alive intervals.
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
    struct SlotState {
        LinkReceiveBuffer ClientReceiveBuffer;
        DateValue ClientLastActivity;
        bool ClientSendComplete = false;
        bool CutPosted = false;
        bool Held = false;
        // Bytes of an answer sent beyond the cap, not counted against it until the queue is
        // back within the cap; Allowing while that answer is being queued.
        qint64 Allowance = 0;
        bool Allowing = false;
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
    // The slot's queued bytes that count against the cap; an allowance lapses here once the
    // queue is within the cap.
    qint64 CountedQueue(int slot);
    Winsock* SlotSocket(int slot) const;

    Winsock Winsock_NetworkServerConnect;
    ControlArray<Winsock, SlotCount> Winsock_NetworkServer;
    std::array<SlotState, SlotCount> m_slots;
    FrameHandler m_frameHandler;
};
