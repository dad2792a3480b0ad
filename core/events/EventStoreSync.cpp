#include "core/events/EventStoreSync.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"
#include "platform/FileSync.h"
#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

namespace {

constexpr int MaxEventsPerGroup = 256;
constexpr qint64 MaxGroupAgeMs = 20;

struct PendingSync {
    QSet<QString> files;
    QSet<QString> folders;
    int events = 0;
    QElapsedTimer age;
    bool scheduled = false;
};

PendingSync& Pending()
{
    static PendingSync pending;
    return pending;
}

bool Sync(bool (*sync)(const QString&, QString*), const QString& path)
{
    QString error;
    if (sync(path, &error))
        return true;
    EventStoreLog::Write(EventStoreLog::NotSynced, EventStoreLog::Problem(path, error), 1);
    return false;
}

void ScheduleSync()
{
    PendingSync& pending = Pending();
    if (pending.events == 0)
        pending.age.start();
    ++pending.events;
    if (pending.events >= MaxEventsPerGroup || pending.age.elapsed() >= MaxGroupAgeMs) {
        SyncEventStore();
        return;
    }
    if (!pending.scheduled) {
        pending.scheduled = true;
        // Runs once the events already waiting in this pass of the loop have been handled.
        QTimer::singleShot(0, [] {
            Pending().scheduled = false;
            SyncEventStore();
        });
    }
}

void ResetEventStoreSync()
{
    PendingSync& pending = Pending();
    pending.files.clear();
    pending.folders.clear();
    pending.events = 0;
    Profile::DropDeferredWrites();
}

const StateResetRegistration resetEventStoreSyncRegistration(&ResetEventStoreSync);

}  // namespace

void NoteEventWritten(const QString& path)
{
    Pending().files.insert(path);
    ScheduleSync();
}

void NoteEventFolderChanged(const QString& folder)
{
    Pending().folders.insert(folder);
    ScheduleSync();
}

bool SyncEventStore()
{
    Profile::FlushDeferredWrites();
    PendingSync& pending = Pending();
    const QSet<QString> files = std::exchange(pending.files, {});
    QSet<QString> folders = std::exchange(pending.folders, {});
    pending.events = 0;
    bool synced = true;
    for (const QString& file : files) {
        synced = Sync(&FileSync::SyncData, file) && synced;
        // A new file's name lives in its folder.
        folders.insert(QFileInfo(file).absolutePath());
    }
    for (const QString& folder : folders)
        synced = Sync(&FileSync::SyncFolder, folder) && synced;
    return synced;
}
