// Load driver: the real station with one or eight KDM600 receiver ports (TCP servers on
// 127.0.0.1), fed valid telegrams from one connection per port, either one at a time or
// with 32 unacknowledged in flight. Prints telegrams per second, ACK latency, acknowledged
// minus stored after an orderly stop (SIGTERM), and the station's resident memory.
//
//   bench_ReceiverLoad [--program PATH] [--seconds S] [--telegrams N] [--ports 1,8] [--window 1,32]
//
// With --telegrams a run ends after that many telegrams instead of after its time.
#include "core/events/EventRecord.h"
#include "ports/decoders/Kdm600ExportTelegram.h"
#include "ports/decoders/c26ByteTelegram.h"
#include "platform/Clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int Objects = 1000;
constexpr char Ack = '\x06';

quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A data folder with ports receiver ports and the translation "Load" of Objects objects.
QList<quint16> WriteStation(const QString& folder, int ports)
{
    Write(folder + "/Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n");
    QByteArray idCodes = "FORMAT=1,4,5,2,7,2\r\n";
    for (int object = 0; object < Objects; ++object)
        idCodes += QByteArray::number(1000 + object) + ";Object " + QByteArray::number(object) + ";0;;;;Customer;;;\r\n";
    Write(folder + "/Settings/Load.IDCode", idCodes);
    Write(folder + "/Settings/Load.TypeCode", "12;4;Burglary;13\r\n13;2;Burglary restored;\r\n");
    QList<quint16> numbers;
    for (int port = 1; port <= ports; ++port) {
        numbers.append(FreeTcpPort());
        Write(folder + QStringLiteral("/Settings/PortKdm%1.ini").arg(port),
              "[General]\r\nPortType=TCPS\r\nPortDescription=Load " + QByteArray::number(port) +
                  "\r\nMessageFormat=0\r\nBindSocketToAddress=127.0.0.1\r\nPortNumber=" +
                  QByteArray::number(numbers.last()) + "\r\n[Translate]\r\nRobofon=Load\r\n");
    }
    return numbers;
}

// Telegrams of every object, alarms and restores, built once.
std::vector<QByteArray> Telegrams()
{
    std::vector<QByteArray> telegrams;
    const DateValue now = Clock::Now();
    for (int object = 0; object < Objects; ++object) {
        for (const char* type : {"0412", "0213"}) {
            c26ByteTelegram telegram;
            telegram.m_AlarmCode = QString::number(1000 + object) + QLatin1String(type);
            telegram.m_ProtocolType = QStringLiteral("30");
            telegrams.push_back(Kdm600ExportTelegram::Build(telegram, now));
        }
    }
    return telegrams;
}

double ResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

qint64 StoredRecords(const QString& eventsDat)
{
    QFile file(eventsDat);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    qint64 count = 0;
    for (qsizetype position = 0; position + 4 <= bytes.size(); ++count) {
        const qint32 length = EventRecord::LengthAt(QByteArrayView(bytes).sliced(position));
        if (length <= 0 || position + length > bytes.size())
            break;
        position += length;
    }
    return count;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One connection: keeps window telegrams unanswered until sending stops.
class Stream {
public:
    Stream(quint16 port, int window, const std::vector<QByteArray>& telegrams, int offset, qint64& budget)
        : m_port(port), m_window(window), m_telegrams(telegrams), m_next(size_t(offset)), m_budget(budget)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { OnAnswers(); });
    }

    bool Connect(int timeoutMs)
    {
        return WaitUntil([&] {
            if (m_socket.state() == QAbstractSocket::ConnectedState)
                return true;
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                m_socket.connectToHost(QHostAddress::LocalHost, m_port);
            return false;
        }, timeoutMs);
    }
    void Start(const QElapsedTimer& clock)
    {
        m_clock = &clock;
        while (int(m_sentAt.size()) < m_window && m_budget > 0)
            SendOne();
    }
    void Stop() { m_sending = false; }
    bool Idle() const { return m_sentAt.empty(); }

    qint64 acknowledged = 0;
    qint64 refused = 0;
    std::vector<qint64> latenciesNs;

private:
    void SendOne()
    {
        --m_budget;
        m_sentAt.push_back(m_clock->nsecsElapsed());
        m_socket.write(m_telegrams[m_next++ % m_telegrams.size()]);
    }
    void OnAnswers()
    {
        for (const char answer : m_socket.readAll()) {
            if (m_sentAt.empty())
                break;
            latenciesNs.push_back(m_clock->nsecsElapsed() - m_sentAt.front());
            m_sentAt.pop_front();
            answer == Ack ? ++acknowledged : ++refused;
            if (m_sending && m_budget > 0)
                SendOne();
        }
    }

    QTcpSocket m_socket;
    quint16 m_port;
    int m_window;
    const std::vector<QByteArray>& m_telegrams;
    size_t m_next;
    // Telegrams all streams of the run may still send.
    qint64& m_budget;
    bool m_sending = true;
    std::deque<qint64> m_sentAt;
    const QElapsedTimer* m_clock = nullptr;
};

