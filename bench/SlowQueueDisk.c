// Preloaded into the station by the receiver load driver (--stalled-queue): every sync of a file
// or folder under "MessageQueues/" first waits QUELVAR_BENCH_QUEUE_STALL_MS milliseconds, as on a
// queue folder whose disk (or network mount) stalls. Every other sync goes on at once.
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

static void Stall(int fd)
{
    const char* ms = getenv("QUELVAR_BENCH_QUEUE_STALL_MS");
    const long stall = ms ? atol(ms) : 0;
    if (stall <= 0 || !InQueueFolder(fd))
        return;
    struct timespec left = {stall / 1000, (stall % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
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
