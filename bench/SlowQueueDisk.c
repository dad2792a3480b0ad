// Preloaded into the station by the receiver load driver (--stalled-queue, --queue-pause): a sync
// (fsync, fdatasync, syncfs) of a file or folder under "MessageQueues/" first waits, as on a queue
// folder whose disk (or network mount) stalls. Every other sync goes on at once.
//
//   QUELVAR_BENCH_QUEUE_STALL_MS        every such sync waits this many milliseconds
//   QUELVAR_BENCH_QUEUE_PAUSE_MS        one such sync waits this many milliseconds: the first
//   QUELVAR_BENCH_QUEUE_PAUSE_AFTER_MS  this long after the first such sync
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int InQueueFolder(int fd)
{
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return strstr(path, "/MessageQueues/") != NULL;
}

static long Setting(const char* name)
{
    const char* value = getenv(name);
    return value ? atol(value) : 0;
}

static long NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

static void Sleep(long ms)
{
    struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
}

// The queue's syncs come from its one worker thread: no two at once.
static long firstSyncMs = -1;
static int paused = 0;

static void Stall(int fd)
{
    if (!InQueueFolder(fd))
        return;
    const long stall = Setting("QUELVAR_BENCH_QUEUE_STALL_MS");
    if (stall > 0)
        Sleep(stall);
    const long pause = Setting("QUELVAR_BENCH_QUEUE_PAUSE_MS");
    if (pause <= 0 || paused)
        return;
    const long now = NowMs();
    if (firstSyncMs < 0)
        firstSyncMs = now;
    if (now - firstSyncMs >= Setting("QUELVAR_BENCH_QUEUE_PAUSE_AFTER_MS")) {
        paused = 1;
        fprintf(stderr, "SlowQueueDisk: one sync of the queue folder paused %ld ms\n", pause);
        Sleep(pause);
    }
}

// The libc call of that name, after the stall.
static int Synced(int fd, const char* name, int (**real)(int))
{
    if (!*real)
        *real = (int (*)(int))dlsym(RTLD_NEXT, name);
    Stall(fd);
    return (*real)(fd);
}

int fsync(int fd)
{
    static int (*real)(int);
    return Synced(fd, "fsync", &real);
}

int fdatasync(int fd)
{
    static int (*real)(int);
    return Synced(fd, "fdatasync", &real);
}

int syncfs(int fd)
{
    static int (*real)(int);
    return Synced(fd, "syncfs", &real);
}
