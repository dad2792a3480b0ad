#pragma once

// The station link under load and faults: the real station as server, client programs each
// behind a relay of ours, a frame-level client that acknowledges every event as it arrives,
// and telegrams fed to the server's receiver port at a set rate. The relay sees every frame the
// server sends a client and folds the event frames into that client's mirror; the client's
// traffic log shows that the program took each of those frames, and its system log that it
// lacked no event the relay's mirror held when a change came.
#include "FeedThread.h"
#include "LinkAcknowledger.h"
#include "LinkRelay.h"
#include "StationLoad.h"
#include "TrafficFollower.h"
#include "TrafficShape.h"

#include "core/text/AnsiTextFile.h"
#include "tests/StoredEvents.h"

#include <QTimer>

#include <limits>
#include <memory>

namespace LinkLoad {

struct Options {
    QString program;
    double seconds = 600;
    // The server has eight slots; the acknowledging client takes one.
    int clients = 7;
    double rate = 1000;
    double cutSeconds = 30;
    bool faults = true;
    bool keepFolders = false;
    // Cores for the server and for the client programs (taskset lists); empty: the driver's.
    QString serverCores;
    QString clientCores;
    TrafficShape::Shape shape;
    // A client resynchronises with every event the server holds, which can be many.
    int catchUpLimitMs = 120000;
};

struct ClientFigures {
    qint64 held = 0;
    qint64 missing = 0;     // stored at the server, not in the mirror
    qint64 extra = 0;       // in the mirror, not stored at the server
    qint64 stale = 0;       // held with a field other than stored
    qint64 duplicated = 0;  // the same event delivered twice on one connection
    qint64 acknowledgedByOthers = 0;
    bool trafficLogged = false;  // the program logged every frame of its last connection
    // Changes of events not held: those the relay's mirror lacked when they came, among the
    // frames the program logged as taken, and those the program's system log reports. A
    // program that lost an event reports more.
    qint64 unheldChanges = 0;
    qint64 unheldLogged = 0;
    int connections = 0;
    int unserved = 0;  // of those, connections that never reached the server
    bool cutOrKilled = false;  // the run's faults touched this client on its own
    // How its connections ended, as the relay saw it, and the reasons the program logged.
    int closedByServer = 0;
    int closedByClient = 0;
    int cutByRun = 0;
    QMap<QString, int> reasons;
    double residentBefore = -1;
    double residentAfter = -1;
};

struct Result {
    QString failure;  // empty when the run went through
    double seconds = 0;
    qint64 telegramsAcknowledged = 0;
    qint64 telegramsLost = 0;
    qint64 stored = 0;
    qint64 acknowledged = 0;  // stored events with status acknowledged
    qint64 latencyEvents = 0;
    double rate = 0;  // telegrams a second fed
    std::vector<double> heldPerTenth;  // events a second held in each tenth of the run
    std::vector<qint64> latenciesNs;      // ACK to the last client, every mapped event
    std::vector<qint64> liveLatenciesNs;  // the same for events every client got as NEWEVENT
    // After each fault, each client it touched: seconds until it had its events again, or -1.
    struct CatchUp {
        QString fault;
        int client;
        double seconds;
    };
    std::vector<CatchUp> catchUps;
    // The receiver port's ACK delays: every telegram, and those sent while a client took the
    // store after a fault: from the fault's end (a restarted server's "Start-up complete")
    // until the client had its events again.
    std::vector<qint64> ackLatenciesNs;
    QMap<QString, std::vector<qint64>> catchUpAckLatenciesNs;  // by fault
    // CPU seconds: the server (both of its runs), the client programs, this driver.
    double serverCpu = 0;
    double clientsCpu = 0;
    double driverCpu = 0;
    std::vector<ClientFigures> clients;
    // The server's log lines for the clients it closed, by reason.
    QMap<QString, int> serverDrops;
    // The tenth in which the server was stopped and restarted; -1 without faults.
    int restartTenth = -1;
    // The clients a fault touched on its own: killed, cut.
    QList<int> cutOrKilled;
    double serverBefore = -1;
    double serverAfter = -1;
    // The restarted server's peak: its start and every client taking the whole store at once.
    double serverPeakAfterRestart = -1;
    QStringList notes;
    bool Passed() const
    {
        if (!failure.isEmpty() || clients.empty() || stored == 0 || acknowledged == 0)
            return false;
        for (const CatchUp& catchUp : catchUps) {
            if (catchUp.seconds < 0)
                return false;
        }
        for (const ClientFigures& client : clients) {
            if (client.missing || client.extra || client.stale || client.duplicated || !client.trafficLogged
                || client.unheldChanges != client.unheldLogged || client.connections != HealthyConnections(client))
                return false;
        }
        return true;
    }
    // A client the faults did not touch on its own connects at the start and again after the
    // server's restart; one that was cut or killed once more.
    int HealthyConnections(const ClientFigures& client) const
    {
        return 1 + (restartTenth >= 0 ? 1 : 0) + (client.cutOrKilled ? 1 : 0);
    }
};

// Runs the event loop until done() holds or timeoutMs have passed; done() is asked whenever
// something happened, and at least every wakeMs when that is above 0.
inline bool Await(const std::function<bool()>& done, qint64 timeoutMs, int wakeMs = 0)
{
    QElapsedTimer clock;
    clock.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(int(std::clamp<qint64>(timeoutMs, 0, std::numeric_limits<int>::max())));
    QTimer wake;
    if (wakeMs > 0)
        wake.start(wakeMs);
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

constexpr char User[] = "alice";
// Telegrams built ahead of a run at most; a longer run sends them again.
constexpr int MaxTelegrams = 2000000;
// What a client logs for a change of an event it does not hold.
constexpr qint32 EventNotHeld = 1077;
constexpr qint32 StartUpComplete = 1014;
// How often the driver looks at what it cannot be told: a client's traffic log, the server's
// store once everything is quiet.
constexpr int LogLookMs = 250;
// The feed's telegrams go 5 ms worth at a time.
constexpr int FeedBatchMs = 5;
constexpr qint64 StoreReadMs = 10000;
// A relay with nothing from the server this long, and nothing left for its client, is quiet.
constexpr qint64 QuietMs = 1500;

// The last frames of the log are those the relay passed on its last connection: their words
// and lengths digest as the relay's do.
inline bool LoggedEveryFrame(const QString& folder, const Relay& relay)
{
    if (relay.frames == 0)
        return false;
    QByteArray text;
    for (const QString& path : TrafficLogs(folder)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll();
    }
    // "YY-MM-DD HH:NN:SS  <- 00123 NEWEVENT"
    std::vector<qsizetype> received;
    for (qsizetype at = text.indexOf(" <- "); at >= 0; at = text.indexOf(" <- ", at + 4))
        received.push_back(at);
    if (qsizetype(received.size()) < relay.frames)
        return false;
    quint64 digest = 0;
    for (auto at = received.end() - relay.frames; at != received.end(); ++at) {
        const qsizetype end = text.indexOf('\n', *at);
        const QByteArray line = text.mid(*at + 4, end < 0 ? -1 : end - *at - 4);
        digest = FrameDigest(digest, QString::fromLatin1(line.mid(6).trimmed()), line.left(5).toLongLong());
    }
    return digest == relay.framesDigest;
}

// The lines of a client station's system log that say text, over all its days.
inline qint64 ClientSysLogLinesSaying(const QString& folder, const QString& text)
{
    qint64 count = 0;
    QDir logs(folder + "/LogFiles_Client");
    for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
        QStringList lines;
        AnsiTextFile::ReadLines(logs.filePath(name), lines);
        // type;date;time;text
        count += std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.section(u';', 3) == text; });
    }
    return count;
}

