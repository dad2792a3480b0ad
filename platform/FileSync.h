#pragma once

#include <QString>
#include <QStringList>

// Data already written to a file (by any handle) forced to the disk.
namespace FileSync {

// fdatasync of the file; false with the reason when it could not be done.
bool SyncData(const QString& path, QString* error = nullptr);

// fsync of a folder, so names created, renamed or removed in it survive a power loss.
bool SyncFolder(const QString& path, QString* error = nullptr);

// syncfs of the file system that holds the folder: everything written to it reaches the disk.
bool SyncFileSystem(const QString& folder, QString* error = nullptr);

// Open while the event store waits for its group's sync: the one disk sync the thread that
// receives alarms may make.
class GroupCommitWait {
public:
    GroupCommitWait();
    ~GroupCommitWait();
    GroupCommitWait(const GroupCommitWait&) = delete;
    GroupCommitWait& operator=(const GroupCommitWait&) = delete;
};

// For tests: from now on (until called with false) every sync made on the calling thread
// outside a GroupCommitWait is a fault, noted with its path.
void WatchThisThreadForTests(bool watch);
// The paths of the faults noted since the watch began.
QStringList SyncsOnWatchedThreadForTests();

}  // namespace FileSync
