// Termination signals arrive as calls from the event loop, after the handler has returned.
#include "platform/TerminationSignals.h"
#include "platform/Wait.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationSignals, EachSignalBecomesACallFromTheEventLoop)
{
    int calls = 0;
    TerminationSignals termination([&] { ++calls; });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = calls;
        ASSERT_EQ(raise(signal), 0);
        // The process is still here, and nothing ran inside the handler.
        EXPECT_EQ(calls, before);
        EXPECT_TRUE(Wait::Until([&] { return calls == before + 1; }, 5000)) << signal;
    }
}

TEST(TerminationSignals, HeldSignalsMakeOneCallWhenReleased)
{
    int calls = 0;
    TerminationSignals termination([&] { ++calls; });
    termination.Hold(true);
    raise(SIGTERM);
    raise(SIGTERM);
    EXPECT_FALSE(Wait::Until([&] { return calls > 0; }, 200));
    termination.Hold(false);
    EXPECT_TRUE(Wait::Until([&] { return calls > 0; }, 5000));
    Wait::Until([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
}

}  // namespace
