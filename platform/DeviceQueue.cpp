/*
 * Submit puts entries in a mutex-guarded deque inside Shared, and a worker thread, started with
 * the first accepted job, takes the front entry with the entries of the same batch job that follow
 * it. It runs them with the mutex released, then records outcomes and counts them finished. A
 * QTimer on the queue's thread calls Report, which hands the outcomes to the Reports callbacks.
 * Report ends an episode once finished reaches each of its marks, which are counts of jobs
 * submitted. Stop empties the deque, counts those jobs finished and sets stopping, then joins or
 * detaches the worker.
 */
#include "platform/DeviceQueue.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// What the worker learnt, in order: a job that failed, or the first done after failures.
struct Outcome {
    QString tag;
    QString reason;
    QString device;
    // When true the reason is null and only device is reported, through doneAgain; otherwise tag
    // and reason go to failed.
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

// sigpending also shows a SIGPIPE kept pending by the block; the zero timeout lets sigtimedwait
// take it without waiting, so it does not stay pending into the next job.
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

// Either job is set (batch null, item empty) or batch and item are (job null); Do tells them apart
// by batch.
struct DeviceQueue::Entry {
    Job job;
    std::shared_ptr<const BatchJob> batch;
    QByteArray item;
    QString device;
    QString tag;
};

// Every field is guarded by mutex; the queue, the worker's lambda and the waits from JobsSoFar
// each hold it through a shared_ptr.
struct DeviceQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    // Told after each call of the worker.
    std::condition_variable progressed;
    std::deque<Entry> entries;
    bool stopping = false;
    // The jobs of the call under way.
    size_t busy = 0;
    // When the worker last did a job, or was given one while it had none.
    SteadyClock::time_point progressAt;
    QString busyDevice;
    bool lastFailed = false;
    // Jobs taken, and jobs done or given up: a count of the first is a mark that the second reaches.
    quint64 submitted = 0;
    quint64 finished = 0;
    // Waits gave up on the jobs up to this mark; how many of them were not done then.
    quint64 passedUpTo = 0;
    qint64 passed = 0;
    std::vector<Outcome> outcomes;
    std::thread worker;

    // busy counts jobs already taken off entries but still running, so the queue is not idle while
    // a call is under way.
    bool Idle() const { return entries.empty() && busy == 0; }
    bool StuckFor(std::chrono::milliseconds span, SteadyClock::time_point now) const
    {
        // An idle queue is never stuck; Add resets progressAt when an idle queue gets a job, so a
        // long quiet spell does not count.
        return !Idle() && now - progressAt >= span;
    }

    // The next jobs: the first, and those of its batch job that follow it.
    std::vector<Entry> TakeNext()
    {
        std::vector<Entry> taken;
        taken.push_back(std::move(entries.front()));
        entries.pop_front();
        const std::shared_ptr<const BatchJob> batch = taken.front().batch;
        // Only entries with the same shared_ptr are grouped, and only while they follow one
        // another, so order is kept: 300 in a row are done as 256, then 44.
        while (batch && !entries.empty() && entries.front().batch == batch && taken.size() < size_t(BatchCap)) {
            taken.push_back(std::move(entries.front()));
            entries.pop_front();
        }
        return taken;
    }

    // A plain job gives a one-element list; a batch job's list may be shorter than the jobs, which
    // Run treats as failures.
    static QStringList Do(const std::vector<Entry>& jobs)
    {
        if (!jobs.front().batch)
            return {jobs.front().job()};
        QList<QByteArray> items;
        items.reserve(qsizetype(jobs.size()));
        for (const Entry& entry : jobs)
            items.append(entry.item);
        return (*jobs.front().batch)(items);
    }

