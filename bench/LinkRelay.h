#pragma once

// Between one client program and the server of the link load run: forwards both ways, cuts
// the server's bytes into frames and folds the event frames as the client's mirror does.
#include "core/events/cAlarm.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <functional>

namespace LinkLoad {

inline bool IsEventCode(int code)
{
    return code == CodeOf(StationLinkCommand::INITIALEVENT) || code == CodeOf(StationLinkCommand::NEWEVENT)
           || code == CodeOf(StationLinkCommand::OLDEVENT);
}

// One event as a client holds it.
struct Held {
    qint16 status = 0;
    QString user;
    QString idCode;
    bool asInitial = false;
    bool asNew = false;
};

// A server run: record numbers restart when the server trims its file at start.
struct EventKey {
    int epoch;
    qint32 filePointer;
    bool operator==(const EventKey& other) const = default;
};
inline size_t qHash(const EventKey& key, size_t seed = 0)
{
    return ::qHash(quint64(quint32(key.epoch)) << 32 | quint32(key.filePointer), seed);
}

// Between one client program and the server: forwards both ways, and keeps what the server
// sent on the client's present connection.
class Relay {
public:
    Relay(quint16 serverPort, const QElapsedTimer& clock, const int& epoch)
        : m_serverPort(serverPort), m_clock(clock), m_epoch(epoch)
    {
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] { Accept(); });
    }
    ~Relay() { Drop(); }

    // Again on the same port after a cut.
    bool Listen()
    {
        if (!m_listener.listen(QHostAddress::LocalHost, m_port))
            return false;
        m_port = m_listener.serverPort();
        return true;
    }
    quint16 Port() const { return m_port; }
    // The connection is cut and no new one is taken until Listen.
    void Cut()
    {
        m_listener.close();
        Drop();
    }

    // The present connection's mirror and frames (code, payload length).
    QHash<qint32, Held> mirror;
    QList<QPair<int, qsizetype>> frames;
    int connections = 0;
    // Connections the relay took that never reached the server (it was stopping or down).
    int unserved = 0;
    qint64 acceptedNs = -1;  // when the present connection began
    // The size of the client's traffic log, taken when a connection begins.
    std::function<qint64()> logSize;
    qint64 logOffset = 0;
    qint64 duplicated = 0;
    qint64 unheldChanges = 0;
    // How many frames the present connection had passed when the answer to ALLEVENTS ended.
    qsizetype syncedFrames = -1;
    int closePendings = 0;
    // First arrival of each event on this client, by server run.
    QHash<EventKey, qint64> arrivedNs;
    QSet<EventKey> arrivedNew;

private:
    void Accept()
    {
        QTcpSocket* down = m_listener.nextPendingConnection();
        if (!down)
            return;
        Drop();
        m_down = down;
        m_up = new QTcpSocket;
        ++connections;
        acceptedNs = m_clock.nsecsElapsed();
        logOffset = logSize ? logSize() : 0;
        mirror.clear();
        frames.clear();
        m_buffer.Clear();
        closePendings = 0;
        syncedFrames = -1;
        QObject::connect(m_down, &QTcpSocket::readyRead, [this] {
            m_toServer += m_down->readAll();
            ToServer();
        });
        QObject::connect(m_up, &QTcpSocket::connected, [this] {
            m_upConnected = true;
            ToServer();
        });
        QObject::connect(m_up, &QTcpSocket::readyRead, [this] { FromServer(); });
        QObject::connect(m_down, &QTcpSocket::disconnected, [this] { Drop(); });
        QObject::connect(m_up, &QTcpSocket::disconnected, [this] { Drop(); });
        QObject::connect(m_up, &QTcpSocket::errorOccurred, [this] { Drop(); });
        m_up->connectToHost(QHostAddress::LocalHost, m_serverPort);
    }
    void ToServer()
    {
        if (m_up && m_up->state() == QAbstractSocket::ConnectedState && !m_toServer.isEmpty()) {
            m_up->write(m_toServer);
            m_toServer.clear();
        }
    }
    void FromServer()
    {
        const QByteArray bytes = m_up->readAll();
        m_down->write(bytes);
        m_buffer.Append(bytes);
        const qint64 now = m_clock.nsecsElapsed();
        StationLinkFrame frame;
        while (m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
            frames.append({frame.Code, frame.Payload.size()});
            if (frame.Code == CodeOf(StationLinkCommand::CLOSEPENDING) && ++closePendings == 2)
                syncedFrames = frames.size();
            if (IsEventCode(frame.Code))
                Fold(frame, now);
        }
    }
    // What the client's mirror does with the frame.
    void Fold(const StationLinkFrame& frame, qint64 now)
    {
        cAlarm event;
        if (!LinkEventRecord::Parse(frame.Payload, event))
            return;
        const bool isNew = frame.Code == CodeOf(StationLinkCommand::NEWEVENT);
        const bool isInitial = frame.Code == CodeOf(StationLinkCommand::INITIALEVENT);
        const auto held = mirror.find(event.m_FilePointer);
        if (!isNew && !isInitial && held == mirror.end()) {
            ++unheldChanges;
            return;
        }
        Held& entry = held == mirror.end() ? mirror[event.m_FilePointer] : *held;
        if ((isNew && entry.asNew) || (isInitial && entry.asInitial))
            ++duplicated;
        entry.asNew |= isNew;
        entry.asInitial |= isInitial;
        entry.status = event.m_Status;
        entry.user = event.m_User;
        entry.idCode = event.m_IdCode;
        if (isNew || isInitial) {
            const EventKey key{m_epoch, event.m_FilePointer};
            arrivedNs.insert(key, std::min(arrivedNs.value(key, now), now));
            if (isNew)
                arrivedNew.insert(key);
        }
    }
    void Drop()
    {
        if (m_up && !m_upConnected)
            ++unserved;
        m_upConnected = false;
        for (QTcpSocket** socket : {&m_down, &m_up}) {
            if (*socket) {
                (*socket)->disconnect();
                (*socket)->abort();
                (*socket)->deleteLater();
                *socket = nullptr;
            }
        }
        m_toServer.clear();
    }

    quint16 m_serverPort;
    quint16 m_port = 0;
    const QElapsedTimer& m_clock;
    const int& m_epoch;
    QTcpServer m_listener;
    QTcpSocket* m_down = nullptr;
    QTcpSocket* m_up = nullptr;
    bool m_upConnected = false;
    QByteArray m_toServer;
    LinkReceiveBuffer m_buffer;
};

}  // namespace LinkLoad