// Log lines that say why a connection ended: a label and the text such a line begins with,
// the more particular first.
using DropTexts = QList<QPair<QString, QString>>;

inline QMap<QString, int> DropReasons(const QString& logFolder, const DropTexts& texts)
{
    QMap<QString, int> counts;
    QDir logs(logFolder);
    for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
        QStringList lines;
        AnsiTextFile::ReadLines(logs.filePath(name), lines);
        for (const QString& line : lines) {
            // type;date;time;text
            const QString text = line.section(u';', 3);
            const auto reason = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return text.startsWith(t.second); });
            if (reason != texts.end())
                ++counts[reason->first];
        }
    }
    return counts;
}

inline QByteArray ServerIni(quint16 linkPort)
{
    return "[NetWork]\r\nClientAddresses=127.0.0.1\r\nNetworkPort=" + QByteArray::number(linkPort) + "\r\n";
}

inline QByteArray ClientIni(quint16 relayPort, const QString& serverFolder)
{
    return "[General]\r\nLanguage=044\r\nAlarmPopup=0\r\n[Corvane]\r\nPort=-1\r\n[NetWork]\r\nServerAddress=127.0.0.1\r\n"
           "NetworkPort=" + QByteArray::number(relayPort) + "\r\nServerUNC=" + serverFolder.toUtf8()
           + "/\r\nLogTraffic=1\r\nNetworkReconnectInterval=1000\r\nAutoLoginUserName=" + User
           + "\r\nAutoLoginPassword=" + Password + "\r\n";
}

