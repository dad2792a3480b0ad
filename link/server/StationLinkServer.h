#pragma once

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
    // SendToClients modes.
    static constexpr int ToAllClients = 2;
    static constexpr int ToAllOtherClients = 3;
    static constexpr int ToOneClient = 1;

    using FrameHandler = std::function<void(int slot, const StationLinkFrame& frame)>;

    explicit StationLinkServer(QObject* parent = nullptr);
    ~StationLinkServer() override;

    // Start-up: listens for client stations on the port. False when listening failed;
    // ListenErrorDescription says why.
    bool Listen(int port);
    int ListeningPort() const;
    QString ListenErrorDescription() const;

    // Receives every frame cut from a slot, after its traffic log line.
    void SetFrameHandler(FrameHandler handler);

    // Mode 2 every slot, mode 3 every slot but clientIndex, any other mode slot clientIndex
    // alone; one traffic log line per call.
    void SendToClients(int mode, int clientIndex, int code, const QByteArray& payload);
    // Writes the frame when the slot is connected; a failed write closes the slot.
    void SendOnNetworkSocket(int clientIndex, const QByteArray& frame);

    // Drops the slots silent for longer than limitSeconds; the port timer gives five
    // keep-alive intervals.
    void CheckSilentClients(qint64 limitSeconds);

    // Closing the station: SERVERISSHUTTINGDOWN to every connected slot, at most 2000 ms for
    // the writes to complete, then every slot closed.
    void ShutDown();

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
        // Counts the slot's closes, so a cut that outlives its connection stops.
        quint64 Generation = 0;
    };

    void OnConnectionRequest(long requestID);
    void OnDataArrival(int slot);
    void OnPeerClose(int slot);
    void OnError(int slot, const QString& description);
    void CutFrames(int slot);
    void Dispatch(int slot, const StationLinkFrame& frame);
    // Closes the slot's socket and empties its buffer.
    void CloseSlot(int slot);
    int FirstFreeSlot();
    Winsock* SlotSocket(int slot) const;

    Winsock Winsock_NetworkServerConnect;
    ControlArray<Winsock, SlotCount> Winsock_NetworkServer;
    std::array<SlotState, SlotCount> m_slots;
    FrameHandler m_frameHandler;
};
