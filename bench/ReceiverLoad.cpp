// Load driver: the real station with one or eight KDM600 receiver ports (TCP servers on
// 127.0.0.1), fed valid telegrams from one connection per port, either one at a time or
// with 32 unacknowledged in flight. Prints telegrams per second, the rate of each tenth of
// the run, ACK latency, acknowledged minus stored after an orderly stop (SIGTERM), the
// station's resident memory, the CPU time of the driver, of the station and of its main
// thread (per telegram), and the rate of a loop that appends a 100-byte record to a file in
// the station's data folder with an fdatasync after each: the most a durable ACK allows one
// at a time.
//
//   bench_ReceiverLoad [--program PATH[,PATH...]] [--seconds S] [--telegrams N] [--ports 1,8]
//                      [--window 1,32] [--objects 1|1000] [--types repeated|distinct|sia]
//                      [--blocked-printer] [--stalled-queue MS] [--queue off,on] [--queue-pause MS]
//                      [--end idle|stop|kill] [--cores LIST] [--garbage]
//
// With --telegrams a run ends after that many telegrams instead of after its time. The
// telegrams come from --objects objects in turn: the alarm and the restore of one type code
// each (repeated), a type code of its own each (distinct), or SIA alarms each followed by its
// restore (sia, through an RSM-02 port). Several programs (this commit's and an earlier one's)
// take turns in each configuration, for figures side by side from one run. --blocked-printer
// gives the station a line printer that is a FIFO nobody reads, so every open alarm's line
// waits for a printer that takes nothing. --stalled-queue gives it a message queue
// (MSMQFormatName) whose every sync waits MS milliseconds, as on a stalled disk (a preloaded
// library of this folder delays fsync, fdatasync and syncfs under "MessageQueues/"), and prints how
// many messages reached the queue by the end of the orderly stop. --queue runs each configuration
// with the message queue off, on, or failing (a file where its folder would be), each in turn; --queue-pause MS holds one sync of its folder
// MS milliseconds, a third into the run. --end: how a run ends: the callers stop and every
// telegram is answered before an orderly stop (idle), or the station is stopped (stop) or killed
// (kill) while they send; with the queue on, the messages on the disk afterwards are counted
// against the telegrams acknowledged. --cores pins the station to those cores (taskset's list).
//
// --garbage: instead, one caller sends 8 MiB of random bytes to a KDM600 port and a new caller
// then sends one telegram and a test byte; prints the new caller's answers and how long its
// first one took.
#include "StationLoad.h"
#include "TrafficShape.h"

#include "platform/MessageQueue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace StationLoad;

constexpr int ReferenceRecordBytes = 100;
const QString StalledQueue = QStringLiteral("PRIVATE=alarms");

// The message queue of a run: off, on, every sync of its folder stalled, or one of them paused.
struct QueueSetup {
    bool on = false;
    int stallMs = 0;
    int pauseMs = 0;
    // A file where its folder would be: every message fails.
    bool failing = false;

    QString Describe() const
    {
        if (!on)
            return QStringLiteral("message queue off");
        if (failing)
            return QStringLiteral("message queue on, its folder a file");
        if (stallMs > 0)
            return QStringLiteral("message queue on, every sync of its folder waits %1 ms").arg(stallMs);
        if (pauseMs > 0)
            return QStringLiteral("message queue on, one sync of its folder paused %1 ms").arg(pauseMs);
        return QStringLiteral("message queue on");
    }
};

enum class End { Idle, Stop, Kill };

// Appends records to a file of the folder with an fdatasync after each, for `seconds`; the
// records a second.
double SyncedAppendRate(const QString& folder, double seconds)
{
    QFile file(folder + "/Data/SyncedAppend.DAT");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return 0;
    const QByteArray record(ReferenceRecordBytes, 'r');
    QElapsedTimer clock;
    clock.start();
    qint64 records = 0;
    while (clock.elapsed() < qint64(seconds * 1000)) {
        if (file.write(record) != record.size() || !file.flush() || ::fdatasync(file.handle()) != 0)
            return 0;
        ++records;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    file.remove();
    return double(records) / elapsed;
}

// The system log's lines on the message queue, each after " | "; " none" without one.
QString QueueLogLines(const QString& folder)
{
    QString lines;
    for (const QFileInfo& file : QDir(folder + "/LogFiles").entryInfoList({"*.LOG"}, QDir::Files)) {
        QFile log(file.filePath());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (line.contains("message queue"))
                lines += QStringLiteral(" | ") + QString::fromLatin1(line.trimmed());
        }
    }
    return lines.isEmpty() ? QStringLiteral(" none") : lines;
}