class Run {
public:
    explicit Run(Options options) : m_options(std::move(options)), m_server(m_options.program)
    {
        if (m_options.keepFolders)
            m_server.Keep();
        m_server.Pin(m_options.serverCores);
    }

    // The data folders of the server and the clients.
    QStringList Folders() const
    {
        QStringList folders{m_server.Folder()};
        for (const auto& client : m_clients)
            folders << client->Folder();
        return folders;
    }

    Result Go()
    {
        Result result;
        result.rate = m_options.rate;
        // This process runs one program after another; each run counts its own.
        const double driverCpuBefore = StationLoad::ProcessCpuSeconds(QCoreApplication::applicationPid());
        result.failure = Prepare();
        if (!result.failure.isEmpty())
            return result;
        result.serverBefore = m_server.ResidentMiB();
        std::vector<ClientFigures> figures(m_clients.size());
        for (size_t i = 0; i < m_clients.size(); ++i)
            figures[i].residentBefore = m_clients[i]->ResidentMiB();

        Feed(result);
        if (result.failure.isEmpty())
            Settle(result);
        result.serverAfter = m_server.ResidentMiB();
        for (size_t i = 0; i < m_clients.size(); ++i)
            figures[i].residentAfter = m_clients[i]->ResidentMiB();
        result.clients = std::move(figures);
        Compare(result);
        Latencies(result);
        m_acknowledger->Stop();
        for (auto& client : m_clients) {
            m_clientsCpu += std::max(0.0, client->CpuSeconds());
            client->Kill();
        }
        m_serverCpu += std::max(0.0, m_server.CpuSeconds());
        if (m_options.faults)
            result.serverPeakAfterRestart = m_server.PeakResidentMiB();
        m_server.Stop(30000);
        result.serverCpu = m_serverCpu;
        result.clientsCpu = m_clientsCpu;
        result.driverCpu = StationLoad::ProcessCpuSeconds(QCoreApplication::applicationPid()) - driverCpuBefore;
        return result;
    }

private:
    QString Prepare()
    {
        const quint16 linkPort = m_heldPorts.emplace_back().Number();
        m_receiverPort = StationLoad::WriteStation(m_server.Folder(), 1, m_heldPorts, ServerIni(linkPort)).first();
        TrafficShape::WriteTranslation(m_server.Folder(), m_options.shape);
        // Enough for the whole run, so distinct type codes stay distinct.
        const double planned = std::min(m_options.rate * m_options.seconds * 1.1 + 1000, double(MaxTelegrams));
        m_telegrams = TrafficShape::Telegrams(m_options.shape, int(planned), &m_idCodes);
        StationLoad::Write(m_server.Folder() + "/Settings/Users.INI",
                           QByteArray("[Users]\r\n") + User + "=Alice,ALI," + Password + ",1\r\n" + AckUser
                               + "=Acker," + AckSignature + "," + Password + ",1\r\n");
        m_clock.start();
        m_linkPort = linkPort;
        if (!m_server.Start(true) || !ServerListens())
            return QStringLiteral("the server did not listen on its link port");
        m_acknowledger = std::make_unique<Acknowledger>(m_linkPort, m_epoch);
        if (!m_acknowledger->Connect(10000))
            return QStringLiteral("the acknowledging client did not connect");
        for (int i = 0; i < m_options.clients; ++i) {
            m_relays.push_back(std::make_unique<Relay>(m_linkPort, m_clock, m_epoch, m_relayBatch));
            if (!m_relays.back()->Listen())
                return QStringLiteral("relay %1 did not listen").arg(i);
            m_clients.push_back(std::make_unique<StationLoad::Station>(m_options.program));
            m_followers.push_back(std::make_unique<TrafficFollower>(m_clients.back()->Folder()));
            m_relays.back()->log = m_followers.back().get();
            if (m_options.keepFolders)
                m_clients.back()->Keep();
            m_clients.back()->Pin(m_options.clientCores);
            StartClient(i);
        }
        // Followed all along, so no look at a log has much to read at once.
        QObject::connect(&m_logLook, &QTimer::timeout, [this] {
            for (auto& follower : m_followers)
                follower->Update();
        });
        m_logLook.start(LogLookMs);
        // A client is ready once it has had its events.
        if (!Await([&] { return AllSynced(); }, 180000, LogLookMs))
            return QStringLiteral("not every client got its events at start");
        m_feed = std::make_unique<FeedThread>(m_receiverPort, 32, m_telegrams);
        bool connected = false;
        // m_acked is the feed thread's until the feed is idle.
        m_feed->Call([&](StationLoad::Stream& feed) {
            feed.onAcknowledged = [this, &feed](size_t telegram, qint64 atNs) {
                m_acked.push_back({m_idCodes[telegram], atNs, feed.latenciesNs.back()});
            };
            connected = feed.Connect(20000);
        });
        if (!connected)
            return QStringLiteral("the receiver port did not accept a connection");
        return {};
    }

