#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

// Jobs for devices that can block (a line printer that is off, a folder on a stalled disk),
// done in their order by one worker thread, so a device holds the worker and never the thread
// that made the queue. What the worker learns is reported on that thread, from a timer.
//
// Jobs of one batch job that wait in a row are done in one call (files that share their syncs),
// so the worker keeps pace with what waits instead of doing one job at a time.
class DeviceQueue {
public:
    // Past this many waiting jobs, further jobs are dropped while the device is stuck (it has done
    // no job for BlockedAfterMs, or its last job failed): a device gone for a night must not fill
    // memory, while one that takes jobs, however slowly, loses none.
    static constexpr int JobCap = 1000;
    // The most jobs that ever wait, stuck or not.
    static constexpr int HardCap = 64 * JobCap;
    // A device that has done no job for this long while jobs wait counts as blocked.
    static constexpr int BlockedAfterMs = 2000;
    static constexpr int ReportIntervalMs = 100;
    // The most jobs done in one call.
    static constexpr int BatchCap = 256;

    // Runs on the worker: the reason it failed, or a null text when it was done.
    using Job = std::function<QString()>;
    // Runs on the worker with the items of jobs done together, in order: the reason each failed,
    // or a null text for each done.
    using BatchJob = std::function<QStringList(const QList<QByteArray>& items)>;

    // An episode begins when a device blocks, a job is dropped or a wait gives up on the device,
    // and ends once the worker has done every job that waited when the last of these happened.
    // Devices are named as submitted.
    struct Reports {
        // Each job that failed, in order (tag as submitted).
        std::function<void(const QString& tag, const QString& reason)> failed;
        // The first job done after one or more that failed.
        std::function<void(const QString& device)> doneAgain;
        std::function<void(const QString& device)> blocked;
        // The first job dropped in an episode.
        std::function<void(const QString& device)> full;
        // The end of an episode that had a block or a drop, with the jobs dropped in it.
        std::function<void(const QString& device, qint64 dropped)> takesJobsAgain;
        // The end of an episode in which waits gave up, with the jobs they gave up on (also at
        // the stop while one lasts).
        std::function<void(const QString& device, qint64 jobs)> notWaitedFor;
    };

    explicit DeviceQueue(Reports reports);
    // Stop(0), without reports.
    ~DeviceQueue();
    DeviceQueue(const DeviceQueue&) = delete;
    DeviceQueue& operator=(const DeviceQueue&) = delete;

    void Submit(Job job, const QString& device, const QString& tag);
    // A job of a batch job: jobs submitted with the same one that wait in a row are done in one call.
    void Submit(std::shared_ptr<const BatchJob> batch, QByteArray item, const QString& device, const QString& tag);

    // The jobs submitted until now, as a wait that any thread may run: true once each is done
    // (or given up at the stop). It waits while the worker gets on, and gives up (false) once
    // the worker has done no job for limitMs: at once when that is already so. A device that
    // takes jobs, however many wait, is waited for.
    std::function<bool(int limitMs)> JobsSoFar() const;

    // Waits at most limitMs for every job submitted to be done; false when some still wait.
    // What the worker learnt is reported on the next tick of the timer.
    bool WaitIdle(int limitMs);

    // Waits at most limitMs for the waiting jobs to be done, then leaves a worker that its
    // device still holds behind. Reports the jobs failed so far and the jobs waits gave up on in
    // the episode that lasts, gives the jobs not done and not yet reported (dropped in this
    // episode, or left waiting), and reports nothing after.
    qint64 Stop(int limitMs);

private:
    struct Entry;
    void Add(Entry entry);
    void Report();

    struct Shared;
    std::shared_ptr<Shared> shared;
    Reports reports;
    QTimer* timer = nullptr;
    QString lastDevice;
    bool blockedReported = false;
    bool fullReported = false;
    qint64 dropped = 0;
    // The jobs submitted when the device was last seen blocked, and at the last drop: the
    // episode lasts until the worker has done them.
    quint64 blockedMark = 0;
    quint64 droppedMark = 0;
    bool stopped = false;
};