double Millis(const std::vector<qint64>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    const size_t at = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return double(sorted[at]) / 1e6;
}

bool Run(const QString& program, int ports, int window, double seconds, qint64 count,
         const std::vector<QByteArray>& telegrams)
{
    QTemporaryDir folder;
    const QList<quint16> numbers = WriteStation(folder.path(), ports);
    QProcess station;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LC_ALL", "C");
    station.setProcessEnvironment(environment);
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.start(program, {"/PATH:" + folder.path(), "/RunAsService"});
    if (!station.waitForStarted(10000)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return false;
    }

    qint64 budget = count > 0 ? count : std::numeric_limits<qint64>::max();
    std::vector<std::unique_ptr<Stream>> streams;
    for (int port = 0; port < ports; ++port) {
        streams.push_back(std::make_unique<Stream>(numbers[port], window, telegrams, port * 97, budget));
        if (!streams.back()->Connect(20000)) {
            std::fprintf(stderr, "port %d did not accept a connection\n", port + 1);
            station.kill();
            station.waitForFinished();
            return false;
        }
    }
    const double residentBefore = ResidentMiB(station.processId());

    QElapsedTimer clock;
    clock.start();
    for (auto& stream : streams)
        stream->Start(clock);
    if (count > 0)
        WaitUntil([&] { return budget <= 0; }, 600000);
    else
        WaitUntil([&] { return clock.elapsed() >= qint64(seconds * 1000); }, int(seconds * 1000) + 1000);
    for (auto& stream : streams)
        stream->Stop();
    const bool allAnswered = WaitUntil([&] {
        return std::all_of(streams.begin(), streams.end(), [](const auto& stream) { return stream->Idle(); });
    }, 30000);
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const double residentAfter = ResidentMiB(station.processId());

    ::kill(pid_t(station.processId()), SIGTERM);
    if (!station.waitForFinished(30000)) {
        std::fprintf(stderr, "no end 30 s after SIGTERM; killed\n");
        station.kill();
        station.waitForFinished();
    }

    qint64 acknowledged = 0;
    qint64 refused = 0;
    std::vector<qint64> latencies;
    for (const auto& stream : streams) {
        acknowledged += stream->acknowledged;
        refused += stream->refused;
        latencies.insert(latencies.end(), stream->latenciesNs.begin(), stream->latenciesNs.end());
    }
    std::sort(latencies.begin(), latencies.end());
    const qint64 stored = StoredRecords(folder.path() + "/Data/Events.DAT");
    std::printf("ports %d, in flight %2d: %8.0f telegrams/s (%lld in %.1f s%s), ACK latency p50 %.3f ms, "
                "p99 %.3f ms, max %.3f ms; acknowledged - stored = %lld; NAK %lld; resident %.1f MiB -> %.1f MiB "
                "(%.2f KiB per stored event)\n",
                ports, window, double(acknowledged) / elapsed, static_cast<long long>(acknowledged), elapsed,
                allAnswered ? "" : ", answers missing", Millis(latencies, 0.5), Millis(latencies, 0.99),
                latencies.empty() ? 0.0 : double(latencies.back()) / 1e6, static_cast<long long>(acknowledged - stored),
                static_cast<long long>(refused), residentBefore, residentAfter,
                stored > 0 ? (residentAfter - residentBefore) * 1024.0 / double(stored) : 0.0);
    std::fflush(stdout);
    return true;
}

QList<int> Numbers(const QString& list)
{
    QList<int> numbers;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        numbers.append(item.toInt());
    return numbers;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption("program", "The station program.", "path",
                                           QCoreApplication::applicationDirPath() + "/../bin/quelvar");
    const QCommandLineOption secondsOption("seconds", "Streaming time of each run.", "seconds", "3");
    const QCommandLineOption telegramsOption("telegrams", "Telegrams of each run (instead of a time).", "count", "0");
    const QCommandLineOption portsOption("ports", "Receiver ports (connections) of each run.", "list", "1,8");
    const QCommandLineOption windowOption("window", "Telegrams in flight per connection.", "list", "1,32");
    parser.addOptions({programOption, secondsOption, telegramsOption, portsOption, windowOption});
    parser.process(application);

    const std::vector<QByteArray> telegrams = Telegrams();
    const double seconds = std::clamp(parser.value(secondsOption).toDouble(), 0.1, 600.0);
    bool ok = true;
    for (const int ports : Numbers(parser.value(portsOption))) {
        for (const int window : Numbers(parser.value(windowOption)))
            ok = Run(parser.value(programOption), std::clamp(ports, 1, 8), std::max(window, 1), seconds,
                     parser.value(telegramsOption).toLongLong(), telegrams) &&
                 ok;
    }
    return ok ? 0 : 1;
}
