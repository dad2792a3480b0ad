/*
 * Counts the running instances of an application id across one user's processes through a shared
 * registration file, which is held under flock while it is read and rewritten. Each line holds an
 * application id and a process id. Lines that are malformed or whose process has died are dropped
 * on reading. GetRunningApps only counts and leaves the file unchanged. SetRunningApps removes
 * this process's entry for the id, adds it back when running is nonzero, and rewrites the file.
 * Both return -1 when the file cannot be opened or locked.
 */
#include "support/SupportExports.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString RegistrationFile()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = "/tmp";
    // The user id in the name gives each user a separate file when the folder falls back to /tmp.
    return folder + QString("/quelvar-running-%1").arg(getuid());
}

bool IsAlive(long pid)
{
    // Signal 0 only tests for the process. EPERM means the process exists but belongs to another
    // user, so it still counts as alive.
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Lines "application pid"; dead processes are dropped on every change.
int Update(int application, int running, bool change)
{
    const QByteArray path = RegistrationFile().toLocal8Bit();
    // O_NOFOLLOW makes the open fail when the path is a symbolic link.
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX) != 0) {
        close(fd);
        return -1;
    }
    QByteArray content;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<int>(n));

    QList<QPair<int, long>> entries;
    for (const QByteArray& line : content.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2 && IsAlive(parts[1].toLong()))
            entries.append({parts[0].toInt(), parts[1].toLong()});
    }
    const long self = static_cast<long>(getpid());
    if (change) {
        entries.removeIf([&](const QPair<int, long>& e) { return e.first == application && e.second == self; });
        if (running != 0)
            entries.append({application, self});
        QByteArray out;
        for (const auto& e : entries)
            out += QByteArray::number(e.first) + ' ' + QByteArray::number(static_cast<qlonglong>(e.second)) + '\n';
        // Truncating first stops a shorter list from leaving the tail of old lines behind.
        if (ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0) {
            const ssize_t written = write(fd, out.constData(), static_cast<size_t>(out.size()));
            (void)written;
        }
    }
    // The count comes from the filtered list, so dead processes never count, even when the file is
    // not rewritten.
    int count = 0;
    for (const auto& e : entries)
        count += e.first == application ? 1 : 0;
    flock(fd, LOCK_UN);
    close(fd);
    return count;
}

}  // namespace

int GetRunningApps(int application)
{
    return Update(application, 0, false);
}

int SetRunningApps(int application, int running)
{
    return Update(application, running, true);
}
