#pragma once

// Between one client program and the server of the link load run: forwards both ways, cuts
// the server's bytes into frames and folds the event frames as the client's mirror does.
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"
#include "TrafficFollower.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The first fields of an event record: its number and status.
inline bool ReadRecordHead(const QByteArray& payload, qint32& filePointer, qint16& status)
{
    qsizetype pos = 0;
    qint16 isStored = 0;
    return GetLongFromBytes(payload, pos, filePointer) && GetIntFromBytes(payload, pos, isStored)
           && GetIntFromBytes(payload, pos, status);
}

// What a frame adds to a digest of frames in order: its word and the last five digits of its
// length, all that a traffic log line keeps of it.
inline quint64 FrameDigest(quint64 digest, const QString& word, qint64 length)
{
    return (digest ^ qHash(word, size_t(length % 100000))) * 1099511628211ULL;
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

class Relay;

// Takes what the server sent to every relay that has something, at most every BatchMs and in
// one wake for all of them: a wake for each small frame on every relay would cost the driver
// more than the server pays for sending them.
class RelayBatch {
public:
    static constexpr int BatchMs = 5;
    RelayBatch()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Run(); });
    }
    void Add(Relay* relay)
    {
        if (!Waiting(relay))
            m_waiting.append(relay);
        if (!m_timer.isActive())
            m_timer.start(BatchMs);
    }
    bool Waiting(const Relay* relay) const
    {
        return std::any_of(m_waiting.begin(), m_waiting.end(), [relay](const Relay* waiting) { return waiting == relay; });
    }

private:
    inline void Run();
    QTimer m_timer;
    QList<Relay*> m_waiting;
};

// Between one client program and the server: forwards both ways, as fast as the client takes
// it (so the server sees a client that does not read), and keeps what the server sent on the
// client's present connection. The server's bytes are taken in batches (RelayBatch).
class Relay {
public:
    // What the relay holds for the client at most before it stops reading from the server.
    static constexpr qint64 HoldBytes = 4 * 1024 * 1024;
    static constexpr qsizetype ChunkBytes = 256 * 1024;

    Relay(quint16 serverPort, const QElapsedTimer& clock, const int& epoch, RelayBatch& batch)
        : m_serverPort(serverPort), m_clock(clock), m_epoch(epoch), m_batch(batch)
    {
        m_listener.taken = [this](qintptr fd) { Accept(int(fd)); };
        m_chunk.resize(ChunkBytes);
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
        int unread = 0;
        return m_down >= 0 && m_up >= 0 && m_upConnected && PendingToClient() == 0 && !m_batch.Waiting(this)
               && ::ioctl(m_up, FIONREAD, &unread) == 0 && unread == 0
               && m_clock.nsecsElapsed() - lastFromServerNs >= ms * 1000000;
    }

    // The present connection's mirror, its frames and their digest (FrameDigest).
    QHash<qint32, Held> mirror;
    qsizetype frames = 0;
    quint64 framesDigest = 0;
    int connections = 0;
    // Connections the relay took that never reached the server (it was stopping or down).
    int unserved = 0;
    // How connections ended: the server closed it, the client did, or the run cut it.
    int closedByServer = 0;
    int closedByClient = 0;
    int cutByRun = 0;
    qint64 acceptedNs = -1;  // when the present connection began
    qint64 lastFromServerNs = 0;
    // The client program's traffic log: the frames it logged as received, over all its connections.
    TrafficFollower* log = nullptr;
    qint64 duplicated = 0;
    // Each connection: where the program's log stood when it began (TrafficFollower::Mark), and
    // where among the connection's frames the changes of events not held came.
    struct Connection {
        int logMark = -1;
        QList<qsizetype> unheldAt;
    };
    QList<Connection> history;
    // How many frames the present connection had passed when the answer to ALLEVENTS ended.
    qsizetype syncedFrames = -1;
    // Record numbers of changes of events not held that came before then: the client logs them
    // only when the answer did not bring the event either, in one line as the answer ends.
    QList<qint32> unheldBeforeStore;
    int closePendings = 0;
    // First arrival of each event on this client, by server run.
    struct Arrival {
        qint64 atNs = -1;
        bool live = false;  // came as a new event, not in a store's answer
    };
    QHash<EventKey, Arrival> arrived;

