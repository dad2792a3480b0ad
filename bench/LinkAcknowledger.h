#pragma once

// A client of the link load run's own, speaking frames.
#include "LinkRelay.h"
#include "StationLoad.h"

#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "platform/Clock.h"

#include <QTimer>

#include <vector>

namespace LinkLoad {

constexpr char AckUser[] = "ack";
constexpr char AckSignature[] = "ACK";
constexpr char Password[] = "secret";
// The station's own keep-alive interval.
constexpr int KeepAliveMs = 5000;

// A client of the driver's own, speaking frames: logs in and acknowledges every open event as
// it arrives, as an operator at a client station would. Reconnects while running.
class Acknowledger {
public:
    Acknowledger(quint16 serverPort, const int& epoch) : m_serverPort(serverPort), m_epoch(epoch)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] {
            m_buffer.Clear();
            // The new connection's whole store brings every open event again.
            m_awaiting.clear();
            Send(StationLinkCommand::LOGIN, PackShortString(AckUser) + PackShortString(Password));
            Send(StationLinkCommand::ALLEVENTS, {});
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { OnFrames(); });
        // A client of the server like any other: it says it is there when it has nothing to say.
        QObject::connect(&m_keepAlive, &QTimer::timeout, [this] {
            if (m_socket.state() == QAbstractSocket::ConnectedState)
                Send(StationLinkCommand::KEEPALIVE, {});
        });
        QObject::connect(&m_retry, &QTimer::timeout, [this] {
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                m_socket.connectToHost(QHostAddress::LocalHost, m_serverPort);
        });
    }
    bool Connect(int timeoutMs)
    {
        m_retry.start(200);
        m_keepAlive.start(KeepAliveMs);
        return StationLoad::ConnectWhenListening(m_socket, m_serverPort, timeoutMs);
    }
    void Stop()
    {
        m_retry.stop();
        m_keepAlive.stop();
        m_socket.abort();
    }

    qint64 sent = 0;
    // Every acknowledgement sent on this connection has come back from the server as stored.
    bool AllConfirmed() const { return m_awaiting.isEmpty(); }
    // New events in the order the server made them: server run, record number, ID code.
    struct Made {
        EventKey key;
        QString idCode;
    };
    std::vector<Made> made;

private:
    void Send(StationLinkCommand command, const QByteArray& payload)
    {
        m_socket.write(StationLinkFrame::Build(CodeOf(command), payload));
    }
    void OnFrames()
    {
        m_buffer.Append(m_socket.readAll());
        StationLinkFrame frame;
        while (m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
            const bool isNew = frame.Code == CodeOf(StationLinkCommand::NEWEVENT);
            if (frame.Code == CodeOf(StationLinkCommand::OLDEVENT)) {
                // Its number and status are all that is asked of a change.
                qint32 filePointer = 0;
                qint16 status = 0;
                if (ReadRecordHead(frame.Payload, filePointer, status) && status == EventStatus::Acknowledged)
                    m_awaiting.remove(filePointer);
                continue;
            }
            if (!isNew && frame.Code != CodeOf(StationLinkCommand::INITIALEVENT))
                continue;
            cAlarm event;
            if (!LinkEventRecord::Parse(frame.Payload, event))
                continue;
            if (isNew)
                made.push_back({{m_epoch, event.m_FilePointer}, event.m_IdCode});
            if (event.m_Status == EventStatus::Deleted || event.m_Status == EventStatus::Acknowledged)
                continue;
            event.m_Status = EventStatus::Acknowledged;
            event.m_AckedTime = Clock::Now();
            Send(StationLinkCommand::OLDEVENT, LinkEventRecord::Build(event));
            m_awaiting.insert(event.m_FilePointer);
            ++sent;
        }
        // Now, not at a later wake of the event loop for the socket being writable.
        if (m_socket.bytesToWrite() > 0)
            m_socket.flush();
    }

    quint16 m_serverPort;
    const int& m_epoch;
    QTcpSocket m_socket;
    QTimer m_retry;
    QTimer m_keepAlive;
    LinkReceiveBuffer m_buffer;
    QSet<qint32> m_awaiting;
};

}  // namespace LinkLoad
