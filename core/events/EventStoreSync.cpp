#include "core/events/EventStoreSync.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"
#include "platform/FileSync.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int MaxEventsPerGroup = 256;
constexpr qint64 MaxGroupAgeMs = 20;

struct Group {
    QSet<QString> files;
    QSet<QString> folders;
};

// Path and reason of each sync that failed.
using Failures = std::vector<std::pair<QString, QString>>;

struct PendingSync {
    Group group;
    int events = 0;
    QElapsedTimer age;
    bool scheduled = false;
    // The result of the group being synced on the sync thread, while the loop goes on
    // taking events; set before the thread says the group is synced.
    std::future<Failures> running;
    // Tests hold the sync thread this long after it has said so, as a busy machine may.
    int threadEndDelayMs = 0;
};

// One thread for every group: starting a thread for each cost more than a small group's sync.
QThreadPool& SyncThread()
{
    static QThreadPool* const thread = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *thread;
}

PendingSync& Pending()
{
    static PendingSync pending;
    return pending;
}

Failures SyncGroup(Group group)
{
    Failures failures;
    QString error;
    for (const QString& file : std::as_const(group.files)) {
        if (!FileSync::SyncData(file, &error))
            failures.emplace_back(file, error);
    }
    for (const QString& folder : std::as_const(group.folders)) {
        if (!FileSync::SyncFolder(folder, &error))
            failures.emplace_back(folder, error);
    }
    return failures;
}

bool Logged(const Failures& failures)
{
    for (const auto& [path, error] : failures)
        EventStoreLog::Write(EventStoreLog::NotSynced, EventStoreLog::Problem(path, error), 1);
    return failures.empty();
}

// The running group's end, waited for when block is set; false when one of its syncs failed.
bool Collect(bool block)
{
    PendingSync& pending = Pending();
    std::future<Failures>& running = pending.running;
    if (!running.valid())
        return true;
    if (!block && running.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    return Logged(running.get());
}

Group TakeGroup()
{
    PendingSync& pending = Pending();
    pending.events = 0;
    return std::exchange(pending.group, {});
}

// After the running group: the group being filled, on this thread.
bool SyncNow()
{
    const bool earlier = Collect(true);
    return Logged(SyncGroup(TakeGroup())) && earlier;
}

void StartGroup();

void OnGroupSynced()
{
    Collect(false);
    StartGroup();
}

// The events written so far go to the disk on their own thread; a group that is still
// running keeps them waiting for the next.
void StartGroup()
{
    PendingSync& pending = Pending();
    Collect(false);
    if (pending.running.valid() || pending.events == 0)
        return;
    auto result = std::make_shared<std::promise<Failures>>();
    pending.running = result->get_future();
    SyncThread().start([group = TakeGroup(), result, delayMs = pending.threadEndDelayMs] {
        // The result first: a "synced" handled before it would find nothing to collect, and
        // the events written meanwhile would wait for the next one.
        result->set_value(SyncGroup(group));
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, &OnGroupSynced, Qt::QueuedConnection);
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    });
}

void ScheduleSync()
{
    PendingSync& pending = Pending();
    if (pending.events == 0)
        pending.age.start();
    ++pending.events;
    // A disk slower than the stream holds the stream back rather than let the group grow.
    if (pending.events >= MaxEventsPerGroup || pending.age.elapsed() >= MaxGroupAgeMs) {
        SyncEventStore();
        return;
    }
    if (!pending.scheduled) {
        pending.scheduled = true;
        // Runs once the events already waiting in this pass of the loop have been handled.
        QTimer::singleShot(0, [] {
            Pending().scheduled = false;
            StartGroup();
        });
    }
}

void ResetEventStoreSync()
{
    Collect(true);
    SyncThread().waitForDone();
    PendingSync& pending = Pending();
    pending.group = {};
    pending.events = 0;
    pending.threadEndDelayMs = 0;
    Profile::DropDeferredWrites();
}

const StateResetRegistration resetEventStoreSyncRegistration(&ResetEventStoreSync);

}  // namespace

void NoteEventWritten(const QString& path, bool nameIsNew)
{
    Group& group = Pending().group;
    group.files.insert(path);
    // A new file's name lives in its folder.
    if (nameIsNew)
        group.folders.insert(QFileInfo(path).absolutePath());
    ScheduleSync();
}

void NoteEventFolderChanged(const QString& folder)
{
    Pending().group.folders.insert(folder);
    ScheduleSync();
}

bool SyncEventStore()
{
    Profile::FlushDeferredWrites();
    return SyncNow();
}

void SetSyncThreadEndDelayForTests(int ms)
{
    Pending().threadEndDelayMs = ms;
}
