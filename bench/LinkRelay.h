#pragma once

// Between one client program and the server of the link load run: forwards both ways, cuts
// the server's bytes into frames and folds the event frames as the client's mirror does.
#include "link/wire/LinkEncoding.h"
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

// Every field of an event record but its stored flag, which says whether the server wrote the
// record in its present run (an event it loaded says no): as a hash.
inline size_t RecordHash(const QByteArray& payload)
{
    constexpr qsizetype FlagAt = 4;
    constexpr qsizetype FlagSize = 2;
    if (payload.size() < FlagAt + FlagSize)
        return qHash(payload);
    const QByteArrayView record(payload);
    return qHash(record.sliced(FlagAt + FlagSize), qHash(record.first(FlagAt)));
}

// One event as a client holds it: its status, and its record's hash.
struct Held {
    qint16 status = 0;
    size_t record = 0;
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

// Between one client program and the server: forwards both ways, as fast as the client takes
// it (so the server sees a client that does not read), and keeps what the server sent on the
// client's present connection.
class Relay {
public:
    // What the relay holds for the client at most before it stops reading from the server.
    static constexpr qint64 HoldBytes = 4 * 1024 * 1024;

    Relay(quint16 serverPort, const QElapsedTimer& clock, const int& epoch)
        : m_serverPort(serverPort), m_clock(clock), m_epoch(epoch)
    {
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] { Accept(); });
    }
    ~Relay() { Drop(Ended::Cut); }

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
        Drop(Ended::Cut);
    }
    // Nothing came from the server for ms, and the client has taken all that did.
    bool Quiet(qint64 ms) const
    {
        return m_down && m_up && m_down->bytesToWrite() == 0 && m_up->bytesAvailable() == 0
               && m_clock.nsecsElapsed() - lastFromServerNs >= ms * 1000000;
    }

    // The present connection's mirror and frames (code, payload length).
    QHash<qint32, Held> mirror;
    QList<QPair<int, qsizetype>> frames;
    int connections = 0;
    // Connections the relay took that never reached the server (it was stopping or down).
    int unserved = 0;
    // How connections ended: the server closed it, the client did, or the run cut it.
    int closedByServer = 0;
    int closedByClient = 0;
    int cutByRun = 0;
    qint64 acceptedNs = -1;  // when the present connection began
    qint64 lastFromServerNs = 0;
    // The frames the client program has logged as received so far, over all its connections.
    std::function<qint64()> loggedReceived;
    qint64 duplicated = 0;
    // Each connection: the frames the program had logged when it began, and where among the
    // connection's frames the changes of events not held came.
    struct Connection {
        qint64 loggedAtStart = 0;
        QList<qsizetype> unheldAt;
    };
    QList<Connection> history;
    // How many frames the present connection had passed when the answer to ALLEVENTS ended.
    qsizetype syncedFrames = -1;
    int closePendings = 0;
    // First arrival of each event on this client, by server run.
    QHash<EventKey, qint64> arrivedNs;
    QSet<EventKey> arrivedNew;

    // Changes of events not held among the frames the program took: a connection's frames
    // after those it logged never reached its mirror. received: the program's count now.
    qint64 UnheldChanges(qint64 received) const
    {
        qint64 count = 0;
        for (qsizetype i = 0; i < history.size(); ++i) {
            const qint64 taken = (i + 1 < history.size() ? history[i + 1].loggedAtStart : received) - history[i].loggedAtStart;
            count += std::count_if(history[i].unheldAt.begin(), history[i].unheldAt.end(),
                                   [&](qsizetype at) { return at < taken; });
        }
        return count;
    }

private:
    enum class Ended { ByServer, ByClient, Cut };

    void Accept()
    {
        QTcpSocket* down = m_listener.nextPendingConnection();
        if (!down)
            return;
        Drop(Ended::ByClient);
        m_down = down;
        m_up = new QTcpSocket;
        // Qt stops taking bytes from the server once this holds them; the client sets the pace.
        m_up->setReadBufferSize(1024 * 1024);
        ++connections;
        acceptedNs = m_clock.nsecsElapsed();
        history.append(Connection{loggedReceived ? loggedReceived() : 0, {}});
        mirror.clear();
        frames.clear();
        m_buffer.Clear();
        closePendings = 0;
        syncedFrames = -1;
        QObject::connect(m_down, &QTcpSocket::readyRead, [this] {
            m_toServer += m_down->readAll();
            ToServer();
        });
        QObject::connect(m_down, &QTcpSocket::bytesWritten, [this] { FromServer(); });
        QObject::connect(m_up, &QTcpSocket::connected, [this] {
            m_upConnected = true;
            ToServer();
        });
        QObject::connect(m_up, &QTcpSocket::readyRead, [this] { FromServer(); });
        QObject::connect(m_down, &QTcpSocket::disconnected, [this] { Drop(Ended::ByClient); });
        QObject::connect(m_up, &QTcpSocket::disconnected, [this] { Drop(Ended::ByServer); });
        QObject::connect(m_up, &QTcpSocket::errorOccurred, [this] { Drop(Ended::ByServer); });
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
        if (!m_up || !m_down || m_down->bytesToWrite() >= HoldBytes || m_up->bytesAvailable() == 0)
            return;
        const QByteArray bytes = m_up->readAll();
        m_down->write(bytes);
        m_buffer.Append(bytes);
        const qint64 now = m_clock.nsecsElapsed();
        lastFromServerNs = now;
        StationLinkFrame frame;
        while (m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
            frames.append({frame.Code, frame.Payload.size()});
            if (frame.Code == CodeOf(StationLinkCommand::CLOSEPENDING) && ++closePendings == 2)
                syncedFrames = frames.size();
            if (IsEventCode(frame.Code))
                Fold(frame, now);
        }
    }
    // What the client's mirror does with the frame; the record is read no further than its
    // number and status.
    void Fold(const StationLinkFrame& frame, qint64 now)
    {
        qsizetype pos = 0;
        qint32 filePointer = 0;
        qint16 isStored = 0;
        qint16 status = 0;
        if (!GetLongFromBytes(frame.Payload, pos, filePointer) || !GetIntFromBytes(frame.Payload, pos, isStored)
            || !GetIntFromBytes(frame.Payload, pos, status))
            return;
        const bool isNew = frame.Code == CodeOf(StationLinkCommand::NEWEVENT);
        const bool isInitial = frame.Code == CodeOf(StationLinkCommand::INITIALEVENT);
        const auto held = mirror.find(filePointer);
        if (!isNew && !isInitial && held == mirror.end()) {
            history.back().unheldAt.append(frames.size() - 1);
            return;
        }
        Held& entry = held == mirror.end() ? mirror[filePointer] : *held;
        if ((isNew && entry.asNew) || (isInitial && entry.asInitial))
            ++duplicated;
        entry.asNew |= isNew;
        entry.asInitial |= isInitial;
        entry.status = status;
        entry.record = RecordHash(frame.Payload);
        if (isNew || isInitial) {
            const EventKey key{m_epoch, filePointer};
            arrivedNs.insert(key, std::min(arrivedNs.value(key, now), now));
            if (isNew)
                arrivedNew.insert(key);
        }
    }
    void Drop(Ended ended)
    {
        if (m_up && !m_upConnected)
            ++unserved;
        if (m_down)
            ++(ended == Ended::ByServer ? closedByServer : ended == Ended::ByClient ? closedByClient : cutByRun);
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
