// Load driver: the real station as server takes a number of events from a KDM600 receiver
// port, once with no link client and once with a client that connects and never reads what the
// server sends it (while it sends keep-alives). Prints the server's peak and final resident memory of both runs and whether
// the server closed the client.
//
//   bench_NonReadingClient [--program PATH] [--events N]
#include "LinkLoad.h"
#include "StationLoad.h"

#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace StationLoad;

struct Figures {
    bool ok = false;
    qint64 acknowledged = 0;
    double peakMiB = 0;
    double finalMiB = 0;
    bool clientClosed = false;
};

// The lines of the station's system log that hold text.
qint64 LogLinesHolding(const QString& folder, const QString& text)
{
    qint64 count = 0;
    const QDir logs(folder + "/LogFiles");
    for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
        QStringList lines;
        AnsiTextFile::ReadLines(logs.filePath(name), lines);
        count += std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
    }
    return count;
}

Figures Run(const QString& program, qint64 events, bool withClient)
{
    Figures figures;
    Station station(program);
    std::list<HeldTcpPort> held;
    const quint16 linkPort = held.emplace_back().Number();
    const QList<quint16> ports = WriteStation(station.Folder(), 1, held, LinkLoad::ServerIni(linkPort));
    if (!station.Start(true))
        return figures;
    QTcpSocket client;
    QTimer keepAlive;
    if (withClient) {
        // Qt stops taking bytes from the kernel once this small buffer is full.
        client.setReadBufferSize(1);
        if (!ConnectWhenListening(client, linkPort, 20000))
            return figures;
        // It keeps sending, so the server's silence check does not drop it.
        QObject::connect(&keepAlive, &QTimer::timeout, [&] {
            if (client.state() == QAbstractSocket::ConnectedState)
                client.write(StationLinkFrame::Build(CodeOf(StationLinkCommand::KEEPALIVE), {}));
        });
        keepAlive.start(1000);
    }
    const std::vector<QByteArray> telegrams = Telegrams();
    qint64 budget = events;
    Stream stream(ports[0], 32, telegrams, 0);
    stream.ShareBudget(budget);
    if (!stream.Connect(20000))
        return figures;
    QElapsedTimer clock;
    clock.start();
    stream.Start(clock);
    WaitUntil([&] { return budget <= 0 && stream.Idle(); }, 1800000);
    figures.acknowledged = stream.acknowledged;
    figures.finalMiB = station.ResidentMiB();
    figures.peakMiB = station.PeakResidentMiB();
    figures.clientClosed = LogLinesHolding(station.Folder(), StationLoad::ProgramText(program, 5642)) > 0;
    figures.ok = stream.acknowledged == events;
    return figures;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption = ProgramOption();
    const QCommandLineOption eventsOption("events", "Events of each run.", "count", "100000");
    parser.addOptions({programOption, eventsOption});
    parser.process(application);
    const qint64 events = std::max<qint64>(parser.value(eventsOption).toLongLong(), 1);

    const Figures alone = Run(parser.value(programOption), events, false);
    const Figures withClient = Run(parser.value(programOption), events, true);
    std::printf("without a link client: %lld events, resident peak %.1f MiB, at the end %.1f MiB\n"
                "with a client that never reads: %lld events, resident peak %.1f MiB, at the end %.1f MiB; "
                "client closed: %s\n"
                "difference: peak %+.1f MiB, at the end %+.1f MiB\n",
                static_cast<long long>(alone.acknowledged), alone.peakMiB, alone.finalMiB,
                static_cast<long long>(withClient.acknowledged), withClient.peakMiB, withClient.finalMiB,
                withClient.clientClosed ? "yes" : "no", withClient.peakMiB - alone.peakMiB,
                withClient.finalMiB - alone.finalMiB);
    return alone.ok && withClient.ok ? 0 : 1;
}