double DriverCpuSeconds()
{
    return ProcessCpuSeconds(QCoreApplication::applicationPid());
}

bool Run(const QString& program, const TrafficShape::Shape& shape, int ports, int window, double seconds,
         qint64 count, const std::vector<QByteArray>& telegrams, bool blockedPrinter, const QueueSetup& queue,
         End end, const QString& cores)
{
    Station station(program);
    if (!cores.isEmpty())
        station.Pin(cores);
    std::list<HeldTcpPort> held;
    const QList<quint16> numbers = TrafficShape::WriteStation(station.Folder(), ports, held, shape);
    QByteArray general = "[General]\r\nLanguage=044\r\n";
    QByteArray printers;
    if (blockedPrinter) {
        const QString printer = station.Folder() + "/printer.fifo";
        if (mkfifo(QFile::encodeName(printer).constData(), 0600) != 0) {
            std::fprintf(stderr, "no FIFO at %s\n", qPrintable(printer));
            return false;
        }
        general += "PrinterPort=1\r\n";
        printers = "[LinePrinters]\r\nLPT1=" + QFile::encodeName(printer) + "\r\n";
        std::printf("line printer: a FIFO nobody reads\n");
    }
    if (queue.on) {
        general += "MSMQFormatName=" + StalledQueue.toLatin1() + "\r\nMSMQLabel=[AlarmCodeToStore]\r\n";
        station.SetEnvironment("LD_PRELOAD", QCoreApplication::applicationDirPath() + "/libbench_slow_queue_disk.so");
        station.SetEnvironment("QUELVAR_BENCH_QUEUE_STALL_MS", QString::number(queue.stallMs));
        station.SetEnvironment("QUELVAR_BENCH_QUEUE_PAUSE_MS", QString::number(queue.pauseMs));
        station.SetEnvironment("QUELVAR_BENCH_QUEUE_PAUSE_AFTER_MS", QString::number(qint64(seconds * 1000 / 3)));
        if (queue.failing)
            Write(station.Folder() + "/MessageQueues/" + MessageQueue::FolderName(StalledQueue), "not a folder");
    }
    if (blockedPrinter || queue.on)
        Write(station.Folder() + "/Settings/Quelvar.INI", general + "[Corvane]\r\nPort=-1\r\n" + printers);
    if (!station.Start(true)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return false;
    }

    qint64 budget = count;
    TrafficShape::TenthRates tenths;
    std::vector<std::unique_ptr<Stream>> streams;
    for (int port = 0; port < ports; ++port) {
        // Each port its own part of the telegrams, so that no two ports send the same one.
        const size_t offset = size_t(port) * telegrams.size() / size_t(ports);
        streams.push_back(std::make_unique<Stream>(numbers[port], window, telegrams, int(offset)));
        streams.back()->onAcknowledged = [&tenths](size_t, qint64 atNs) { tenths.Note(atNs); };
        if (count > 0)
            streams.back()->ShareBudget(budget);
        if (!streams.back()->Connect(20000)) {
            std::fprintf(stderr, "port %d did not accept a connection\n", port + 1);
            return false;
        }
    }
    // While the station waits, on the same disk and cores, before the stream and after it: a
    // disk shared with others changes its pace.
    const double referenceSeconds = std::clamp(seconds / 2, 1.0, 5.0);
    const double syncedAppendsBefore = SyncedAppendRate(station.Folder(), referenceSeconds);
    const double residentBefore = station.ResidentMiB();
    const double driverCpuBefore = DriverCpuSeconds();
    const double stationCpuBefore = station.CpuSeconds();
    const double mainThreadCpuBefore = station.MainThreadCpuSeconds();

    QElapsedTimer clock;
    clock.start();
    for (auto& stream : streams)
        stream->Start(clock);
    if (count > 0)
        WaitUntil([&] { return budget <= 0; }, 600000);
    else
        WaitUntil([&] { return clock.elapsed() >= qint64(seconds * 1000); }, int(seconds * 1000));
    const double residentAfter = station.ResidentMiB();
    const double driverCpu = DriverCpuSeconds() - driverCpuBefore;
    const double stationCpu = station.CpuSeconds() - stationCpuBefore;
    const double mainThreadCpu = station.MainThreadCpuSeconds() - mainThreadCpuBefore;
    bool allAnswered = true;
    double elapsed = 0;
    double syncedAppends = 0;
    double syncedAppendsAfter = 0;
    if (end == End::Idle) {
        for (auto& stream : streams)
            stream->Stop();
        allAnswered = WaitUntil([&] {
            return std::all_of(streams.begin(), streams.end(), [](const auto& stream) { return stream->Idle(); });
        }, 30000);
        elapsed = double(clock.nsecsElapsed()) / 1e9;
        syncedAppendsAfter = SyncedAppendRate(station.Folder(), referenceSeconds);
        if (!station.Stop(30000))
            std::fprintf(stderr, "no end 30 s after SIGTERM; killed\n");
    } else {
        // While the callers send: what was answered before the end is read after it.
        elapsed = double(clock.nsecsElapsed()) / 1e9;
        if (end == End::Kill)
            station.Kill();
        else if (!station.Stop(30000))
            std::fprintf(stderr, "no end 30 s after SIGTERM; killed\n");
        for (auto& stream : streams)
            stream->Stop();
        WaitUntil([&] { return false; }, 500);
        syncedAppendsAfter = SyncedAppendRate(station.Folder(), referenceSeconds);
    }
    syncedAppends = (syncedAppendsBefore + syncedAppendsAfter) / 2;

    qint64 acknowledged = 0;
    qint64 refused = 0;
    std::vector<qint64> latencies;
    for (const auto& stream : streams) {
        acknowledged += stream->acknowledged;
        refused += stream->refused;
        latencies.insert(latencies.end(), stream->latenciesNs.begin(), stream->latenciesNs.end());
    }
    std::sort(latencies.begin(), latencies.end());
    const qint64 stored = StoredRecords(station.Folder() + "/Data/Events.DAT");
    const double rate = double(acknowledged) / elapsed;
    std::printf("%s; %s; %s; end: %s\n", qPrintable(program), qPrintable(shape.Describe()),
                qPrintable(queue.Describe()), end == End::Kill ? "SIGKILL while sending"
                                              : end == End::Stop ? "SIGTERM while sending"
                                                                 : "SIGTERM once answered");
    if (queue.on) {
        const qint64 messages = MessageQueue::MessageFiles(station.Folder() + "/MessageQueues", StalledQueue).size();
        std::printf("  messages in the queue after the end: %lld, acknowledged - messages = %lld; system log on "
                    "the queue:%s\n",
                    static_cast<long long>(messages), static_cast<long long>(acknowledged - messages),
                    qPrintable(QueueLogLines(station.Folder())));
    }
    std::printf("ports %d, in flight %2d: %8.0f telegrams/s (%lld in %.1f s%s), ACK latency p50 %.3f ms, "
                "p99 %.3f ms, max %.3f ms; acknowledged - stored = %lld; NAK %lld; resident %.1f MiB -> %.1f MiB "
                "(%.2f KiB per stored event)\n",
                ports, window, rate, static_cast<long long>(acknowledged), elapsed,
                allAnswered ? "" : ", answers missing", Millis(latencies, 0.5), Millis(latencies, 0.99),
                latencies.empty() ? 0.0 : double(latencies.back()) / 1e6, static_cast<long long>(acknowledged - stored),
                static_cast<long long>(refused), residentBefore, residentAfter,
                stored > 0 ? (residentAfter - residentBefore) * 1024.0 / double(stored) : 0.0);
    std::printf("  CPU: driver %.2f s, station %.2f s, its main thread %.2f s (%.1f us per telegram); "
                "append + fdatasync loop %.0f/s before, %.0f/s after, telegrams/s to their mean %.2f\n",
                driverCpu, stationCpu, mainThreadCpu, acknowledged > 0 ? mainThreadCpu * 1e6 / double(acknowledged) : 0.0,
                syncedAppendsBefore, syncedAppendsAfter, syncedAppends > 0 ? rate / syncedAppends : 0.0);
    std::printf("  %s\n", qPrintable(tenths.Summary(0)));
    std::fflush(stdout);
    return true;
}

