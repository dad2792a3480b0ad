/*
 * Tests the alarm sound state machine: SoundState (0 silent, 1 and 3 asked, 2 and 4 playing, as
 * the rows show), the timer's SoundBusy flag and the device mode together decide each Tick and
 * Done. FakeSound logs every command and answers Mode from its playing flag. Tick's enable
 * callback writes "on"/"off" into the same log, so the order of commands and output switching can
 * be compared as one string. Further tests run a new alarm through ProcessNewAlarm and the system
 * timer, and a real SoundDevice on a machine without audio output.
 */
#include "app/AlarmSound.h"

#include "app/RelayOutput.h"
#include "app/SystemTimer.h"

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "TestSupport.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/SoundDevice.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Records the commands and answers the mode as told.
class FakeSound : public SoundDevice {
public:
    // "Play" is logged as "Play+notify" when notification is on. Play and Stop drive the playing
    // flag; other commands such as "Prev" are only logged.
    void Command(const QString& command) override
    {
        log << command + (command == "Play" && Notify() ? "+notify" : "");
        if (command == "Play")
            playing = true;
        if (command == "Stop")
            playing = false;
    }
    int Mode() const override { return playing ? mciModePlay : mciModeStop; }

    QStringList log;
    bool playing = false;
};

class AlarmSoundTest : public ::testing::Test {
protected:
    // The callback shares the device log, giving sequences such as "off,Prev,Play+notify,on".
    void Tick()
    {
        AlarmSound::Tick(device, [this](bool enabled) { device.log << (enabled ? "on" : "off"); });
    }

    // Resets station state and configuration for each test, so SoundState and SoundBusy start
    // fresh.
    TempDataFolder folder;
    FakeSound device;
};

// Each row sets the state, the busy flag and the device mode, fires one Tick or Done, then checks
// the commands, the next state and the next busy flag. E.g. "once asked: plays" goes from state 1
// while idle to "off,Prev,Play+notify,on", state 2, busy.
TEST_F(AlarmSoundTest, TransitionTable)
{
    enum Event { TickEvent, DoneEvent };
    struct Row {
        const char* name;
        qint16 state;
        bool busy;
        bool playing;
        Event event;
        const char* commands;
        qint16 nextState;
        bool nextBusy;
    };
    const Row rows[] = {
        {"silent, busy: stopped", 0, true, true, TickEvent, "off,Stop,on", 0, false},
        {"silent, idle: nothing", 0, false, false, TickEvent, "", 0, false},
        {"once asked: plays", 1, false, false, TickEvent, "off,Prev,Play+notify,on", 2, true},
        {"repeat asked: plays", 3, false, false, TickEvent, "off,Prev,Play+notify,on", 4, true},
        {"repeating, idle: plays again", 4, false, false, TickEvent, "off,Prev,Play+notify,on", 4, true},
        {"once asked, busy, stopped unnoticed", 1, true, false, TickEvent, "", 1, false},
        {"repeat asked, busy, stopped unnoticed", 3, true, false, TickEvent, "", 3, false},
        {"repeating, busy, stopped unnoticed", 4, true, false, TickEvent, "", 4, false},
        {"repeating, busy, playing", 4, true, true, TickEvent, "", 4, true},
        {"once asked, busy, playing", 1, true, true, TickEvent, "", 1, true},
        {"playing once: waits", 2, true, true, TickEvent, "", 2, true},
        {"playing once ends", 2, true, false, DoneEvent, "", 0, false},
        {"repeat ends", 4, true, false, DoneEvent, "", 3, false},
        {"repeat ends while device plays", 4, true, true, DoneEvent, "", 4, false},
        {"stopped, end arrives", 0, true, false, DoneEvent, "", 0, false},
        {"once asked, end arrives", 1, true, false, DoneEvent, "", 1, false},
        {"repeat asked, end arrives", 3, true, false, DoneEvent, "", 3, false},
    };
    // Every row sets all three inputs and clears the log itself, so no row depends on the one
    // before.
    for (const Row& row : rows) {
        State().SoundState = row.state;
        SystemTimer::Counts().SoundBusy = row.busy;
        device.playing = row.playing;
        device.log.clear();
        if (row.event == TickEvent)
            Tick();
        else
            AlarmSound::Done(device);
        // The row name is streamed into each failure message.
        EXPECT_EQ(device.log.join(","), QString(row.commands)) << row.name;
        EXPECT_EQ(State().SoundState, row.nextState) << row.name;
        EXPECT_EQ(SystemTimer::Counts().SoundBusy, row.nextBusy) << row.name;
    }
}

