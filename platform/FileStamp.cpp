/*
 * StampOf fills a FileStamp from stat, which follows symbolic links, and gives a stamp with exists
 * false when stat fails. Settled compares the realtime clock with the later of the two file times.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

namespace {

constexpr qint64 NsPerSecond = 1000000000;
constexpr qint64 SettleNs = NsPerSecond;

qint64 Nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * NsPerSecond + qint64(time.tv_nsec);
}

}  // namespace

FileStamp StampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size), Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

bool FileStamp::Settled() const
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Modified at 10.2 s and checked at 11.3 s: 1.1 s is more than SettleNs, so the stamp is
    // settled.
    return exists && Nanoseconds(now) - std::max(modifiedNs, changedNs) > SettleNs;
}