    void Run()
    {
        BlockBrokenPipe();
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !entries.empty(); });
            // Woken with nothing waiting means stopping is set, so the worker returns.
            if (entries.empty())
                return;
            const std::vector<Entry> jobs = TakeNext();
            busy = jobs.size();
            busyDevice = jobs.front().device;
            // The call runs without the mutex, so Submit, Report and the waits are not held by a
            // blocked device.
            lock.unlock();
            const QStringList reasons = Do(jobs);
            TakeBrokenPipe();
            lock.lock();
            busy = 0;
            for (size_t n = 0; n < jobs.size(); ++n) {
                // A job without an entry in the list counts as failed with "?" as reason.
                const QString reason = qsizetype(n) < reasons.size() ? reasons[qsizetype(n)] : QStringLiteral("?");
                // lastFailed carries over calls, so fail, fail, done, done gives two failed
                // outcomes and one doneAgain, and the last done gives none.
                if (!reason.isNull())
                    outcomes.push_back({jobs[n].tag, reason, jobs[n].device, false});
                else if (lastFailed)
                    outcomes.push_back({jobs[n].tag, QString(), jobs[n].device, true});
                lastFailed = !reason.isNull();
            }
            // finished counts jobs like submitted does, so the marks taken from submitted can be
            // compared with it.
            finished += jobs.size();
            progressAt = SteadyClock::now();
            progressed.notify_all();
        }
    }
};

DeviceQueue::DeviceQueue(Reports reports)
    : shared(std::make_shared<Shared>()), reports(std::move(reports)), timer(new QTimer)
{
    timer->setInterval(ReportIntervalMs);
    // The timer is only started by Add and is deleted in the destructor, so this lambda never
    // outlives the queue.
    QObject::connect(timer, &QTimer::timeout, [this] { Report(); });
}

DeviceQueue::~DeviceQueue()
{
    // Cleared first, so the reports Stop makes find no callbacks.
    reports = {};
    Stop(0);
    delete timer;
}

void DeviceQueue::Submit(Job job, const QString& device, const QString& tag)
{
    Add({std::move(job), nullptr, QByteArray(), device, tag});
}

void DeviceQueue::Submit(std::shared_ptr<const BatchJob> batch, QByteArray item, const QString& device,
                         const QString& tag)
{
    Add({nullptr, std::move(batch), std::move(item), device, tag});
}

void DeviceQueue::Add(Entry entry)
{
    // After Stop a job is ignored, not counted as dropped.
    if (stopped)
        return;
    lastDevice = entry.device;
    {
        std::lock_guard lock(shared->mutex);
        const auto now = SteadyClock::now();
        const size_t waiting = shared->entries.size();
        const bool stuck =
            shared->lastFailed || shared->StuckFor(std::chrono::milliseconds(BlockedAfterMs), now);
        // With 1000 waiting, a job is dropped while the device is stuck and accepted otherwise, up
        // to 64000.
        if (waiting >= size_t(HardCap) || (waiting >= size_t(JobCap) && stuck)) {
            ++dropped;
            // The episode lasts until the worker has done every job taken before this drop.
            droppedMark = shared->submitted;
        } else {
            if (shared->Idle())
                shared->progressAt = now;
            shared->entries.push_back(std::move(entry));
            ++shared->submitted;
            // Started with the first job; it holds the shared state, so it may outlive the queue.
            if (!shared->worker.joinable())
                shared->worker = std::thread([state = shared] { state->Run(); });
            shared->wake.notify_one();
        }
    }
    // fullReported is reset only when Report ends the episode, so full is told once per episode.
    if (dropped > 0 && !fullReported) {
        fullReported = true;
        if (reports.full)
            reports.full(lastDevice);
    }
    // Started even when the job was dropped, so the episode can still be reported and ended.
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
    bool blockedNow = false;
    bool over = false;
    bool idle = false;
    qint64 passed = 0;
    QString device = lastDevice;
    {
        std::lock_guard lock(shared->mutex);
        outcomes.swap(shared->outcomes);
        if (shared->busy > 0)
            device = shared->busyDevice;
        blockedNow = shared->StuckFor(std::chrono::milliseconds(BlockedAfterMs), SteadyClock::now());
        // Refreshed on each tick while blocked, so the episode extends to jobs submitted during
        // the block.
        if (blockedNow)
            blockedMark = shared->submitted;
        const quint64 finished = shared->finished;
        // With no episode all marks are already reached, so over holds on each tick; nothing is
        // reported then because the flags are false and passed is zero.
        over = !blockedNow && finished >= blockedMark && finished >= droppedMark && finished >= shared->passedUpTo;
        if (over)
            passed = std::exchange(shared->passed, 0);
        idle = shared->Idle();
    }
    Tell(reports, outcomes);
    if (blockedNow && !blockedReported) {
        blockedReported = true;
        if (reports.blocked)
            reports.blocked(device);
    }
    if (!over)
        return;
    if ((blockedReported || fullReported) && reports.takesJobsAgain)
        reports.takesJobsAgain(device, dropped);
    if (passed > 0 && reports.notWaitedFor)
        reports.notWaitedFor(device, passed);
    blockedReported = false;
    fullReported = false;
    dropped = 0;
    // The timer stops only once the episode is over and no job waits; the next Add starts it
    // again.
    if (idle)
        timer->stop();
}

