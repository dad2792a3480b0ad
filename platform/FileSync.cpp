/*
 * Each sync opens the path with O_CLOEXEC and runs fdatasync, fsync or syncfs on the descriptor,
 * retrying both calls on EINTR, then closes it. When it fails, error gets the strerror text.
 * Thread-local state lets tests note each sync a watched thread makes while none of its
 * GroupCommitWaits is open; the notes go into one list that all threads share under a mutex.
 */
#include "platform/FileSync.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

thread_local bool watched = false;
// A count rather than a flag, so nested GroupCommitWaits keep the exemption until the outermost
// ends.
thread_local int groupCommitWaits = 0;

struct WatchedSyncs {
    std::mutex mutex;
    QStringList paths;
};

WatchedSyncs& Watched()
{
    static WatchedSyncs syncs;
    return syncs;
}

bool Sync(const QString& path, int flags, int (*sync)(int), QString* error)
{
    if (watched && groupCommitWaits == 0) {
        WatchedSyncs& syncs = Watched();
        const std::lock_guard lock(syncs.mutex);
        syncs.paths.append(path);
    }
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    int result = -1;
    do {
        result = sync(fd);
    } while (result < 0 && errno == EINTR);
    // Saved before close, which may change errno.
    const int syncErrno = errno;
    ::close(fd);
    if (result < 0 && error)
        *error = QString::fromLocal8Bit(std::strerror(syncErrno));
    return result == 0;
}

}  // namespace

namespace FileSync {

bool SyncData(const QString& path, QString* error)
{
    return Sync(path, O_RDONLY, ::fdatasync, error);
}

bool SyncFolder(const QString& path, QString* error)
{
    return Sync(path, O_RDONLY | O_DIRECTORY, ::fsync, error);
}

bool SyncFileSystem(const QString& folder, QString* error)
{
    return Sync(folder, O_RDONLY | O_DIRECTORY, ::syncfs, error);
}

GroupCommitWait::GroupCommitWait()
{
    ++groupCommitWaits;
}

GroupCommitWait::~GroupCommitWait()
{
    --groupCommitWaits;
}

void WatchThisThreadForTests(bool watch)
{
    watched = watch;
    WatchedSyncs& syncs = Watched();
    const std::lock_guard lock(syncs.mutex);
    // Starting a watch drops the paths noted before it; ending one keeps them to be read.
    if (watch)
        syncs.paths.clear();
}

QStringList SyncsOnWatchedThreadForTests()
{
    WatchedSyncs& syncs = Watched();
    const std::lock_guard lock(syncs.mutex);
    return syncs.paths;
}

}  // namespace FileSync
