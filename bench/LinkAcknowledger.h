#pragma once

// A client of the link load run's own, speaking frames.
#include "LinkRelay.h"
#include "StationLoad.h"

#include "core/events/EventStatus.h"
#include "link/wire/LinkEncoding.h"
#include "platform/Clock.h"

#include <QTimer>

#include <vector>

namespace LinkLoad {

constexpr char AckUser[] = "ack";
constexpr char AckSignature[] = "ACK";
constexpr char Password[] = "secret";

// A client of the driver's own, speaking frames: logs in and acknowledges every open event as
// it arrives, as an operator at a client station would. Reconnects while running.
class Acknowledger {
public:
    Acknowledger(quint16 serverPort, const int& epoch) : m_serverPort(serverPort), m_epoch(epoch)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] {
            m_buffer.Clear();
            Send(StationLinkCommand::LOGIN, PackShortString(AckUser) + PackShortString(Password));
            Send(StationLinkCommand::ALLEVENTS, {});
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { OnFrames(); });
        QObject::connect(&m_retry, &QTimer::timeout, [this] {
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                m_socket.connectToHost(QHostAddress::LocalHost, m_serverPort);
        });
    }
    bool Connect(int timeoutMs)
    {
        m_retry.start(200);
        return StationLoad::ConnectWhenListening(m_socket, m_serverPort, timeoutMs);
    }
    void Stop()
    {
        m_retry.stop();
        m_socket.abort();
    }

    qint64 sent = 0;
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
            ++sent;
        }
    }

    quint16 m_serverPort;
    const int& m_epoch;
    QTcpSocket m_socket;
    QTimer m_retry;
    LinkReceiveBuffer m_buffer;
};

}  // namespace LinkLoad
