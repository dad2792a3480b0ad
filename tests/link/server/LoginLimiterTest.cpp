/*
 * Checks LoginLimiter's bookkeeping per address, with the time in milliseconds passed in by each
 * caller. CheckFailed starts or lengthens a wait, and Waiting tells whether an address still waits
 * at a given moment. RefusedWhileWaiting counts refusals, and Succeeded or Lapse end an episode
 * and return what it held. Since no clock is read, every bound can be tested exactly at its edge.
 */
#include "link/server/LoginLimiter.h"

#include <gtest/gtest.h>

namespace {

const QString Address = QStringLiteral("10.0.0.5");

// The wait after the n-th failed check, each failure coming the moment the previous wait ended.
TEST(LoginLimiterWaits, DoubleFromOneSecondUpToSixtySeconds)
{
    // Doubling from 1000 ms, the seventh wait would be 64000 ms, so from then on it is held at
    // 60000 ms.
    const qint64 expected[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000};
    LoginLimiter limiter;
    qint64 now = 0;
    for (size_t failure = 0; failure < std::size(expected); ++failure) {
        SCOPED_TRACE(failure + 1);
        ASSERT_FALSE(limiter.Waiting(Address, now));
        limiter.CheckFailed(Address, "alice", now);
        // One millisecond before the end the address still waits, and at the end itself it no
        // longer does.
        EXPECT_TRUE(limiter.Waiting(Address, now + expected[failure] - 1));
        EXPECT_FALSE(limiter.Waiting(Address, now + expected[failure]));
        now += expected[failure];
    }
    // Many more failures neither overflow nor pass the longest wait.
    for (int failure = 0; failure < 100; ++failure)
        limiter.CheckFailed(Address, "alice", now);
    // Even after a hundred more failures, the wait from now ends no later than now plus the
    // longest wait.
    EXPECT_FALSE(limiter.Waiting(Address, now + LoginLimiter::LongestWaitMs));
}

TEST(LoginLimiterWaits, RefusalsWhileWaitingCountButDoNotLengthenTheWait)
{
    LoginLimiter limiter;
    limiter.CheckFailed(Address, "alice", 0);
    for (int refusal = 0; refusal < 5; ++refusal)
        limiter.RefusedWhileWaiting(Address, "mallory");
    // Five refusals leave the first wait as it was, and a different address never waits.
    EXPECT_FALSE(limiter.Waiting(Address, LoginLimiter::FirstWaitMs));
    EXPECT_FALSE(limiter.Waiting("10.0.0.6", 0));

    const std::optional<LoginLimiter::Episode> episode = limiter.Succeeded(Address);
    ASSERT_TRUE(episode.has_value());
    EXPECT_EQ(episode->Address, Address);
    // The episode keeps the last login name seen, here one from a refusal, and counts the refusals
    // with the failure: 1 + 5 = 6.
    EXPECT_EQ(episode->LoginName, "mallory");
    EXPECT_EQ(episode->Failures, 6);
    EXPECT_TRUE(limiter.Empty());
    // A success ends the episode: the next failure waits the first wait again.
    EXPECT_FALSE(limiter.Succeeded(Address).has_value());
    limiter.CheckFailed(Address, "alice", 5000);
    EXPECT_FALSE(limiter.Waiting(Address, 5000 + LoginLimiter::FirstWaitMs));
}

TEST(LoginLimiterWaits, EpisodeLapsesAfterAQuietSpellAndOnlyThen)
{
    LoginLimiter limiter;
    limiter.CheckFailed(Address, "alice", 0);
    limiter.CheckFailed(Address, "alice", 1000);  // waits until 3000
    limiter.CheckFailed("10.0.0.6", "bob", 50000);
    // The episode lapses only a longest wait after its last wait ended at 3000. One millisecond
    // earlier nothing ends, and the other address, which failed at 50000, is far from lapsing.
    EXPECT_TRUE(limiter.Lapse(3000 + LoginLimiter::LongestWaitMs - 1).empty());
    const std::vector<LoginLimiter::Episode> ended = limiter.Lapse(3000 + LoginLimiter::LongestWaitMs);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Address, Address);
    EXPECT_EQ(ended[0].Failures, 2);
    EXPECT_FALSE(limiter.Empty());
    // The other address's single failure waits until 51000, so it lapses at 51000 plus the longest
    // wait, which leaves the limiter empty.
    EXPECT_EQ(limiter.Lapse(51000 + LoginLimiter::LongestWaitMs).size(), 1u);
    EXPECT_TRUE(limiter.Empty());
}

}  // namespace
