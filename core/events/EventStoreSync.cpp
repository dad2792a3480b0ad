#include "core/events/EventStoreSync.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"
#include "platform/FileSync.h"
#include "platform/Profile.h"
#include "platform/TestGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int MaxEventsPerGroup = 256;
constexpr qint64 MaxGroupAgeMs = 20;
// Past this many runs of failed tickets the two oldest become one: that refuses the records
// between them too (their sender sends again), and never takes one that failed.
constexpr size_t MostFailedRuns = 64;

struct Group {
    QSet<QString> files;
    QSet<QString> folders;
    // The ticket of its last record.
    quint64 upTo = 0;
    bool writeFailed = false;
    std::vector<std::function<bool(int limitMs)>> companionWaits;
    int companionWaitMs = 0;
};

// Path and reason of each sync that failed.
using Failures = std::vector<std::pair<QString, QString>>;

// The tickets after `after` up to `upTo`.
struct TicketRun {
    quint64 after = 0;
    quint64 upTo = 0;
};

struct PendingSync {
    Group group;
    int events = 0;
    QElapsedTimer age;
    // The result of the group being synced on the sync thread, while the loop goes on
    // taking events; set before the thread says the group is synced.
    std::future<Failures> running;
    quint64 runningUpTo = 0;
    bool runningWriteFailed = false;
    quint64 ticket = 0;
    quint64 syncedTicket = 0;
    // The tickets of the groups that did not reach the disk, oldest first.
    std::deque<TicketRun> failedRuns;
    // One line for a run of failed syncs: the next group that syncs well ends it.
    bool failureLogged = false;
    std::vector<std::function<void()>> whenSynced;
    // Set while a record's write waits for the disk itself: whoever waits is told from the loop.
    bool insideWrite = false;
    // Tests hold the sync thread this long after it has said so, as a busy machine may.
    int threadEndDelayMs = 0;
    int companionWaitMs = GroupCompanionWaitMs;
};

TestGate& Hold()
{
    static TestGate hold;
    return hold;
}

// One thread for every group: starting a thread for each cost more than a small group's sync.
QThreadPool& SyncThread()
{
    static QThreadPool* const thread = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        // A group still syncing when the program ends finishes first: its thread reports to
        // the application object, which must still be there.
        qAddPostRoutine([] { SyncThread().waitForDone(); });
        return pool;
    }();
    return *thread;
}

PendingSync& Pending()
{
    static PendingSync pending;
    return pending;
}

std::vector<GroupCompanion>& Companions()
{
    static std::vector<GroupCompanion> companions;
    return companions;
}

// What the companions were given is written, or its worker has stalled: that is theirs to report,
// not the records'.
void WaitForCompanions(const Group& group)
{
    for (const std::function<bool(int)>& wait : group.companionWaits)
        wait(group.companionWaitMs);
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
    WaitForCompanions(group);
    return failures;
}

void NoteGroupFailed(quint64 after, quint64 upTo)
{
    std::deque<TicketRun>& runs = Pending().failedRuns;
    if (!runs.empty() && runs.back().upTo == after) {
        runs.back().upTo = upTo;
        return;
    }
    runs.push_back({after, upTo});
    if (runs.size() > MostFailedRuns) {
        runs[1].after = runs[0].after;
        runs.pop_front();
    }
}

// A group's sync is over: its tickets are settled and whoever waits for them is told. False
// when one of its syncs failed.
bool GroupEnded(quint64 upTo, const Failures& failures, bool writeFailed)
{
    PendingSync& pending = Pending();
    if (failures.empty()) {
        pending.failureLogged = false;
    } else if (!pending.failureLogged) {
        pending.failureLogged = true;
        const auto& [path, error] = failures.front();
        EventStoreLog::Write(EventStoreLog::NotSynced, EventStoreLog::Problem(path, error), 1);
    }
    // Groups end in the order of their tickets, so this one began where the last one ended.
    if (!failures.empty() || writeFailed)
        NoteGroupFailed(pending.syncedTicket, upTo);
    pending.syncedTicket = std::max(pending.syncedTicket, upTo);
    const auto tell = [calls = std::exchange(pending.whenSynced, {})] {
        for (const std::function<void()>& call : calls)
            call();
    };
    QCoreApplication* application = QCoreApplication::instance();
    if (pending.insideWrite && application)
        QMetaObject::invokeMethod(application, tell, Qt::QueuedConnection);
    else
        tell();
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
    const Failures failures = running.get();
    return GroupEnded(pending.runningUpTo, failures, pending.runningWriteFailed);
}

