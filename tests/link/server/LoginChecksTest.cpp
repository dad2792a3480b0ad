/*
 * Drives LoginChecks, which takes password checks tagged with a request number and calls each
 * one's callback with a UserFile::PasswordCheck once it is done; the tests poll for the callbacks
 * with Wait::Until. One test checks that results reach their own callbacks and that a cancelled
 * request's callback never runs. It also checks that a stored value which is not a hash matches in
 * clear and comes back with a hash as its replacement. The other test times many queued checks
 * against the class's rate.
 */
#include "core/settings/PasswordHash.h"
#include "link/server/LoginChecks.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Made when called: the hash's prefix is a static of another file.
QString CheapHash()
{
    return PasswordHash::Make("secret", QByteArray(16, 'c'), 10);
}

TEST(LoginChecksQueue, ResultsComeBackToTheirOwnRequestsAndCancelledOnesNever)
{
    LoginChecks checks;
    std::vector<int> done;
    UserFile::PasswordCheck clearText;
    checks.Submit(1, CheapHash(), "secret", [&](const UserFile::PasswordCheck& check) {
        EXPECT_TRUE(check.Matches);
        EXPECT_TRUE(check.Replacement.isEmpty());
        done.push_back(1);
    });
    checks.Submit(2, CheapHash(), "Secret", [&](const UserFile::PasswordCheck& check) {
        EXPECT_FALSE(check.Matches);
        done.push_back(2);
    });
    checks.Submit(3, CheapHash(), "secret", [&](const UserFile::PasswordCheck&) { done.push_back(3); });
    checks.Submit(4, "plain", "plain", [&](const UserFile::PasswordCheck& check) {
        clearText = check;
        done.push_back(4);
    });
    // Cancelled after it was submitted, so request 3 must never call back and done ends with three
    // entries.
    checks.Cancel(3);
    ASSERT_TRUE(Wait::Until([&] { return done.size() == 3; }, 10000));
    EXPECT_EQ(done, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(clearText.Matches);
    EXPECT_TRUE(PasswordHash::Matches(clearText.Replacement, "plain"));
    // A further wait shows that no late callback comes, the cancelled one above all.
    EXPECT_FALSE(Wait::Until([&] { return done.size() > 3; }, 300));
}

// However many checks wait, they start at most MaxChecksPerSecond a second.
TEST(LoginChecksQueue, ChecksStartNoFasterThanTheirRate)
{
    LoginChecks checks;
    constexpr int Count = 12;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> doneAt;
    for (int request = 0; request < Count; ++request)
        checks.Submit(request, CheapHash(), "wrong", [&](const UserFile::PasswordCheck&) { doneAt.push_back(clock.elapsed()); });
    ASSERT_TRUE(Wait::Until([&] { return doneAt.size() == Count; }, 60000));
    // For example, a rate of 4 would give a spacing of 250 ms and a bound of 11 * 250 - 125 = 2625
    // ms between the first and last finish.
    const qint64 spacing = 1000 / LoginChecks::MaxChecksPerSecond;
    // Each start waits for the one before; a cheap check ends within its start's step.
    EXPECT_GE(doneAt.back() - doneAt.front(), (Count - 1) * spacing - spacing / 2);
}

}  // namespace
