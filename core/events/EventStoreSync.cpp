#include "core/events/EventStoreSync.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"
#include "platform/FileSync.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>
#include <vector>

namespace {

constexpr int MaxEventsPerGroup = 256;
constexpr qint64 MaxGroupAgeMs = 20;

struct Group {
    QSet<QString> files;
    QSet<QString> folders;
    quint64 number = 0;
};

// Path and reason of each sync that failed.
using Failures = std::vector<std::pair<QString, QString>>;

struct PendingSync {
    Group group;
    int events = 0;
    QElapsedTimer age;
    bool scheduled = false;
    // The group waits for the running one although its pass of the loop is over.
    bool carried = false;
    // The group being synced on a thread of its own, while the loop goes on taking events.
    std::future<Failures> running;
    quint64 filling = 1;
    quint64 runningNumber = 0;
    quint64 synced = 0;
    quint64 written = 0;
};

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
    std::future<Failures>& running = Pending().running;
    if (!running.valid())
        return true;
    if (!block && running.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    const bool synced = Logged(running.get());
    Pending().synced = std::max(Pending().synced, Pending().runningNumber);
    return synced;
}

Group TakeGroup()
{
    PendingSync& pending = Pending();
    pending.events = 0;
    pending.carried = false;
    Group group = std::exchange(pending.group, {});
    group.number = pending.filling++;
    return group;
}

// After the running group: the group being filled, on this thread.
bool SyncNow()
{
    const bool earlier = Collect(true);
    const Group group = TakeGroup();
    const bool synced = Logged(SyncGroup(group));
    Pending().synced = std::max(Pending().synced, group.number);
    return synced && earlier;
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
    Group group = TakeGroup();
    pending.runningNumber = group.number;
    pending.running = std::async(std::launch::async, [group = std::move(group)] {
        Failures failures = SyncGroup(group);
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, &OnGroupSynced, Qt::QueuedConnection);
        return failures;
    });
}

void ScheduleSync()
{
    PendingSync& pending = Pending();
    if (pending.events == 0)
        pending.age.start();
    ++pending.events;
    ++pending.written;
    // A disk slower than the stream holds the stream back rather than let the group grow.
    if (pending.events >= MaxEventsPerGroup || pending.age.elapsed() >= MaxGroupAgeMs) {
        SyncEventStore();
        return;
    }
    if (!pending.scheduled) {
        pending.scheduled = true;
        // Runs once the events already waiting in this pass of the loop have been handled.
        QTimer::singleShot(0, [] {
            PendingSync& ended = Pending();
            ended.scheduled = false;
            StartGroup();
            ended.carried = ended.events > 0;
        });
    }
}

void ResetEventStoreSync()
{
    Collect(true);
    PendingSync& pending = Pending();
    pending.group = {};
    pending.events = 0;
    pending.carried = false;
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

quint64 EventsWritten()
{
    return Pending().written;
}

quint64 FillingEventGroup()
{
    return Pending().filling;
}

void WaitForEventGroup(quint64 group)
{
    PendingSync& pending = Pending();
    if (group <= pending.synced)
        return;
    if (pending.running.valid() && group <= pending.runningNumber)
        Collect(true);
    else if (group == pending.filling && pending.carried)
        SyncNow();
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