Group TakeGroup()
{
    PendingSync& pending = Pending();
    pending.events = 0;
    pending.group.upTo = pending.ticket;
    pending.group.companionWaitMs = pending.companionWaitMs;
    for (const GroupCompanion& companion : Companions()) {
        if (std::function<bool(int)> wait = companion())
            pending.group.companionWaits.push_back(std::move(wait));
    }
    return std::exchange(pending.group, {});
}

// After the running group: the group being filled, on this thread.
bool SyncNow()
{
    const FileSync::GroupCommitWait groupCommit;
    const bool earlier = Collect(true);
    if (Pending().events == 0)
        return earlier;
    const Group group = TakeGroup();
    return GroupEnded(group.upTo, SyncGroup(group), group.writeFailed) && earlier;
}

void LaunchGroup();

void OnGroupSynced()
{
    Collect(false);
    LaunchGroup();
}

// The events written so far go to the disk on their own thread, unless a group is still
// running or not yet collected: its end starts the next.
void LaunchGroup()
{
    PendingSync& pending = Pending();
    if (pending.running.valid() || pending.events == 0)
        return;
    auto result = std::make_shared<std::promise<Failures>>();
    pending.running = result->get_future();
    Group group = TakeGroup();
    pending.runningUpTo = group.upTo;
    pending.runningWriteFailed = group.writeFailed;
    SyncThread().start([group = std::move(group), result, delayMs = pending.threadEndDelayMs] {
        Hold().WaitWhileHeld();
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
    ++pending.ticket;
    if (pending.events == 0)
        pending.age.start();
    ++pending.events;
    // A disk slower than the stream holds the stream back rather than let the group grow.
    if (pending.events >= MaxEventsPerGroup || pending.age.elapsed() >= MaxGroupAgeMs) {
        pending.insideWrite = true;
        SyncEventStore();
        pending.insideWrite = false;
        return;
    }
    // At once: a receiver waiting for its answer waits for this sync, and the records the
    // rest of the pass writes meanwhile join the next group. Nothing is collected here: what
    // waits for a group's end runs from the loop, never inside a write.
    LaunchGroup();
}

void ResetEventStoreSync()
{
    PendingSync& pending = Pending();
    pending.whenSynced.clear();
    HoldEventStoreSyncForTests(false);
    Collect(true);
    SyncThread().waitForDone();
    pending.group = {};
    pending.events = 0;
    pending.threadEndDelayMs = 0;
    pending.companionWaitMs = GroupCompanionWaitMs;
    pending.ticket = 0;
    pending.syncedTicket = 0;
    pending.failedRuns.clear();
    pending.failureLogged = false;
    pending.insideWrite = false;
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

void NoteEventWriteFailed()
{
    Pending().group.writeFailed = true;
    ScheduleSync();
}

quint64 EventStoreTicket()
{
    return Pending().ticket;
}

quint64 EventStoreSyncedTicket()
{
    return Pending().syncedTicket;
}

quint64 EventStoreFailedTicket()
{
    const std::deque<TicketRun>& runs = Pending().failedRuns;
    return runs.empty() ? 0 : runs.back().upTo;
}

void WhenEventStoreSynced(std::function<void()> call)
{
    Pending().whenSynced.push_back(std::move(call));
}

EventRecordsState EventRecordsSince(quint64 before, quint64 after)
{
    const PendingSync& pending = Pending();
    if (after <= before)
        return EventRecordsState::OnDisk;
    if (pending.syncedTicket < after)
        return EventRecordsState::Waiting;
    const bool failed = std::any_of(pending.failedRuns.begin(), pending.failedRuns.end(),
                                    [&](const TicketRun& run) { return run.after < after && run.upTo > before; });
    return failed ? EventRecordsState::Failed : EventRecordsState::OnDisk;
}

void WhenEventRecordsSettled(quint64 before, quint64 after, std::function<void(bool onDisk)> settled)
{
    const EventRecordsState state = EventRecordsSince(before, after);
    if (state != EventRecordsState::Waiting) {
        settled(state == EventRecordsState::OnDisk);
        return;
    }
    // A group's end need not be theirs: a later one may hold them.
    WhenEventStoreSynced([before, after, settled = std::move(settled)]() mutable {
        WhenEventRecordsSettled(before, after, std::move(settled));
    });
}

void AddGroupCompanion(GroupCompanion companion)
{
    Companions().push_back(std::move(companion));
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

void SetGroupCompanionWaitForTests(int ms)
{
    Pending().companionWaitMs = ms;
}

void HoldEventStoreSyncForTests(bool hold)
{
    Hold().Hold(hold);
}
