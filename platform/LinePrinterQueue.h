#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

// Lines for the line printers, written in their order by a worker thread through the support
// library, so a printer that blocks (off, jammed, out of paper) holds the worker and never the
// thread that made the queue. What the worker learns is reported on that thread, from a timer.
class LinePrinterQueue {
public:
    // Lines waiting beyond this are dropped: a printer off for a night must not fill memory.
    static constexpr int LineCap = 1000;
    // A line the printer has not taken after this long makes the printer count as blocked.
    static constexpr int BlockedAfterMs = 2000;
    static constexpr int ReportIntervalMs = 100;

    // An episode begins when the printer blocks or the first line is dropped, and ends when
    // every waiting line has gone to the printer.
    struct Reports {
        // The support library refused the line (tag as submitted).
        std::function<void(const QString& tag)> notPrinted;
        std::function<void(qint16 printer)> blocked;
        // The first line dropped in an episode.
        std::function<void(qint16 printer)> full;
        // The end of an episode, with the lines dropped in it.
        std::function<void(qint16 printer, qint64 dropped)> takesLinesAgain;
    };

    explicit LinePrinterQueue(Reports reports);
    // Stop(0), without reports.
    ~LinePrinterQueue();
    LinePrinterQueue(const LinePrinterQueue&) = delete;
    LinePrinterQueue& operator=(const LinePrinterQueue&) = delete;

    // line as the printer gets it (the library adds the line end); printer from 0.
    void Submit(const QByteArray& line, qint16 printer, const QString& settingsFile, const QString& tag);

    // Waits at most limitMs for the waiting lines to be written, then leaves a worker that its
    // printer still holds behind. Reports the lines refused so far, gives the lines not written
    // and not yet reported (dropped in this episode, or left waiting), and reports nothing after.
    qint64 Stop(int limitMs);

private:
    void Report();

    struct Shared;
    std::shared_ptr<Shared> shared;
    Reports reports;
    QTimer* timer = nullptr;
    qint16 lastPrinter = 0;
    bool blockedReported = false;
    bool fullReported = false;
    qint64 dropped = 0;
    bool stopped = false;
};
