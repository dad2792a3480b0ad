#include "platform/DeviceQueue.h"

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

struct Entry {
    DeviceQueue::Job job;
    QString device;
    QString tag;
};

// What the worker learnt, in order: a job that failed, or the first done after failures.
struct Outcome {
    QString tag;
    QString reason;
    QString device;
    bool doneAgain = false;
};

// A device that is a pipe whose reader went away raises SIGPIPE on the write, which would end the
// station: the worker keeps it blocked and takes back what its own write raised, so the write just fails.
void BlockBrokenPipe()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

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

struct DeviceQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<Entry> entries;
    bool stopping = false;
    bool busy = false;
    SteadyClock::time_point busySince;
    QString busyDevice;
    bool lastFailed = false;
    // Jobs taken, and jobs done or given up: a count of the first is a mark that the second reaches.
    quint64 submitted = 0;
    quint64 finished = 0;
    // A wait for a mark ran out, and the queue has not been idle since.
    bool late = false;
    std::vector<Outcome> outcomes;
    std::thread worker;

    bool Idle() const { return entries.empty() && !busy; }

    void Run()
    {
        BlockBrokenPipe();
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !entries.empty(); });
            if (entries.empty())
                return;
            Entry entry = std::move(entries.front());
            entries.pop_front();
            busy = true;
            busySince = SteadyClock::now();
            busyDevice = entry.device;
            lock.unlock();
            const QString reason = entry.job();
            TakeBrokenPipe();
            lock.lock();
            busy = false;
            if (!reason.isNull())
                outcomes.push_back({entry.tag, reason, entry.device, false});
            else if (lastFailed)
                outcomes.push_back({entry.tag, QString(), entry.device, true});
            lastFailed = !reason.isNull();
            ++finished;
            if (Idle())
                late = false;
            drained.notify_all();
        }
    }
};

DeviceQueue::DeviceQueue(Reports reports)
    : shared(std::make_shared<Shared>()), reports(std::move(reports)), timer(new QTimer)
{
    timer->setInterval(ReportIntervalMs);
    QObject::connect(timer, &QTimer::timeout, [this] { Report(); });
}

DeviceQueue::~DeviceQueue()
{
    reports = {};
    Stop(0);
    delete timer;
}

void DeviceQueue::Submit(Job job, const QString& device, const QString& tag)
{
    if (stopped)
        return;
    lastDevice = device;
    {
        std::lock_guard lock(shared->mutex);
        if (int(shared->entries.size()) >= JobCap) {
            ++dropped;
        } else {
            shared->entries.push_back({std::move(job), device, tag});
            ++shared->submitted;
            // Started with the first job; it holds the shared state, so it may outlive the queue.
            if (!shared->worker.joinable())
                shared->worker = std::thread([state = shared] { state->Run(); });
            shared->wake.notify_one();
        }
    }
    if (dropped > 0 && !fullReported) {
        fullReported = true;
        if (reports.full)
            reports.full(device);
    }
    if (!timer->isActive())
        timer->start();
}

namespace {

void Tell(const DeviceQueue::Reports& reports, const std::vector<Outcome>& outcomes)
{
    for (const Outcome& outcome : outcomes) {
        if (!outcome.doneAgain && reports.failed)
            reports.failed(outcome.tag, outcome.reason);
        else if (outcome.doneAgain && reports.doneAgain)
            reports.doneAgain(outcome.device);
    }
}

}  // namespace

void DeviceQueue::Report()
{
    std::vector<Outcome> outcomes;
    bool idle = false;
    bool blockedNow = false;
    QString device = lastDevice;
    {
        std::lock_guard lock(shared->mutex);
        outcomes.swap(shared->outcomes);
        idle = shared->Idle();
        if (shared->busy) {
            device = shared->busyDevice;
            blockedNow = SteadyClock::now() - shared->busySince >= std::chrono::milliseconds(BlockedAfterMs);
        }
    }
    Tell(reports, outcomes);
    if (blockedNow && !blockedReported) {
        blockedReported = true;
        if (reports.blocked)
            reports.blocked(device);
    }
    if (!idle)
        return;
    timer->stop();
    if ((blockedReported || fullReported) && reports.takesJobsAgain)
        reports.takesJobsAgain(device, dropped);
    blockedReported = false;
    fullReported = false;
    dropped = 0;
}

std::function<bool(int limitMs)> DeviceQueue::JobsSoFar() const
{
    quint64 mark = 0;
    {
        std::lock_guard lock(shared->mutex);
        mark = shared->submitted;
    }
    return [state = shared, mark](int limitMs) {
        std::unique_lock lock(state->mutex);
        const auto reached = [&] { return state->finished >= mark || state->stopping; };
        if (state->late)
            return reached();
        if (state->drained.wait_for(lock, std::chrono::milliseconds(limitMs), reached))
            return true;
        state->late = true;
        return false;
    };
}

bool DeviceQueue::WaitIdle(int limitMs)
{
    std::unique_lock lock(shared->mutex);
    return shared->drained.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return shared->Idle(); });
}

qint64 DeviceQueue::Stop(int limitMs)
{
    if (stopped)
        return 0;
    stopped = true;
    timer->stop();
    qint64 left = 0;
    std::vector<Outcome> outcomes;
    {
        std::unique_lock lock(shared->mutex);
        shared->drained.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return shared->Idle(); });
        left = qint64(shared->entries.size()) + (shared->busy ? 1 : 0);
        shared->finished += shared->entries.size();
        shared->entries.clear();
        shared->stopping = true;
        shared->wake.notify_all();
        shared->drained.notify_all();
        outcomes.swap(shared->outcomes);
    }
    Tell(reports, outcomes);
    if (shared->worker.joinable()) {
        if (left == 0)
            shared->worker.join();
        else
            shared->worker.detach();
    }
    return dropped + left;
}