    // Changes of events not held among the frames the program took: a connection's frames
    // after those it logged never reached its mirror. received: the program's count now.
    qint64 UnheldChanges(qint64 received) const
    {
        qint64 count = 0;
        for (qsizetype i = 0; i < history.size(); ++i) {
            const qint64 taken = (i + 1 < history.size() ? LoggedAtStart(i + 1) : received) - LoggedAtStart(i);
            count += std::count_if(history[i].unheldAt.begin(), history[i].unheldAt.end(),
                                   [&](qsizetype at) { return at < taken; });
        }
        return count;
    }
    // The frames the program had logged when connection i began.
    qint64 LoggedAtStart(qsizetype i) const { return log && history[i].logMark >= 0 ? log->CountAt(history[i].logMark) : 0; }

private:
    enum class Ended { ByServer, ByClient, Cut };

    // Hands over each accepted connection's descriptor as it is.
    class Listener : public QTcpServer {
    public:
        std::function<void(qintptr)> taken;

    protected:
        void incomingConnection(qintptr fd) override { taken(fd); }
    };

    // Bytes on their way to one end, written as that end takes them.
    struct Outgoing {
        QByteArray bytes;
        qsizetype at = 0;
        qsizetype Size() const { return bytes.size() - at; }
        // False when the end is gone.
        bool Write(int fd)
        {
            while (Size() > 0) {
                const ssize_t written = ::send(fd, bytes.constData() + at, size_t(Size()), MSG_NOSIGNAL);
                if (written < 0)
                    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
                at += written;
            }
            bytes.clear();
            at = 0;
            return true;
        }
        void Append(const char* data, qsizetype size)
        {
            if (at > 0 && at >= bytes.size() / 2) {
                bytes.remove(0, at);
                at = 0;
            }
            bytes.append(data, size);
        }
    };

    qsizetype PendingToClient() const { return m_toClient.Size(); }
    const QString& Word(int code)
    {
        QString& word = m_words[size_t(quint8(code))];
        if (word.isNull())
            word = CommandWord(code);
        return word;
    }