// State 3 plays and becomes 4; Done with the device stopped brings it back to 3. Three rounds give
// three plays.
TEST_F(AlarmSoundTest, RepeatingAlarmPlaysUntilStoppedByAcknowledgement)
{
    State().SoundState = 3;
    for (int round = 0; round < 3; ++round) {
        Tick();
        EXPECT_EQ(State().SoundState, 4);
        device.playing = false;
        AlarmSound::Done(device);
        EXPECT_EQ(State().SoundState, 3);
    }
    EXPECT_EQ(device.log.count("Play+notify"), 3);
    // A fourth play leaves the timer busy, which is needed for the stop path below.
    Tick();
    // The acknowledgement's stop command.
    State().SoundState = 0;
    device.log.clear();
    Tick();
    EXPECT_EQ(device.log.join(","), "off,Stop,on");
    AlarmSound::Done(device);
    // Done in state 0 and an idle silent Tick issue nothing more, so the log still holds only the
    // one stop.
    Tick();
    EXPECT_EQ(State().SoundState, 0);
    EXPECT_EQ(device.log.join(","), "off,Stop,on");
}

// Busy, but the device is not playing: the first Tick only clears busy (the "stopped unnoticed"
// row) and the second plays.
TEST_F(AlarmSoundTest, BusyDeviceWithoutNotificationPlaysAtTheSecondTick)
{
    State().SoundState = 1;
    SystemTimer::Counts().SoundBusy = true;
    Tick();
    EXPECT_TRUE(device.log.isEmpty());
    Tick();
    EXPECT_EQ(device.log.join(","), "off,Prev,Play+notify,on");
    EXPECT_EQ(State().SoundState, 2);
}

// A new event in a range of "-1" (every priority) asks for sound and relay; the system timer
// then plays and switches.
TEST_F(AlarmSoundTest, NewAlarmInEveryPriorityRangeSoundsAndSwitches)
{
    FakeMainWindow window;
    FakeStationLink link;
    // Every priority range is -1, so priority "77" falls within both sound and relay.
    Config().AlarmSound = 2;
    Config().SoundPrioMin = -1;
    Config().SoundPrioMax = -1;
    Config().RelayPrioMin = -1;
    Config().RelayPrioMax = -1;
    Config().RelayPort = 3;
    Config().RelayBehaviour = 1;
    Config().AlarmPopup = false;
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_TranslatedPrio = "77";
    alarm->m_IdCode = "1";
    // ProcessNewAlarm only requests; nothing plays or switches until the timer tick.
    ProcessNewAlarm(alarm);
    ASSERT_EQ(State().SoundState, 1);
    ASSERT_TRUE(State().RelayRequested);

    // Fake relay port: it starts open, and SetPortOpen records the value and reports success.
    struct Relay : RelaySwitch {
        bool open = true;
        bool PortOpen() const override { return open; }
        bool SetPortOpen(bool value) override
        {
            open = value;
            return true;
        }
    } relay;
    // The enable callback here ignores its argument, so the log holds no on/off entries.
    Timer_System_Tick(100, device, relay, [](bool) {});
    EXPECT_EQ(device.log.join(","), "Prev,Play+notify");
    EXPECT_EQ(State().SoundState, 2);
    EXPECT_FALSE(relay.open);
    // Clears the store so this alarm does not reach later tests.
    ResetEventStore();
}

// Without an audio output the device refuses to open and a play ends at once, as a later
// event, so a single alarm does not hang in "playing".
TEST(SoundDeviceTest, WithoutOutputPlayFailsAsALaterEvent)
{
    SoundDevice device;
    device.SetDeviceType("WaveAudio");
    device.SetFileName(Fixture("none.wav"));
    // The test only applies when Open fails; a machine with output skips it.
    device.Command("Open");
    if (device.Error() == 0)
        GTEST_SKIP() << "this machine has an audio output";
    EXPECT_EQ(device.Error(), int(SoundDevice::mciNoDevice));
    EXPECT_EQ(device.Mode(), int(SoundDevice::mciModeNotOpen));
    QSignalSpy done(&device, &SoundDevice::Done);
    device.SetNotify(true);
    device.Command("Play");
    // Done must not be emitted inside Command. It has to arrive later, within 1000 ms, carrying
    // mciFailure.
    EXPECT_EQ(done.count(), 0);
    ASSERT_TRUE(done.wait(1000));
    EXPECT_EQ(done.at(0).at(0).toInt(), int(SoundDevice::mciFailure));
    EXPECT_NE(device.Mode(), int(SoundDevice::mciModePlay));
}

}  // namespace
