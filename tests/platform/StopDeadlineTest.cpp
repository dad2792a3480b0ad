// The stop's limit ends a process whose own thread is held for good, and only one that is.
#include "platform/StopDeadline.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int LimitMs = 200;
constexpr int OverdueExit = 7;

// A child process that arms the limit and then holds its thread, or ends by itself once
// it has disarmed; its exit status.
int ChildStatus(bool endsByItself)
{
    const pid_t child = fork();
    if (child == 0) {
        StopDeadline::Start(LimitMs, OverdueExit);
        StopDeadline::Arm();
        if (endsByItself) {
            StopDeadline::Disarm();
            usleep(3 * LimitMs * 1000);
            _exit(0);
        }
        for (;;)
            pause();
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StopDeadline, AHeldStopEndsWithItsOwnStatusAndADisarmedOneByItself)
{
    EXPECT_EQ(ChildStatus(false), OverdueExit);
    EXPECT_EQ(ChildStatus(true), 0);
}

}  // namespace
