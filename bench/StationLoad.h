#pragma once

// Pieces of the load drivers that start the real station and feed its KDM600 receiver ports
// (TCP servers on 127.0.0.1) with telegrams.
#include "core/events/EventRecord.h"
#include "core/text/AnsiTextFile.h"
#include "core/text/LanguageTable.h"
#include "ports/decoders/Kdm600ExportTelegram.h"
#include "ports/decoders/c26ByteTelegram.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "tests/HeldTcpPort.h"
#include "tests/SocketReading.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <unistd.h>
#include <deque>
#include <functional>
#include <list>
#include <vector>

namespace StationLoad {

constexpr int Objects = 1000;
constexpr char Ack = '\x06';

// --program: the station program, by default the one built beside the driver.
inline QCommandLineOption ProgramOption()
{
    return QCommandLineOption("program", "The station program.", "path",
                              QCoreApplication::applicationDirPath() + "/../bin/quelvar");
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// ports TCP receiver ports of a message format, translating by the [Translate] line; their numbers.
// Each number is held in held for as long as the station may listen on it.
inline QList<quint16> WriteReceiverPorts(const QString& folder, int ports, std::list<HeldTcpPort>& held,
                                         const QByteArray& messageFormat, const QByteArray& translate)
{
    QList<quint16> numbers;
    for (int port = 1; port <= ports; ++port) {
        numbers.append(held.emplace_back().Number());
        Write(folder + QStringLiteral("/Settings/PortKdm%1.ini").arg(port),
              "[General]\r\nPortType=TCPS\r\nPortDescription=Load " + QByteArray::number(port) +
                  "\r\nMessageFormat=" + messageFormat + "\r\nBindSocketToAddress=127.0.0.1\r\nPortNumber=" +
                  QByteArray::number(numbers.last()) + "\r\n[Translate]\r\n" + translate + "\r\n");
    }
    return numbers;
}

// A data folder with ports receiver ports and the translation "Load" of Objects objects;
// extraIni follows the settings the load needs in "Quelvar.INI". The ports' numbers, each held
// in held for as long as the station may listen on it.
inline QList<quint16> WriteStation(const QString& folder, int ports, std::list<HeldTcpPort>& held,
                                   const QByteArray& extraIni = {})
{
    Write(folder + "/Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n" + extraIni);
    QByteArray idCodes = "FORMAT=1,4,5,2,7,2\r\n";
    for (int object = 0; object < Objects; ++object)
        idCodes += QByteArray::number(1000 + object) + ";Object " + QByteArray::number(object) + ";0;;;;Customer;;;\r\n";
    Write(folder + "/Settings/Load.IDCode", idCodes);
    Write(folder + "/Settings/Load.TypeCode", "12;4;Burglary;13\r\n13;2;Burglary restored;\r\n");
    return WriteReceiverPorts(folder, ports, held, "0", "Robofon=Load");
}

// The ID code a telegram of Telegrams() carries.
inline QString IdCodeOf(int object)
{
    return QString::number(1000 + object);
}

// Telegrams of every object, built once: the alarm and, unless alarmsOnly, its restore.
inline std::vector<QByteArray> Telegrams(bool alarmsOnly = false)
{
    std::vector<QByteArray> telegrams;
    const DateValue now = Clock::Now();
    for (int object = 0; object < Objects; ++object) {
        for (const char* type : {"0412", "0213"}) {
            c26ByteTelegram telegram;
            telegram.m_AlarmCode = IdCodeOf(object) + QLatin1String(type);
            telegram.m_ProtocolType = QStringLiteral("30");
            telegrams.push_back(Kdm600ExportTelegram::Build(telegram, now));
            if (alarmsOnly)
                break;
        }
    }
    return telegrams;
}

// A text of the language file the program beside it speaks.
inline QString ProgramText(const QString& program, qint32 number)
{
    QStringList lines;
    AnsiTextFile::ReadLines(QFileInfo(program).absolutePath() + "/QX_Lang.044", lines);
    LanguageTable table;
    table.AddLines(lines);
    return table.Text(number);
}

// The numbers of a comma-separated option value.
inline QList<int> Numbers(const QString& list)
{
    QList<int> numbers;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        numbers.append(item.toInt());
    return numbers;
}

// A memory figure of /proc/<pid>/status: "VmRSS:" resident now, "VmHWM:" its peak.
inline double StatusMiB(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

inline double ResidentMiB(qint64 pid)
{
    return StatusMiB(pid, "VmRSS:");
}

inline qint64 StoredRecords(const QString& eventsDat)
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

// Blocks in the event loop, which polls the sockets: answers are read the moment they come,
// for their latency, and the driver takes no core while it waits. A short tick ends a wait
// for the clock in time when nothing else comes.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    constexpr int ClockTickMs = 5;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(ClockTickMs);
    while (!done()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// CPU seconds (user and system) of a process, or of one of its threads, from /proc.
inline double CpuSeconds(const QString& statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in brackets may hold blanks; the fields count from its end.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int UserTime = 11;
    constexpr int SystemTime = 12;
    if (fields.size() <= SystemTime)
        return -1;
    return double(fields[UserTime].toLongLong() + fields[SystemTime].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

inline double ProcessCpuSeconds(qint64 pid)
{
    return CpuSeconds(QStringLiteral("/proc/%1/stat").arg(pid));
}

// The thread that runs the program's event loop has the process's own id.
inline double MainThreadCpuSeconds(qint64 pid)
{
    return CpuSeconds(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
}

using ::ConnectWhenListening;

inline double Millis(const std::vector<qint64>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    const size_t at = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return double(sorted[at]) / 1e6;
}

// One connection to a receiver port: keeps up to window telegrams unanswered, and with a
// rate holds that many telegrams a second at most. With reconnect, a connection lost while
// sending (the station stopped) is made again; telegrams then unanswered count as lost.
class Stream {
public:
    Stream(quint16 port, int window, const std::vector<QByteArray>& telegrams, int offset)
        : m_port(port), m_window(window), m_telegrams(telegrams), m_next(size_t(offset))
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { OnAnswers(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { OnLost(); });
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { Fill(); });
        // A connection that failed or ended is tried again a little later.
        QObject::connect(&m_socket, &QAbstractSocket::stateChanged, [this](QAbstractSocket::SocketState state) {
            if (state == QAbstractSocket::UnconnectedState)
                Schedule();
        });
        m_pace.setSingleShot(true);
        m_pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_pace, &QTimer::timeout, [this] { Pace(); });
    }
    // The socket closes as it goes, after the timer: nothing may answer its last signals.
    ~Stream() { m_socket.disconnect(); }

    bool Connect(int timeoutMs) { return ConnectWhenListening(m_socket, m_port, timeoutMs); }
    void Start(const QElapsedTimer& clock, double perSecond = 0, bool reconnect = false)
    {
        m_clock = &clock;
        m_perSecond = perSecond;
        m_reconnect = reconnect;
        m_startNs = clock.nsecsElapsed();
        Fill();
    }
    void Stop()
    {
        m_sending = false;
        m_pace.stop();
    }
    bool Idle() const { return m_sentAt.empty(); }
    // Telegrams go ms worth at a time: one wake and one write for several, as a busy
    // receiver's line would bring them.
    void SendInBatches(int ms) { m_batchMs = ms; }
    // Telegrams that all streams sharing budget may still send; unlimited without one.
    void ShareBudget(qint64& budget) { m_budget = &budget; }

    qint64 acknowledged = 0;
    qint64 refused = 0;
    qint64 lost = 0;
    std::vector<qint64> latenciesNs;
    // Called for each acknowledged telegram: its index in the telegrams, the clock at its ACK.
    std::function<void(size_t, qint64)> onAcknowledged;

private:
    struct Sent {
        qint64 atNs;
        size_t telegram;
    };

    bool Due() const
    {
        if (m_perSecond <= 0)
            return true;
        const double elapsed = double(m_clock->nsecsElapsed() - m_startNs) / 1e9;
        return double(m_count) < elapsed * m_perSecond;
    }
    // Telegrams a batch holds; one without batches.
    double BatchSize() const { return m_batchMs > 0 && m_perSecond > 0 ? std::max(1.0, m_perSecond * m_batchMs / 1000.0) : 1.0; }
    bool BatchDue() const
    {
        if (m_perSecond <= 0 || BatchSize() <= 1.0)
            return true;
        const double elapsed = double(m_clock->nsecsElapsed() - m_startNs) / 1e9;
        return elapsed * m_perSecond - double(m_count) >= BatchSize();
    }
    void Fill()
    {
        const bool due = m_clock && BatchDue();
        while (due && m_sending && m_socket.state() == QAbstractSocket::ConnectedState && int(m_sentAt.size()) < m_window
               && Due() && (!m_budget || *m_budget > 0))
            SendOne();
        // Now, not at a later wake of the event loop for the socket being writable.
        if (m_socket.bytesToWrite() > 0)
            m_socket.flush();
        Schedule();
    }
    // The stream wakes for its answers; the timer only when no answer would come first: the
    // next telegram's time, a millisecond late so that an answer arriving meanwhile sends it,
    // or a retry while the link is down.
    void Schedule()
    {
        if (!m_clock || !m_sending) {
            m_pace.stop();
            return;
        }
        if (m_socket.state() == QAbstractSocket::UnconnectedState) {
            if (m_reconnect && !m_pace.isActive())
                m_pace.start(RetryMs);
            return;
        }
        if (m_perSecond <= 0 || m_socket.state() != QAbstractSocket::ConnectedState || int(m_sentAt.size()) >= m_window
            || (m_budget && *m_budget <= 0)) {
            m_pace.stop();
            return;
        }
        const double dueNs = double(m_startNs) + (double(m_count) + BatchSize() - 1.0) / m_perSecond * 1e9;
        const double waitMs = std::ceil((dueNs - double(m_clock->nsecsElapsed())) / 1e6);
        m_pace.start(int(std::max(0.0, waitMs)) + PaceSlackMs);
    }
    void Pace()
    {
        if (m_sending && m_reconnect && m_socket.state() == QAbstractSocket::UnconnectedState)
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        Fill();
    }
    void SendOne()
    {
        const size_t telegram = m_next++ % m_telegrams.size();
        m_sentAt.push_back({m_clock->nsecsElapsed(), telegram});
        ++m_count;
        if (m_budget)
            --*m_budget;
        m_socket.write(m_telegrams[telegram]);
    }
    void OnAnswers()
    {
        for (const char answer : m_socket.readAll()) {
            if (m_sentAt.empty())
                break;
            const Sent sent = m_sentAt.front();
            m_sentAt.pop_front();
            const qint64 now = m_clock->nsecsElapsed();
            latenciesNs.push_back(now - sent.atNs);
            if (answer == Ack) {
                ++acknowledged;
                if (onAcknowledged)
                    onAcknowledged(sent.telegram, now);
            } else {
                ++refused;
            }
        }
        Fill();
        if (!m_sending && m_sentAt.empty())
            m_pace.stop();
    }
    void OnLost()
    {
        lost += qint64(m_sentAt.size());
        m_sentAt.clear();
    }

    QTcpSocket m_socket;
    static constexpr int RetryMs = 20;
    static constexpr int PaceSlackMs = 1;
    QTimer m_pace;
    quint16 m_port;
    int m_window;
    const std::vector<QByteArray>& m_telegrams;
    size_t m_next;
    qint64 m_count = 0;
    qint64* m_budget = nullptr;
    double m_perSecond = 0;
    int m_batchMs = 0;
    bool m_reconnect = false;
    qint64 m_startNs = 0;
    bool m_sending = true;
    std::deque<Sent> m_sentAt;
    const QElapsedTimer* m_clock = nullptr;
};

// The real program in a temporary data folder, as server or client, killed when dropped.
class Station {
public:
    explicit Station(QString program) : m_program(std::move(program)) {}
    // The data folder stays after the run, for a look at its logs.
    void Keep() { m_dir.setAutoRemove(false); }
    // The program runs on these cores only (taskset's list), from its first thread on.
    void Pin(const QString& cores) { m_cores = cores; }
    // An environment variable of the program, besides those of this process.
    void SetEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }
    ~Station() { Kill(); }
    QString Folder() const { return m_dir.path(); }
    bool Start(bool service)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "C");
        environment.insert("XDG_CONFIG_HOME", m_userSettings.path());
        environment.insert(m_environment);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"/PATH:" + m_dir.path()};
        if (service)
            arguments << "/RunAsService";
        if (m_cores.isEmpty())
            m_process.start(m_program, arguments);
        else
            m_process.start("taskset", QStringList{"-c", m_cores, m_program} + arguments);
        return m_process.waitForStarted(10000);
    }
    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    // An orderly stop, as the service manager does it.
    bool Stop(int timeoutMs)
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (m_process.waitForFinished(timeoutMs))
            return true;
        Kill();
        return false;
    }
    double ResidentMiB() const { return StationLoad::ResidentMiB(m_process.processId()); }
    double CpuSeconds() const { return ProcessCpuSeconds(m_process.processId()); }
    double MainThreadCpuSeconds() const { return StationLoad::MainThreadCpuSeconds(m_process.processId()); }
    double PeakResidentMiB() const { return StatusMiB(m_process.processId(), "VmHWM:"); }

private:
    QString m_program;
    QString m_cores;
    QProcessEnvironment m_environment;
    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    QProcess m_process;
};

}  // namespace StationLoad