// The mark is the count of jobs submitted now; the closure keeps Shared alive, so it may run after
// the queue is gone.
std::function<bool(int limitMs)> DeviceQueue::JobsSoFar() const
{
    quint64 mark = 0;
    {
        std::lock_guard lock(shared->mutex);
        mark = shared->submitted;
    }
    return [state = shared, mark](int limitMs) {
        std::unique_lock lock(state->mutex);
        for (;;) {
            // Stop counts the jobs it drops as finished and sets stopping, so a wait never blocks
            // past the stop.
            if (state->finished >= mark || state->stopping)
                return true;
            // Jobs wait, so progressAt is when the worker last got on.
            const auto stalledAt = state->progressAt + std::chrono::milliseconds(limitMs);
            if (SteadyClock::now() >= stalledAt) {
                // Jobs an earlier wait gave up on are not counted again: with passedUpTo 10,
                // finished 4 and mark 15, passed grows by 5 and passedUpTo becomes 15.
                const quint64 notDone = std::max(state->finished, state->passedUpTo);
                if (mark > notDone)
                    state->passed += qint64(mark - notDone);
                state->passedUpTo = std::max(state->passedUpTo, mark);
                return false;
            }
            state->progressed.wait_until(lock, stalledAt);
        }
    };
}

bool DeviceQueue::WaitIdle(int limitMs)
{
    std::unique_lock lock(shared->mutex);
    // progressed is told after each call of the worker and by Stop, so the predicate is checked
    // again then.
    return shared->progressed.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return shared->Idle(); });
}

qint64 DeviceQueue::Stop(int limitMs)
{
    if (stopped)
        return 0;
    stopped = true;
    timer->stop();
    qint64 left = 0;
    qint64 passed = 0;
    std::vector<Outcome> outcomes;
    {
        std::unique_lock lock(shared->mutex);
        // The result is not needed: what is left is counted below either way.
        shared->progressed.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return shared->Idle(); });
        // Includes the jobs of a call still under way.
        left = qint64(shared->entries.size() + shared->busy);
        shared->finished += shared->entries.size();
        shared->entries.clear();
        shared->stopping = true;
        passed = std::exchange(shared->passed, 0);
        // wake lets an idle worker see stopping and return; progressed lets waits from JobsSoFar
        // return true.
        shared->wake.notify_all();
        shared->progressed.notify_all();
        outcomes.swap(shared->outcomes);
    }
    Tell(reports, outcomes);
    if (passed > 0 && reports.notWaitedFor)
        reports.notWaitedFor(lastDevice, passed);
    if (shared->worker.joinable()) {
        // With nothing left the worker is waiting on wake and returns at once; otherwise its
        // device may still hold it, so it is detached and keeps Shared alive by itself.
        if (left == 0)
            shared->worker.join();
        else
            shared->worker.detach();
    }
    return dropped + left;
}