    void Accept(int fd)
    {
        Drop(Ended::ByClient);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_down = fd;
        m_up = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ++connections;
        acceptedNs = m_clock.nsecsElapsed();
        history.append(Connection{log ? log->Mark() : -1, {}});
        mirror.clear();
        frames = 0;
        framesDigest = 0;
        m_buffer.Clear();
        closePendings = 0;
        syncedFrames = -1;
        unheldBeforeStore.clear();
        m_downRead = std::make_unique<QSocketNotifier>(m_down, QSocketNotifier::Read);
        m_downWrite = std::make_unique<QSocketNotifier>(m_down, QSocketNotifier::Write);
        m_downWrite->setEnabled(false);
        QObject::connect(m_downRead.get(), &QSocketNotifier::activated, [this] { FromClient(); });
        QObject::connect(m_downWrite.get(), &QSocketNotifier::activated, [this] { ToClient(); });
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(m_serverPort);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_up < 0
            || (::connect(m_up, reinterpret_cast<const sockaddr*>(&server), sizeof server) < 0 && errno != EINPROGRESS)) {
            Drop(Ended::ByServer);
            return;
        }
        m_upRead = std::make_unique<QSocketNotifier>(m_up, QSocketNotifier::Read);
        m_upWrite = std::make_unique<QSocketNotifier>(m_up, QSocketNotifier::Write);
        m_upRead->setEnabled(false);
        QObject::connect(m_upRead.get(), &QSocketNotifier::activated, [this] {
            // The rest of the batch comes with it.
            m_upRead->setEnabled(false);
            m_batch.Add(this);
        });
        QObject::connect(m_upWrite.get(), &QSocketNotifier::activated, [this] { ToServer(); });
    }
    void FromClient()
    {
        for (;;) {
            const ssize_t got = ::read(m_down, m_chunk.data(), size_t(m_chunk.size()));
            if (got > 0) {
                m_toServer.Append(m_chunk.constData(), got);
                if (got < m_chunk.size())
                    break;
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                break;
            Drop(Ended::ByClient);
            return;
        }
        ToServer();
    }
    void ToServer()
    {
        if (!m_upConnected) {
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(m_up, SOL_SOCKET, SO_ERROR, &error, &size) < 0 || error != 0) {
                Drop(Ended::ByServer);
                return;
            }
            sockaddr_in peer{};
            socklen_t peerSize = sizeof peer;
            // Still connecting: the write notifier says when it is done.
            if (::getpeername(m_up, reinterpret_cast<sockaddr*>(&peer), &peerSize) < 0)
                return;
            m_upConnected = true;
            m_upRead->setEnabled(true);
        }
        if (!m_toServer.Write(m_up)) {
            Drop(Ended::ByServer);
            return;
        }
        m_upWrite->setEnabled(m_toServer.Size() > 0);
    }
    void ToClient()
    {
        if (!m_toClient.Write(m_down)) {
            Drop(Ended::ByClient);
            return;
        }
        m_downWrite->setEnabled(PendingToClient() > 0);
        // The client has taken enough to be given more.
        if (PendingToClient() < HoldBytes && m_upConnected && !m_batch.Waiting(this))
            m_upRead->setEnabled(true);
    }
    friend class RelayBatch;
    void FromServer()
    {
        if (m_up < 0 || !m_upConnected)
            return;
        const qint64 now = m_clock.nsecsElapsed();
        while (PendingToClient() < HoldBytes) {
            const ssize_t got = ::read(m_up, m_chunk.data(), size_t(m_chunk.size()));
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Drop(Ended::ByServer);
                return;
            }
            if (got < 0)
                break;
            lastFromServerNs = now;
            m_toClient.Append(m_chunk.constData(), got);
            m_buffer.Append(QByteArray(m_chunk.constData(), got));
            StationLinkFrame frame;
            while (m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
                ++frames;
                framesDigest = FrameDigest(framesDigest, Word(frame.Code), frame.Payload.size());
                if (frame.Code == CodeOf(StationLinkCommand::CLOSEPENDING) && ++closePendings == 2) {
                    syncedFrames = frames;
                    if (std::any_of(unheldBeforeStore.begin(), unheldBeforeStore.end(),
                                    [&](qint32 filePointer) { return !mirror.contains(filePointer); }))
                        history.back().unheldAt.append(frames - 1);
                    unheldBeforeStore.clear();
                }
                if (IsEventCode(frame.Code))
                    Fold(frame, now);
            }
            if (got < m_chunk.size())
                break;
        }
        ToClient();
    }
    // What the client's mirror does with the frame; the record is read no further than its
    // number and status.
    void Fold(const StationLinkFrame& frame, qint64 now)
    {
        qint32 filePointer = 0;
        qint16 status = 0;
        if (!ReadRecordHead(frame.Payload, filePointer, status))
            return;
        const bool isNew = frame.Code == CodeOf(StationLinkCommand::NEWEVENT);
        const bool isInitial = frame.Code == CodeOf(StationLinkCommand::INITIALEVENT);
        const auto held = mirror.find(filePointer);
        if (!isNew && !isInitial && held == mirror.end()) {
            if (syncedFrames < 0)
                unheldBeforeStore.append(filePointer);
            else
                history.back().unheldAt.append(frames - 1);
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
            Arrival& arrival = arrived[EventKey{m_epoch, filePointer}];
            if (arrival.atNs < 0)
                arrival.atNs = now;
            arrival.live |= isNew;
        }
    }
    void Drop(Ended ended)
    {
        if (m_up >= 0 && !m_upConnected)
            ++unserved;
        if (m_down >= 0)
            ++(ended == Ended::ByServer ? closedByServer : ended == Ended::ByClient ? closedByClient : cutByRun);
        m_upConnected = false;
        // This may run in one of their handlers.
        for (auto* notifier : {&m_downRead, &m_downWrite, &m_upRead, &m_upWrite}) {
            if (*notifier) {
                (*notifier)->setEnabled(false);
                notifier->release()->deleteLater();
            }
        }
        for (int* fd : {&m_down, &m_up}) {
            if (*fd >= 0) {
                // Reset, as an abort would: nothing left unsent lingers.
                const linger reset{1, 0};
                ::setsockopt(*fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(*fd);
                *fd = -1;
            }
        }
        m_toServer = {};
        m_toClient = {};
    }

    quint16 m_serverPort;
    quint16 m_port = 0;
    const QElapsedTimer& m_clock;
    const int& m_epoch;
    Listener m_listener;
    int m_down = -1;
    int m_up = -1;
    bool m_upConnected = false;
    std::unique_ptr<QSocketNotifier> m_downRead;
    std::unique_ptr<QSocketNotifier> m_downWrite;
    std::unique_ptr<QSocketNotifier> m_upRead;
    std::unique_ptr<QSocketNotifier> m_upWrite;
    RelayBatch& m_batch;
    std::array<QString, 256> m_words;
    QByteArray m_chunk;
    Outgoing m_toServer;
    Outgoing m_toClient;
    LinkReceiveBuffer m_buffer;
};

void RelayBatch::Run()
{
    // A relay may be added again while this runs.
    const QList<Relay*> waiting = std::exchange(m_waiting, {});
    for (Relay* relay : waiting)
        relay->FromServer();
}

}  // namespace LinkLoad
