// Start-up with a large store: the real program (interactive, offscreen) on a data folder of
// 10,000 and 100,000 stored events, in the single event file and as one file per event. For
// each: the time from the program's start to "start-up complete" (the main window is shown
// right after), to the first telegram acknowledged on its receiver port, and the resident
// memory per stored event over the same program with an empty store. Then, in this process,
// the time to sort a list of 100,000 rows by each column, the view's relayout included.
//
//   bench_StartUp [--program PATH] [--events 10000,100000] [--runs N] [--no-sort] [--sort-only]
#include "StationLoad.h"
#include "StoredEventFiles.h"

#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListLayout.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTreeView>

#include <cstdio>
#include <map>

namespace {

using namespace StationLoad;

constexpr int StartTimeoutMs = 120000;
// Resident memory is read once the station has settled after its first telegram.
constexpr int SettleMs = 1000;
constexpr char ListColumns[] = "number,datetime,trprio,tridcode,trtypecode,alarmcodetostore,protocoltype,idcode";
constexpr int SortedRows = 100000;

struct Figures {
    double shownS = -1;
    double acknowledgedS = -1;
    double residentMiB = -1;
};

// The median of each figure over the runs.
Figures Median(std::vector<Figures> runs)
{
    const auto median = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& run : runs)
            values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return values.empty() ? -1.0 : values[values.size() / 2];
    };
    return {median(&Figures::shownS), median(&Figures::acknowledgedS), median(&Figures::residentMiB)};
}

bool LogSays(const QString& folder, const QString& text)
{
    QDir logs(folder + "/LogFiles");
    for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toLatin1()))
            return true;
    }
    return false;
}

// One start of the program on its folder, stopped again after the figures.
Figures StartOnce(Station& station, quint16 receiverPort, const QString& complete)
{
    QDir(station.Folder() + "/LogFiles").removeRecursively();
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    if (!station.Start(false))
        return figures;
    if (Wait::Until([&] { return LogSays(station.Folder(), complete); }, StartTimeoutMs, 2))
        figures.shownS = double(clock.nsecsElapsed()) / 1e9;
    QTcpSocket socket;
    if (ConnectWhenListening(socket, receiverPort, StartTimeoutMs, 2)) {
        socket.write(Telegrams(true).front());
        if (Wait::Until([&] { return socket.bytesAvailable() > 0; }, StartTimeoutMs, 1)
            && socket.read(1) == QByteArray(1, Ack))
            figures.acknowledgedS = double(clock.nsecsElapsed()) / 1e9;
    }
    socket.abort();
    const qint64 settled = clock.elapsed() + SettleMs;
    Wait::Until([&] { return clock.elapsed() >= settled; }, SettleMs + 1000);
    figures.residentMiB = station.ResidentMiB();
    station.Stop(30000);
    return figures;
}

Figures Measure(const QString& program, bool singleFile, int events, int runs)
{
    Station station(program);
    std::list<HeldTcpPort> held;
    const quint16 port = WriteStation(station.Folder(), 1, held).first();
    Write(station.Folder() + "/Settings/Quelvar.INI",
          QByteArray("[General]\r\nLanguage=044\r\nMaxAlarms=1000000\r\nStoreEventsAsSingleFiles=") + (singleFile ? "0" : "1") +
              "\r\n[Corvane]\r\nPort=-1\r\n[ListView_UnAcked]\r\nColumns=" + ListColumns +
              "\r\n[ListView_Acked]\r\nColumns=" + ListColumns + "\r\n");
    if (events > 0 && !StoredEventFiles::Write(station.Folder(), singleFile, events)) {
        std::fprintf(stderr, "cannot write the store\n");
        return {};
    }
    if (qEnvironmentVariableIsSet("STARTUP_KEEP"))
        station.Keep();
    const QString complete = ProgramText(program, 1014);
    std::vector<Figures> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(StartOnce(station, port, complete));
    return Median(all);
}

// Sorting a list of SortedRows rows by each column in turn, as a click on its header does,
// with the view laid out again; the slowest column decides.
void MeasureSort()
{
    AlarmListModel model;
    const ListColumnKeys keys = ListColumnKeys::Parse(QString::fromLatin1(ListColumns));
    model.SetColumns(keys.fields);
    QRandomGenerator random(SortedRows);
    std::vector<std::shared_ptr<cAlarm>> events;
    for (qint32 id = 0; id < SortedRows; ++id) {
        events.push_back(std::make_shared<cAlarm>(StoredEventFiles::TypicalEvent(id, random)));
        events.back()->m_FilePointer = id + 1;
        model.ShowEvent(events.back());
    }
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    view.setCurrentIndex(model.index(SortedRows / 2, 1));
    QCoreApplication::processEvents();
    double slowest = 0;
    for (int column = 1; column < model.columnCount(); ++column) {
        // A click on the number column sorts nothing.
        if (keys.fields[column - 1] == AlarmFieldKeys::Number)
            continue;
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QElapsedTimer clock;
            clock.start();
            model.sort(column, order);
            QCoreApplication::processEvents();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            slowest = std::max(slowest, ms);
            std::printf("sort %d rows by %-16s %s: %7.1f ms\n", SortedRows,
                        qPrintable(AlarmFieldKeys::Key(keys.fields[column - 1]).toLower()),
                        order == Qt::AscendingOrder ? "ascending " : "descending", ms);
        }
    }
    std::printf("slowest sort: %.1f ms\n", slowest);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption programOption = ProgramOption();
    const QCommandLineOption eventsOption("events", "Stored events of each run.", "list", "10000,100000");
    const QCommandLineOption runsOption("runs", "Starts per figure; the median is shown.", "count", "3");
    const QCommandLineOption noSortOption("no-sort", "Leave out the sort.");
    const QCommandLineOption sortOnlyOption("sort-only", "Only the sort.");
    parser.addOptions({programOption, eventsOption, runsOption, noSortOption, sortOnlyOption});
    parser.process(application);
    const QString program = parser.value(programOption);
    const int runs = std::clamp(parser.value(runsOption).toInt(), 1, 20);

    if (!parser.isSet(sortOnlyOption)) {
        for (const bool singleFile : {true, false}) {
            const char* mode = singleFile ? "Events.DAT" : "event files";
            const Figures empty = Measure(program, singleFile, 0, runs);
            std::printf("%-11s       0 events: start-up complete %.2f s, first ACK %.2f s, resident %.1f MiB\n",
                        mode, empty.shownS, empty.acknowledgedS, empty.residentMiB);
            std::fflush(stdout);
            for (const int events : Numbers(parser.value(eventsOption))) {
                const Figures figures = Measure(program, singleFile, events, runs);
                std::printf("%-11s %7d events: start-up complete %.2f s, first ACK %.2f s, resident %.1f MiB "
                            "(%.0f bytes per stored event)\n",
                            mode, events, figures.shownS, figures.acknowledgedS, figures.residentMiB,
                            (figures.residentMiB - empty.residentMiB) * 1024.0 * 1024.0 / double(events));
                std::fflush(stdout);
            }
        }
    }
    if (!parser.isSet(noSortOption))
        MeasureSort();
    return 0;
}