    // Notes when the restarted server logs its second "Start-up complete".
    void WatchStartUp()
    {
        const QString complete = StationLoad::ProgramText(m_options.program, StartUpComplete);
        QObject::connect(&m_startUpWatch, &QTimer::timeout, [this, complete] {
            QDir logs(m_server.Folder() + "/LogFiles");
            qint64 count = 0;
            for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
                QStringList lines;
                AnsiTextFile::ReadLines(logs.filePath(name), lines);
                count += std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.section(u';', 3) == complete; });
            }
            if (count >= 2) {
                m_startedUpNs = m_clock.nsecsElapsed();
                m_startUpWatch.stop();
            }
        });
        m_startUpWatch.start(100);
    }

    bool ServerListens()
    {
        QTcpSocket probe;
        const bool listening = StationLoad::ConnectWhenListening(probe, m_linkPort, 30000);
        probe.abort();
        return listening;
    }

    // The client program, on a connection made since sinceNs, has taken every frame up to the
    // end of the answer to its ALLEVENTS: its traffic log holds them. Its log is looked at only
    // once the relay has passed that end, and then for what it gained.
    bool Synced(int client, qint64 sinceNs)
    {
        const Relay& relay = *m_relays[size_t(client)];
        if (relay.acceptedNs < sinceNs || relay.syncedFrames < 0 || relay.history.isEmpty())
            return false;
        return Logged(client) - relay.LoggedAtStart(relay.history.size() - 1) >= relay.syncedFrames;
    }

    // The frames the client program has logged as received, as of the last look at its log.
    qint64 Logged(int client) const { return m_followers[size_t(client)]->Received(); }

    bool AllSynced()
    {
        for (size_t i = 0; i < m_relays.size(); ++i) {
            if (!Synced(int(i), 0))
                return false;
        }
        return true;
    }

    void StartClient(int i)
    {
        const QString settings = m_clients[size_t(i)]->Folder() + "/Settings/Quelvar.INI";
        StationLoad::Write(settings, ClientIni(m_relays[size_t(i)]->Port(), m_server.Folder()));
        QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_clients[size_t(i)]->Start(false);
    }

    // Runs the clock until untilMs while the feed goes on.
    void Pass(qint64 untilMs)
    {
        Await([] { return false; }, std::max<qint64>(0, untilMs - m_clock.elapsed()));
    }

    // The time from the fault's end until the client had its events again.
    void CatchUp(Result& result, const QString& fault, int client, qint64 endNs)
    {
        const bool caught = Await([&] { return Synced(client, endNs); }, m_options.catchUpLimitMs, LogLookMs);
        result.catchUps.push_back({fault, client, caught ? double(m_clock.nsecsElapsed() - endNs) / 1e9 : -1.0});
        m_catchUpWindows.push_back({fault, endNs, m_clock.nsecsElapsed()});
    }

    void Feed(Result& result)
    {
        const qint64 start = m_clock.elapsed();
        const qint64 length = qint64(m_options.seconds * 1000);
        m_feed->Call([&](StationLoad::Stream& feed) {
            feed.SendInBatches(FeedBatchMs);
            feed.Start(m_clock, m_options.rate, true);
        });
        const int clients = int(m_clients.size());
        if (m_options.faults && clients > 0) {
            Pass(start + length * 2 / 10);
            m_clientsCpu += std::max(0.0, m_clients[0]->CpuSeconds());
            m_clients[0]->Kill();
            const qint64 killed = m_clock.nsecsElapsed();
            StartClient(0);
            CatchUp(result, "client killed and restarted", 0, killed);

            const int cut = std::min(1, clients - 1);
            result.cutOrKilled = {0, cut};
            Pass(start + length * 4 / 10);
            m_relays[size_t(cut)]->Cut();
            Pass(m_clock.elapsed() + qint64(m_options.cutSeconds * 1000));
            m_relays[size_t(cut)]->Listen();
            CatchUp(result, QStringLiteral("connection cut for %1 s").arg(m_options.cutSeconds), cut, m_clock.nsecsElapsed());

            Pass(start + length * 7 / 10);
            result.restartTenth = 7;
            m_serverCpu += std::max(0.0, m_server.CpuSeconds());
            if (!m_server.Stop(30000))
                result.notes << QStringLiteral("the server did not end within 30 s of SIGTERM and was killed");
            for (auto& relay : m_relays)
                relay->Cut();
            ++m_epoch;
            if (!m_server.Start(true) || !ServerListens()) {
                result.failure = QStringLiteral("the server did not listen again after its restart");
                return;
            }
            const qint64 restarted = m_clock.nsecsElapsed();
            WatchStartUp();
            for (auto& relay : m_relays)
                relay->Listen();
            for (int i = 0; i < clients; ++i)
                CatchUp(result, "server stopped and restarted", i, restarted);
        }
        Pass(start + length);
        m_feed->Call([](StationLoad::Stream& feed) { feed.Stop(); });
        StationLoad::WaitUntil([&] {
            bool idle = false;
            m_feed->Call([&](StationLoad::Stream& feed) { idle = feed.Idle(); });
            return idle;
        }, 120000);
        result.seconds = double(m_clock.elapsed() - start) / 1000.0;
        const double tenthNs = result.seconds * 1e8;
        result.heldPerTenth.assign(10, 0.0);
        for (const Acked& acked : m_acked) {
            const auto tenth = size_t(std::clamp(double(acked.atNs - start * 1000000) / tenthNs, 0.0, 9.0));
            result.heldPerTenth[tenth] += 1.0 / (tenthNs / 1e9);
        }
        for (Window& window : m_catchUpWindows) {
            // A restarted server loads its store before it serves anyone.
            if (m_startedUpNs >= window.fromNs)
                window.fromNs = std::min(m_startedUpNs, window.toNs);
        }
        for (const Acked& acked : m_acked) {
            result.ackLatenciesNs.push_back(acked.latencyNs);
            const qint64 sentNs = acked.atNs - acked.latencyNs;
            for (const Window& window : m_catchUpWindows) {
                if (sentNs >= window.fromNs && sentNs <= window.toNs) {
                    result.catchUpAckLatenciesNs[window.fault].push_back(acked.latencyNs);
                    break;
                }
            }
        }
        std::sort(result.ackLatenciesNs.begin(), result.ackLatenciesNs.end());
        for (auto& latencies : result.catchUpAckLatenciesNs)
            std::sort(latencies.begin(), latencies.end());
        m_feed->Call([&](StationLoad::Stream& feed) {
            result.telegramsAcknowledged = feed.acknowledged;
            result.telegramsLost = feed.lost + feed.refused;
        });
    }

    // Until every event is acknowledged and every client holds what the server stored, or three
    // minutes have passed. The programs say when to look: the acknowledging client has its
    // acknowledgements back, each relay has been quiet a while with its client's traffic log
    // holding every frame it passed. Only then is the server's store read.
    void Settle(Result& result)
    {
        QElapsedTimer lastRead;
        Await([&] {
            if (!m_acknowledger->AllConfirmed() || (lastRead.isValid() && lastRead.elapsed() < StoreReadMs))
                return false;
            for (size_t i = 0; i < m_relays.size(); ++i) {
                const Relay& relay = *m_relays[i];
                if (!relay.Quiet(QuietMs) || relay.history.isEmpty()
                    || Logged(int(i)) - relay.LoggedAtStart(relay.history.size() - 1) < relay.frames)
                    return false;
            }
            lastRead.start();
            ReadStore();
            const bool allAcked = std::all_of(m_stored.begin(), m_stored.end(), [](const cAlarm& event) {
                return event.m_Status == EventStatus::Acknowledged;
            });
            return allAcked && std::all_of(m_relays.begin(), m_relays.end(), [&](const auto& relay) {
                       const ClientFigures found = Differences(*relay);
                       return found.missing == 0 && found.stale == 0;
                   });
        }, 180000, LogLookMs);
        if (!lastRead.isValid())
            ReadStore();
        result.stored = m_stored.size();
        result.acknowledged = std::count_if(m_stored.begin(), m_stored.end(), [](const cAlarm& event) {
            return event.m_Status == EventStatus::Acknowledged;
        });
    }

    // The server's store, each record with the hash of what the link carries of it.
    void ReadStore()
    {
        m_stored = StoredEvents(m_server.Folder() + "/Data/Events.DAT");
        m_storedRecords.clear();
        m_storedRecords.reserve(m_stored.size());
        for (const cAlarm& event : m_stored)
            m_storedRecords.push_back(RecordHash(LinkEventRecord::Build(event)));
    }

    // The relay's mirror against the server's store, event by event, every field the record
    // carries.
    ClientFigures Differences(const Relay& relay) const
    {
        ClientFigures figures;
        figures.held = relay.mirror.size();
        for (qsizetype i = 0; i < m_stored.size(); ++i) {
            const cAlarm& stored = m_stored[i];
            const auto held = relay.mirror.constFind(stored.m_FilePointer);
            if (held == relay.mirror.constEnd()) {
                ++figures.missing;
                continue;
            }
            if (held->record != m_storedRecords[size_t(i)])
                ++figures.stale;
            else if (stored.m_Status == EventStatus::Acknowledged && stored.m_User.startsWith(AckSignature))
                ++figures.acknowledgedByOthers;
        }
        figures.extra = std::max<qint64>(0, figures.held - (qint64(m_stored.size()) - figures.missing));
        return figures;
    }

    // A text of the program's language file; empty when it has none of that number.
    QString ProgramText(qint32 number) const
    {
        const QString text = StationLoad::ProgramText(m_options.program, number);
        return text.startsWith(QStringLiteral("Invalid Text (")) ? QString() : text;
    }

    DropTexts ClientDropTexts() const
    {
        const QString lost = ProgramText(1062) + QStringLiteral(" (");
        DropTexts texts;
        for (const auto& [label, number] : {std::pair{"no answer in time", 5703}, std::pair{"closed by the server", 5704}}) {
            if (const QString text = ProgramText(number); !text.isEmpty())
                texts.append({label, lost + text});
        }
        texts.append({"socket error or failed send", lost});
        texts.append({"frame too long", ProgramText(5701)});
        return texts;
    }

    DropTexts ServerDropTexts() const
    {
        DropTexts texts;
        for (const auto& [label, number] : {std::pair{"silent", 1064}, std::pair{"not reading", 5642},
                                            std::pair{"socket error", 1069}, std::pair{"closed by the client", 1070},
                                            std::pair{"frame too long", 5600}, std::pair{"flood while logging in", 5643},
                                            std::pair{"failed logins", 5641}}) {
            if (const QString text = ProgramText(number); !text.isEmpty())
                texts.append({label, text});
        }
        return texts;
    }

    void Compare(Result& result)
    {
        result.serverDrops = DropReasons(m_server.Folder() + "/LogFiles", ServerDropTexts());
        const QString eventNotHeld = ProgramText(EventNotHeld);
        for (size_t i = 0; i < m_relays.size(); ++i) {
            const Relay& relay = *m_relays[i];
            ClientFigures& figures = result.clients[i];
            const ClientFigures found = Differences(relay);
            figures.held = found.held;
            figures.missing = found.missing;
            figures.extra = found.extra;
            figures.stale = found.stale;
            figures.acknowledgedByOthers = found.acknowledgedByOthers;
            figures.duplicated = relay.duplicated;
            figures.connections = relay.connections;
            figures.unserved = relay.unserved;
            figures.cutOrKilled = result.cutOrKilled.contains(int(i));
            figures.closedByServer = relay.closedByServer;
            figures.closedByClient = relay.closedByClient;
            figures.cutByRun = relay.cutByRun;
            figures.trafficLogged = Await([&] { return LoggedEveryFrame(m_clients[i]->Folder(), relay); }, 60000, 1000);
            figures.unheldChanges = relay.UnheldChanges(m_followers[i]->Update());
            figures.unheldLogged = ClientSysLogLinesSaying(m_clients[i]->Folder(), eventNotHeld);
            figures.reasons = DropReasons(m_clients[i]->Folder() + "/LogFiles_Client", ClientDropTexts());
        }
    }

    // Acknowledged telegrams and the events the server made, both in order, matched by ID code;
    // an event made from a telegram whose ACK was lost is passed over.
    void Latencies(Result& result)
    {
        const auto& made = m_acknowledger->made;
        size_t next = 0;
        for (const Acked& acked : m_acked) {
            // Events of telegrams whose ACK was lost lie within one window of telegrams.
            size_t at = next;
            while (at < made.size() && at < next + 64 && made[at].idCode != acked.idCode)
                ++at;
            if (at == made.size() || made[at].idCode != acked.idCode)
                continue;
            next = at + 1;
            qint64 last = -1;
            bool live = true;
            for (const auto& relay : m_relays) {
                const auto arrived = relay->arrived.constFind(made[at].key);
                if (arrived == relay->arrived.constEnd()) {
                    last = -1;
                    break;
                }
                last = std::max(last, arrived->atNs);
                live = live && arrived->live;
            }
            if (last < 0)
                continue;
            result.latenciesNs.push_back(std::max<qint64>(0, last - acked.atNs));
            if (live)
                result.liveLatenciesNs.push_back(result.latenciesNs.back());
        }
        result.latencyEvents = qint64(result.latenciesNs.size());
        std::sort(result.latenciesNs.begin(), result.latenciesNs.end());
        std::sort(result.liveLatenciesNs.begin(), result.liveLatenciesNs.end());
    }

    struct Acked {
        QString idCode;
        qint64 atNs;
        qint64 latencyNs;
    };
    // From a fault's end until a client it touched had its events again.
    struct Window {
        QString fault;
        qint64 fromNs;
        qint64 toNs;
    };

    Options m_options;
    StationLoad::Station m_server;
    std::list<HeldTcpPort> m_heldPorts;
    quint16 m_linkPort = 0;
    quint16 m_receiverPort = 0;
    int m_epoch = 0;
    QElapsedTimer m_clock;
    std::vector<QByteArray> m_telegrams;
    std::vector<QString> m_idCodes;
    std::unique_ptr<Acknowledger> m_acknowledger;
    RelayBatch m_relayBatch;
    std::vector<std::unique_ptr<Relay>> m_relays;
    std::vector<std::unique_ptr<StationLoad::Station>> m_clients;
    std::unique_ptr<FeedThread> m_feed;
    std::vector<Acked> m_acked;
    std::vector<Window> m_catchUpWindows;
    std::vector<std::unique_ptr<TrafficFollower>> m_followers;
    QTimer m_logLook;
    std::vector<size_t> m_storedRecords;
    double m_serverCpu = 0;
    double m_clientsCpu = 0;
    qint64 m_startedUpNs = -1;
    QTimer m_startUpWatch;
    QList<cAlarm> m_stored;
};