QByteArray Hex(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QByteArray("nothing") : bytes.toHex(' ');
}

// 8 MiB of random bytes from one caller, then a new caller with one telegram and a test byte.
bool RunGarbage(const QString& program)
{
    constexpr qsizetype GarbageBytes = 8 * 1024 * 1024;
    constexpr int AnswerWaitMs = 10000;
    Station station(program);
    std::list<HeldTcpPort> held;
    const QList<quint16> numbers = TrafficShape::WriteStation(station.Folder(), 1, held, TrafficShape::Shape());
    if (!station.Start(true)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return false;
    }
    QTcpSocket flooder;
    if (!ConnectWhenListening(flooder, numbers.first(), 20000)) {
        std::fprintf(stderr, "the port did not accept a connection\n");
        return false;
    }
    QByteArray garbage(GarbageBytes, Qt::Uninitialized);
    QRandomGenerator random(54);
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / qsizetype(sizeof(quint32)));
    flooder.write(garbage);
    const bool flooded = WaitUntil([&] { return flooder.bytesToWrite() == 0; }, 120000);

    QTcpSocket caller;
    QElapsedTimer clock;
    if (!ConnectWhenListening(caller, numbers.first(), 20000)) {
        std::fprintf(stderr, "the port did not accept the new caller\n");
        return false;
    }
    QByteArray answers;
    QObject::connect(&caller, &QTcpSocket::readyRead, [&] { answers += caller.readAll(); });
    clock.start();
    caller.write(TrafficShape::Kdm600("0412"));
    WaitUntil([&] { return !answers.isEmpty(); }, AnswerWaitMs);
    const double firstMs = double(clock.nsecsElapsed()) / 1e6;
    const QByteArray first = answers.left(1);
    caller.write("\x07");
    WaitUntil([&] { return answers.size() >= 2; }, AnswerWaitMs);
    station.Stop(30000);

    std::printf("%s\n", qPrintable(program));
    std::printf("  8 MiB of random bytes%s, then a new caller: first answer %s after %.1f ms; its answers to a "
                "telegram and a test byte: %s\n",
                flooded ? "" : " (not all sent)",
                first == QByteArray(1, Ack) ? "ACK" : first.isEmpty() ? "none" : qPrintable(Hex(first)), firstMs,
                qPrintable(Hex(answers)));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption = StationLoad::ProgramOption();
    const QCommandLineOption secondsOption("seconds", "Streaming time of each run.", "seconds", "3");
    const QCommandLineOption telegramsOption("telegrams", "Telegrams of each run (instead of a time).", "count", "0");
    const QCommandLineOption portsOption("ports", "Receiver ports (connections) of each run.", "list", "1,8");
    const QCommandLineOption windowOption("window", "Telegrams in flight per connection.", "list", "1,32");
    const QCommandLineOption printerOption("blocked-printer", "A line printer that takes nothing.");
    const QCommandLineOption stalledOption("stalled-queue", "A message queue whose syncs wait this long.", "ms");
    const QCommandLineOption queueOption("queue", "Each run with the message queue off, on, failing (its folder a file).",
                                         "list", "off");
    const QCommandLineOption pauseOption("queue-pause", "One sync of the queue folder paused this long.", "ms", "0");
    const QCommandLineOption endOption("end", "How a run ends: idle, stop or kill.", "how", "idle");
    const QCommandLineOption coresOption("cores", "The station's cores (taskset's list).", "list");
    const QCommandLineOption garbageOption("garbage", "8 MiB of random bytes from one caller, then a new caller.");
    parser.addOptions({programOption, secondsOption, telegramsOption, portsOption, windowOption, printerOption,
                       stalledOption, queueOption, pauseOption, endOption, coresOption, garbageOption});
    parser.addOptions(TrafficShape::Options());
    parser.process(application);

    const QStringList programs = parser.value(programOption).split(u',', Qt::SkipEmptyParts);
    bool ok = true;
    if (parser.isSet(garbageOption)) {
        for (const QString& program : programs)
            ok = RunGarbage(program) && ok;
        return ok ? 0 : 1;
    }

    // A timed run goes round these.
    constexpr qint64 TimedRunTelegrams = 200000;
    const TrafficShape::Shape shape = TrafficShape::FromParser(parser);
    const qint64 count = parser.value(telegramsOption).toLongLong();
    const std::vector<QByteArray> telegrams = TrafficShape::Telegrams(shape, count > 0 ? count : TimedRunTelegrams);
    const double seconds = std::clamp(parser.value(secondsOption).toDouble(), 0.1, 600.0);
    const QString endName = parser.value(endOption);
    const End end = endName == u"kill" ? End::Kill : endName == u"stop" ? End::Stop : End::Idle;
    std::vector<QueueSetup> queues;
    if (parser.isSet(stalledOption)) {
        queues.push_back({true, std::max(parser.value(stalledOption).toInt(), 1), 0});
    } else {
        for (const QString& mode : parser.value(queueOption).split(u',', Qt::SkipEmptyParts))
            queues.push_back({mode != u"off", 0, mode == u"on" ? std::max(parser.value(pauseOption).toInt(), 0) : 0,
                              mode == u"failing"});
    }
    for (const int ports : Numbers(parser.value(portsOption))) {
        for (const int window : Numbers(parser.value(windowOption))) {
            for (const QueueSetup& queue : queues) {
                for (const QString& program : programs)
                    ok = Run(program, shape, std::clamp(ports, 1, 8), std::max(window, 1), seconds, count, telegrams,
                             parser.isSet(printerOption), queue, end, parser.value(coresOption)) &&
                         ok;
            }
        }
    }
    return ok ? 0 : 1;
}
