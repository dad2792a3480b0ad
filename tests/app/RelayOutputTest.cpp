/*
 * Tests RelayOutput::Tick, which on a relay request switches the relay to its active state. It
 * holds that state for the configured delay, counted down in SystemTimer::Counts().RelayTicksLeft,
 * and then returns the relay to rest. FakeRelay takes the place of the port and records every
 * switch attempt. Config() chooses the port, behaviour and delay, and State().RelayRequested
 * carries the request.
 */
#include "app/RelayOutput.h"

#include "app/SystemTimer.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

// Records every switch; refuses them while broken.
class FakeRelay : public RelaySwitch {
public:
    bool PortOpen() const override { return open; }
    bool SetPortOpen(bool value) override
    {
        // The switch is logged before the broken check, so refused switches appear in the log too.
        log << (value ? "open" : "close");
        if (broken)
            return false;
        open = value;
        return true;
    }
    bool open = false;
    bool broken = false;
    QStringList log;
};

class RelayOutputTest : public ::testing::Test {
protected:
    // Ticks until the relay is at rest again; the switches seen on the way.
    int TicksActive(int intervalMs)
    {
        State().RelayRequested = true;
        int ticks = 0;
        do {
            RelayOutput::Tick(relay, intervalMs);
            ++ticks;
        } while (SystemTimer::Counts().RelayTicksLeft > 0 && ticks < 100000);
        // The first tick activates the relay and sets the count, and the loop runs until the count
        // is zero, so ticks minus one is the number of ticks the relay stays active.
        return ticks - 1;
    }

    TempDataFolder folder;
    FakeRelay relay;
};

TEST_F(RelayOutputTest, DelayInTicks)
{
    struct Row {
        qint32 delaySeconds;
        int intervalMs;
        int ticks;
    };
    // The tick count is the delay in ms divided by the interval, rounded half to even, with a
    // minimum of one: 10 s at 100 ms gives 100.
    const Row rows[] = {
        {10, 100, 100}, {0, 100, 1}, {1, 300, 3},
        {1, 400, 2},     // 2.5 rounds to even
        {1, 600, 2},     // 1.67
        {1, 2000, 1},    // 0.5 rounds to 0, at least one tick
        {3, 2000, 2},    // 1.5 rounds to 2
    };
    Config().RelayPort = 2;
    // Behaviour 1 rests open and activates by closing, which gives "close,open" in each row.
    Config().RelayBehaviour = 1;
    for (const Row& row : rows) {
        Config().RelayDelay = row.delaySeconds;
        relay.open = true;
        relay.log.clear();
        EXPECT_EQ(TicksActive(row.intervalMs), row.ticks) << row.delaySeconds << "s at " << row.intervalMs << "ms";
        EXPECT_EQ(relay.log.join(","), "close,open");
    }
}

TEST_F(RelayOutputTest, BehaviourGivesRestAndActiveStates)
{
    Config().RelayPort = 1;
    Config().RelayDelay = 0;
    for (qint16 behaviour : {1, 0}) {
        Config().RelayBehaviour = behaviour;
        relay.open = behaviour == 1;
        relay.log.clear();
        State().RelayRequested = true;
        RelayOutput::Tick(relay, 100);
        // Behaviour 0 reverses this: the relay rests closed and is open while active.
        EXPECT_EQ(relay.open, behaviour != 1) << behaviour;
        RelayOutput::Tick(relay, 100);
        EXPECT_EQ(relay.open, behaviour == 1) << behaviour;
        EXPECT_EQ(relay.log.size(), 2) << behaviour;
    }
}

TEST_F(RelayOutputTest, RequestWithoutRelayPortIsConsumed)
{
    for (qint16 port : {0, -1}) {
        Config().RelayPort = port;
        State().RelayRequested = true;
        RelayOutput::Tick(relay, 100);
        // With a relay port of 0 or -1, the request is dropped without switching and without
        // counting.
        EXPECT_FALSE(State().RelayRequested);
        EXPECT_TRUE(relay.log.isEmpty());
        EXPECT_EQ(SystemTimer::Counts().RelayTicksLeft, 0);
    }
}

TEST_F(RelayOutputTest, FurtherAlarmRestartsTheDelayWithoutSwitching)
{
    Config().RelayPort = 1;
    Config().RelayBehaviour = 1;
    Config().RelayDelay = 1;
    relay.open = true;
    State().RelayRequested = true;
    for (int tick = 0; tick < 5; ++tick)
        RelayOutput::Tick(relay, 100);
    State().RelayRequested = true;
    RelayOutput::Tick(relay, 100);
    // The new request sets the count back to the full ten ticks and switches nothing, since the
    // relay is already active.
    EXPECT_EQ(SystemTimer::Counts().RelayTicksLeft, 10);
    EXPECT_EQ(relay.log.join(","), "close");

    // A request in the tick in which the delay runs out: back to rest, active again.
    SystemTimer::Counts().RelayTicksLeft = 1;
    relay.log.clear();
    State().RelayRequested = true;
    RelayOutput::Tick(relay, 100);
    // The release and the new activation happen in the same tick.
    EXPECT_EQ(relay.log.join(","), "open,close");
    EXPECT_EQ(SystemTimer::Counts().RelayTicksLeft, 10);
}

TEST_F(RelayOutputTest, SwitchErrorIsLoggedAndTriedAgainLater)
{
    Config().RelayPort = 4;
    Config().RelayBehaviour = 1;
    Config().RelayDelay = 0;
    relay.open = true;
    relay.broken = true;
    State().RelayRequested = true;
    RelayOutput::Tick(relay, 100);
    // A refused switch leaves the port as it was.
    EXPECT_TRUE(relay.open);
    // The failure goes to the system log at level 1, with the port shown as COM4 from RelayPort 4.
    EXPECT_EQ(SysLogEntries(), QStringList({"1;" + GetText(1046) + " (COM4)"}));
    // At rest already: the release does not touch the port.
    RelayOutput::Tick(relay, 100);
    EXPECT_EQ(relay.log.join(","), "close");
    relay.broken = false;
    State().RelayRequested = true;
    RelayOutput::Tick(relay, 100);
    EXPECT_FALSE(relay.open);
}

}  // namespace