// The figures of a run, one line each.
inline QString Report(const Result& result)
{
    QStringList lines;
    if (!result.failure.isEmpty())
        lines << "run failed: " + result.failure;
    lines << QStringLiteral("%1 s: %2 telegrams acknowledged (%3 events/s held), %4 lost or refused; %5 events "
                            "stored, %6 of them acknowledged")
                 .arg(result.seconds, 0, 'f', 1).arg(result.telegramsAcknowledged)
                 .arg(result.seconds > 0 ? double(result.telegramsAcknowledged) / result.seconds : 0.0, 0, 'f', 0)
                 .arg(result.telegramsLost).arg(result.stored).arg(result.acknowledged);
    const auto latency = [](const char* what, const std::vector<qint64>& sorted) {
        return QStringLiteral("%1 (%2 events): p50 %3 ms, p99 %4 ms, max %5 ms")
            .arg(what).arg(sorted.size()).arg(StationLoad::Millis(sorted, 0.5), 0, 'f', 2)
            .arg(StationLoad::Millis(sorted, 0.99), 0, 'f', 2)
            .arg(sorted.empty() ? 0.0 : double(sorted.back()) / 1e6, 0, 'f', 2);
    };
    QStringList tenths;
    for (const double held : result.heldPerTenth)
        tenths << QString::number(held, 'f', 0);
    lines << "events/s held in each tenth of the run: " + tenths.join(u' ');
    QStringList below;
    for (size_t tenth = 0; tenth < result.heldPerTenth.size(); ++tenth) {
        if (int(tenth) != result.restartTenth && result.heldPerTenth[tenth] < 0.9 * result.rate)
            below << QString::number(tenth + 1);
    }
    lines << "tenths below 0.9 of the fed rate, the server's restart aside: "
                 + (below.isEmpty() ? QStringLiteral("none") : below.join(u' '));
    if (result.heldPerTenth.size() == 10 && result.heldPerTenth.front() > 0)
        lines << QStringLiteral("last tenth / first tenth: %1").arg(result.heldPerTenth.back() / result.heldPerTenth.front(), 0, 'f', 2);
    lines << result.notes;
    lines << latency("receiver ACK, every telegram", result.ackLatenciesNs);
    for (auto fault = result.catchUpAckLatenciesNs.cbegin(); fault != result.catchUpAckLatenciesNs.cend(); ++fault)
        lines << latency(qPrintable("receiver ACK, telegrams sent while clients took the store after: " + fault.key()),
                         fault.value());
    lines << latency("ACK to last client, all events", result.latenciesNs);
    lines << latency("ACK to last client, events every client got live", result.liveLatenciesNs);
    for (const Result::CatchUp& catchUp : result.catchUps) {
        lines << (catchUp.seconds >= 0 ? QStringLiteral("%1: client %2 had its events again %3 s after the fault's end")
                                             .arg(catchUp.fault).arg(catchUp.client + 1).arg(catchUp.seconds, 0, 'f', 2)
                                       : QStringLiteral("%1: client %2 did not catch up in time")
                                             .arg(catchUp.fault).arg(catchUp.client + 1));
    }
    lines << QStringLiteral("CPU seconds: server %1, client programs %2, this driver %3 (%4 of the server's)")
                 .arg(result.serverCpu, 0, 'f', 1).arg(result.clientsCpu, 0, 'f', 1).arg(result.driverCpu, 0, 'f', 1)
                 .arg(result.serverCpu > 0 ? result.driverCpu / result.serverCpu : 0.0, 0, 'f', 2);
    const auto counts = [](const QMap<QString, int>& reasons) {
        QStringList parts;
        for (auto reason = reasons.cbegin(); reason != reasons.cend(); ++reason)
            parts << QStringLiteral("%1 %2").arg(reason.key()).arg(reason.value());
        return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
    };
    lines << "the server's log, clients closed: " + counts(result.serverDrops);
    lines << QStringLiteral("server resident %1 MiB -> %2 MiB, peak after its restart %3 MiB")
                 .arg(result.serverBefore, 0, 'f', 1).arg(result.serverAfter, 0, 'f', 1)
                 .arg(result.serverPeakAfterRestart, 0, 'f', 1);
    for (size_t i = 0; i < result.clients.size(); ++i) {
        const ClientFigures& client = result.clients[i];
        lines << QStringLiteral("client %1: holds %2, missing %3, extra %4, stale %5, duplicated %6, acknowledged by "
                                "others %7, connections %8 (%14 never reached the server), traffic log %9, changes of events not held %10 "
                                "(logged %11), resident %12 MiB -> %13 MiB")
                     .arg(i + 1).arg(client.held).arg(client.missing).arg(client.extra).arg(client.stale)
                     .arg(client.duplicated).arg(client.acknowledgedByOthers).arg(client.connections)
                     .arg(client.trafficLogged ? "complete" : "INCOMPLETE")
                     .arg(client.unheldChanges).arg(client.unheldLogged)
                     .arg(client.residentBefore, 0, 'f', 1).arg(client.residentAfter, 0, 'f', 1).arg(client.unserved);
        lines << QStringLiteral("client %1: connections %2 of %3 expected; ended by the server %4, by the client %5, "
                                "cut by the run %6; the client's log: %7")
                     .arg(i + 1).arg(client.connections).arg(result.HealthyConnections(client))
                     .arg(client.closedByServer).arg(client.closedByClient).arg(client.cutByRun).arg(counts(client.reasons));
    }
    lines << (result.Passed() ? "every client holds every event exactly once" : "FAILED");
    return lines.join(u'\n');
}

}  // namespace LinkLoad
