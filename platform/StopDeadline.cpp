#include "platform/StopDeadline.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace StopDeadline {

namespace {

// Plain statics without destructors: the watcher may still wait on them while the process ends.
sem_t wakeUp;
std::atomic<bool> starting{false};
// Set only once wakeUp is initialised: a post before that would be wiped by the initialisation.
std::atomic<bool> started{false};
// A stop that began before the watcher was ready; Start passes it on.
std::atomic<bool> armed{false};
std::atomic<bool> disarmed{false};

void WriteOverdueNotice()
{
    static const char notice[] = "Quelvar: the stop did not end in time; the program ends now\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, notice, sizeof notice - 1);
}

timespec DeadlineAfter(int limitMs)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += limitMs / 1000;
    deadline.tv_nsec += long(limitMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

void Watch(int limitMs, int overdueExitCode)
{
    while (sem_wait(&wakeUp) != 0 && errno == EINTR) {
    }
    if (disarmed)
        return;
    const timespec deadline = DeadlineAfter(limitMs);
    // Further posts (another signal, the disarming) only make it look again.
    while (!disarmed) {
        if (sem_clockwait(&wakeUp, CLOCK_MONOTONIC, &deadline) != 0 && errno == ETIMEDOUT)
            break;
    }
    if (disarmed)
        return;
    WriteOverdueNotice();
    _exit(overdueExitCode);
}

}  // namespace

void Start(int limitMs, int overdueExitCode)
{
    if (starting.exchange(true))
        return;
    sem_init(&wakeUp, 0, 0);
    started = true;
    if (armed)
        Arm();
    std::thread(Watch, limitMs, overdueExitCode).detach();
}

void Arm() noexcept
{
    armed = true;
    if (started && !disarmed)
        sem_post(&wakeUp);
}

void Disarm() noexcept
{
    disarmed = true;
    if (started)
        sem_post(&wakeUp);
}

}  // namespace StopDeadline
