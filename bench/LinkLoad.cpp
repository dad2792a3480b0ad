// Load driver for the station link: the real station as server with client programs, fed
// telegrams at a set rate, with a client killed and restarted, a client's connection cut and
// the server stopped and restarted. Prints events per second held, the time from a telegram's
// ACK to its arrival on the last client, what each client misses, holds otherwise than stored or
// twice, how each client's connections ended and why, and memory and CPU. The driver waits on
// what the programs do (their traffic, their logs) and reads the server's store only once all
// is quiet.
//
//   bench_LinkLoad [--program PATH[,PATH...]] [--seconds S] [--clients N] [--rate R] [--cut S] [--no-faults]
//                  [--objects N] [--types distinct|repeated] [--restores]
//                  [--server-cores LIST] [--client-cores LIST]
// Pinned with taskset, the driver's cores are those of every program it starts unless the
// server or the clients are given cores of their own. Several programs (this commit's and an
// earlier one's) run one after the other with the same options.
#include "LinkLoad.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption = StationLoad::ProgramOption();
    const QCommandLineOption secondsOption("seconds", "Feeding time.", "seconds", "600");
    const QCommandLineOption clientsOption("clients", "Client programs, 1 to 7 (the acknowledging client takes "
                                                      "the server's eighth slot).", "count", "7");
    const QCommandLineOption rateOption("rate", "Telegrams a second.", "rate", "1000");
    const QCommandLineOption cutOption("cut", "Seconds a client's connection stays cut.", "seconds", "30");
    const QCommandLineOption noFaultsOption("no-faults", "No client killed, no connection cut, no server restart.");
    const QCommandLineOption keepOption("keep", "Keep the data folders of the server and the clients.");
    const QCommandLineOption serverCoresOption("server-cores", "Cores of the server (a taskset list).", "list");
    const QCommandLineOption clientCoresOption("client-cores", "Cores of the client programs (a taskset list).", "list");
    parser.addOptions({programOption, secondsOption, clientsOption, rateOption, cutOption, noFaultsOption, keepOption,
                       serverCoresOption, clientCoresOption});
    parser.addOptions(TrafficShape::Options());
    parser.process(application);

    LinkLoad::Options options;
    options.seconds = std::clamp(parser.value(secondsOption).toDouble(), 5.0, 3600.0);
    options.clients = std::clamp(parser.value(clientsOption).toInt(), 1, 7);
    options.rate = std::clamp(parser.value(rateOption).toDouble(), 1.0, 100000.0);
    options.cutSeconds = std::clamp(parser.value(cutOption).toDouble(), 1.0, 600.0);
    options.faults = !parser.isSet(noFaultsOption);
    options.keepFolders = parser.isSet(keepOption);
    options.serverCores = parser.value(serverCoresOption);
    options.clientCores = parser.value(clientCoresOption);
    options.shape = TrafficShape::FromParser(parser);
    bool passed = true;
    for (const QString& program : parser.value(programOption).split(u',', Qt::SkipEmptyParts)) {
        options.program = program;
        LinkLoad::Run run(options);
        const LinkLoad::Result result = run.Go();
        std::printf("program: %s\ntraffic: %s, %.0f telegrams/s for %.0f s, %d client programs\n%s\n",
                    qPrintable(program), qPrintable(options.shape.Describe()), options.rate, options.seconds,
                    options.clients, qPrintable(LinkLoad::Report(result)));
        if (options.keepFolders)
            std::printf("data folders, server first: %s\n", qPrintable(run.Folders().join(u' ')));
        std::fflush(stdout);
        passed = result.Passed() && passed;
    }
    return passed ? 0 : 1;
}
