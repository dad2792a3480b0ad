/*
 * Queues lines for line printers and writes them on one worker thread through
 * SupportLibrary::SendPRN, reporting back through callbacks on the owning thread. Submit appends
 * under the shared mutex, starts the worker on first use, and starts a timer. On each tick, Report
 * collects failed tags, flags a long-running write as blocked, and ends an episode once the queue
 * is idle. The queue and the worker hold the Shared state through shared_ptr, so a detached worker
 * can finish with it after the queue is gone. Stop waits a bounded time, discards what remains,
 * and then joins or detaches the worker.
 */
#include "platform/LinePrinterQueue.h"

#include "platform/SupportLibrary.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// One queued line, with the printer and settings file needed to send it and the tag needed to
// report it.
struct Line {
    QByteArray text;
    qint16 printer = 0;
    QString settingsFile;
    QString tag;
};

// A pipe whose reader went away raises SIGPIPE on the write, which would end the station: the
// worker keeps it blocked and takes back what its own write raised, so the write just fails.
void BlockBrokenPipe()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

// While SIGPIPE is blocked, a broken pipe leaves it pending; sigtimedwait with a zero timeout
// takes it without waiting.
void TakeBrokenPipe()
{
    sigset_t pending;
    if (sigpending(&pending) != 0 || !sigismember(&pending, SIGPIPE))
        return;
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec now{};
    sigtimedwait(&pipe, nullptr, &now);
}

}  // namespace

struct LinePrinterQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<Line> lines;
    bool stopping = false;
    bool busy = false;
    SteadyClock::time_point busySince;
    qint16 busyPrinter = 0;
    std::vector<QString> notPrinted;
    std::thread worker;

    bool Idle() const { return lines.empty() && !busy; }

    void Run()
    {
        BlockBrokenPipe();
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate guards against spurious wakeups, and stopping wakes the loop even when
            // no lines are waiting.
            wake.wait(lock, [this] { return stopping || !lines.empty(); });
            // Lines can be empty here only when stopping, so the worker exits; Stop clears the
            // lines before it sets stopping.
            if (lines.empty())
                return;
            Line line = std::move(lines.front());
            lines.pop_front();
            busy = true;
            busySince = SteadyClock::now();
            busyPrinter = line.printer;
            // The lock is released during the write, so Submit and Report never wait on a blocked
            // printer; busySince lets Report measure how long this write has run.
            lock.unlock();
            // An empty optional counts as not printed, as does a zero result.
            const bool printed = SupportLibrary::SendPRN(line.text, line.printer, line.settingsFile).value_or(0) != 0;
            TakeBrokenPipe();
            lock.lock();
            busy = false;
            if (!printed)
                notPrinted.push_back(line.tag);
            // Wakes Stop, which may be waiting for the queue to drain.
            if (Idle())
                drained.notify_all();
        }
    }
};

LinePrinterQueue::LinePrinterQueue(Reports reports)
    : shared(std::make_shared<Shared>()), reports(std::move(reports)), timer(new QTimer)
{
    timer->setInterval(ReportIntervalMs);
    // The timer has no parent and is deleted in the destructor, so the captured this outlives
    // every timeout.
    QObject::connect(timer, &QTimer::timeout, [this] { Report(); });
}

LinePrinterQueue::~LinePrinterQueue()
{
    // Cleared first, so the tags that Stop flushes reach no callback during destruction.
    reports = {};
    Stop(0);
    delete timer;
}

void LinePrinterQueue::Submit(const QByteArray& line, qint16 printer, const QString& settingsFile, const QString& tag)
{
    if (stopped)
        return;
    lastPrinter = printer;
    {
        std::lock_guard lock(shared->mutex);
        // Example: with 1000 lines waiting, the 1001st is counted in dropped and not queued; the
        // line being written does not count toward the cap.
        if (int(shared->lines.size()) >= LineCap) {
            ++dropped;
        } else {
            shared->lines.push_back({line, printer, settingsFile, tag});
            // Started with the first line; it holds the shared state, so it may outlive the queue.
            if (!shared->worker.joinable())
                shared->worker = std::thread([state = shared] { state->Run(); });
            shared->wake.notify_one();
        }
    }
    // full fires once per episode, with the printer passed to this call.
    if (dropped > 0 && !fullReported) {
        fullReported = true;
        if (reports.full)
            reports.full(printer);
    }
    if (!timer->isActive())
        timer->start();
}

void LinePrinterQueue::Report()
{
    std::vector<QString> notPrinted;
    bool idle = false;
    bool blockedNow = false;
    // Falls back to the printer last submitted when nothing is being written.
    qint16 printer = lastPrinter;
    {
        std::lock_guard lock(shared->mutex);
        notPrinted.swap(shared->notPrinted);
        idle = shared->Idle();
        if (shared->busy) {
            printer = shared->busyPrinter;
            // Example: a write started 2500 ms ago is blocked under BlockedAfterMs 2000; each 100
            // ms tick checks again.
            blockedNow = SteadyClock::now() - shared->busySince >= std::chrono::milliseconds(BlockedAfterMs);
        }
    }
    for (const QString& tag : notPrinted)
        if (reports.notPrinted)
            reports.notPrinted(tag);
    if (blockedNow && !blockedReported) {
        blockedReported = true;
        if (reports.blocked)
            reports.blocked(printer);
    }
    // The timer keeps running while any line waits or is being written.
    if (!idle)
        return;
    timer->stop();
    if ((blockedReported || fullReported) && reports.takesLinesAgain)
        reports.takesLinesAgain(printer, dropped);
    // Resetting here lets the next block or drop start a fresh episode.
    blockedReported = false;
    fullReported = false;
    dropped = 0;
}

qint64 LinePrinterQueue::Stop(int limitMs)
{
    if (stopped)
        return 0;
    stopped = true;
    timer->stop();
    qint64 left = 0;
    std::vector<QString> notPrinted;
    {
        std::unique_lock lock(shared->mutex);
        // With limitMs 0, this only checks Idle once under the lock.
        shared->drained.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return shared->Idle(); });
        // A line being written counts as left, since its outcome is not yet known.
        left = qint64(shared->lines.size()) + (shared->busy ? 1 : 0);
        shared->lines.clear();
        shared->stopping = true;
        shared->wake.notify_all();
        notPrinted.swap(shared->notPrinted);
    }
    for (const QString& tag : notPrinted)
        if (reports.notPrinted)
            reports.notPrinted(tag);
    if (shared->worker.joinable()) {
        // With nothing left, the worker is idle in its wait, and stopping lets it return, so join
        // finishes. A worker still inside SendPRN may stay blocked, so it is detached and keeps
        // Shared alive through its own shared_ptr.
        if (left == 0)
            shared->worker.join();
        else
            shared->worker.detach();
    }
    // dropped counts only the current episode, since Report resets it when the queue drains.
    return dropped + left;
}
