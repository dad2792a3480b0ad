#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTimer;

// Jobs for devices that can block (a line printer that is off, a folder on a stalled disk),
// done in their order by one worker thread, so a device holds the worker and never the thread
// that made the queue. What the worker learns is reported on that thread, from a timer.
class DeviceQueue {
public:
    // Jobs waiting beyond this are dropped: a device gone for a night must not fill memory.
    static constexpr int JobCap = 1000;
    // A job not done after this long makes its device count as blocked.
    static constexpr int BlockedAfterMs = 2000;
    static constexpr int ReportIntervalMs = 100;

    // Runs on the worker: the reason it failed, or a null text when it was done.
    using Job = std::function<QString()>;

    // An episode begins when a device blocks or the first job is dropped, and ends when every
    // waiting job has been done. Devices are named as submitted.
    struct Reports {
        // Each job that failed, in order (tag as submitted).
        std::function<void(const QString& tag, const QString& reason)> failed;
        // The first job done after one or more that failed.
        std::function<void(const QString& device)> doneAgain;
        std::function<void(const QString& device)> blocked;
        // The first job dropped in an episode.
        std::function<void(const QString& device)> full;
        // The end of an episode, with the jobs dropped in it.
        std::function<void(const QString& device, qint64 dropped)> takesJobsAgain;
    };

    explicit DeviceQueue(Reports reports);
    // Stop(0), without reports.
    ~DeviceQueue();
    DeviceQueue(const DeviceQueue&) = delete;
    DeviceQueue& operator=(const DeviceQueue&) = delete;

    void Submit(Job job, const QString& device, const QString& tag);

    // The jobs submitted until now, as a wait that any thread may run: true once each is done
    // (or given up at the stop), false after limitMs. While the device is stalled it does not
    // wait at all: once a wait has run out, the next waits give up at once until the queue has
    // been idle, so a stalled device costs a waiter one limit per episode.
    std::function<bool(int limitMs)> JobsSoFar() const;

    // Waits at most limitMs for every job submitted to be done; false when some still wait.
    // What the worker learnt is reported on the next tick of the timer.
    bool WaitIdle(int limitMs);

    // Waits at most limitMs for the waiting jobs to be done, then leaves a worker that its
    // device still holds behind. Reports the jobs failed so far, gives the jobs not done and
    // not yet reported (dropped in this episode, or left waiting), and reports nothing after.
    qint64 Stop(int limitMs);

private:
    void Report();

    struct Shared;
    std::shared_ptr<Shared> shared;
    Reports reports;
    QTimer* timer = nullptr;
    QString lastDevice;
    bool blockedReported = false;
    bool fullReported = false;
    qint64 dropped = 0;
    bool stopped = false;
};
