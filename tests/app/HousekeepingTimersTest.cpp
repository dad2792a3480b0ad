/*
 * Tests the housekeeping timers against a fake main window and a fake station link, with the clock
 * reading the fixture's `now`, so a test moves time by assigning to it. Two entry points are
 * driven. Timer_KeepAlive_Tick purges the log and alarm folders when the day changes and prints
 * the previous day's lists. Timer_Timer_Tick, called through Tick() as a 100 ms tick, counts down
 * the start-up wait, redraws and renumbers changed lists, and keeps a network client's link alive.
 * State() and Config() hold shared settings that each test sets before ticking.
 */
#include "app/HousekeepingTimers.h"

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/Clock.h"
#include "ports/port/PortRegistry.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class HousekeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures `this`, so the clock follows every later assignment to `now`.
        Clock::SetSource([this] { return now; });
        State().MainWindowLoaded = true;
    }
    // Clears the source before the fixture, and the `now` the lambda refers to, go away.
    void TearDown() override { Clock::SetSource({}); }

    // Each call is one 100 ms tick, and the callback records every switch of the timer as "on" or
    // "off" in timerSwitches.
    void Tick()
    {
        Timer_Timer_Tick(100, [this](bool enabled) { timerSwitches << (enabled ? "on" : "off"); });
    }
    QStringList Files(const QString& folderName) const
    {
        // The result holds files only, sorted by name, so the expectations compare ordered lists.
        return QDir(folder.File(folderName)).entryList(QDir::Files, QDir::Name);
    }

    QDateTime now{QDate(2024, 3, 31), QTime(10, 0, 0)};
    TempDataFolder folder;
    FakeMainWindow window;
    FakeStationLink link;
    QStringList timerSwitches;
};

TEST_F(HousekeepingTest, DayChangePurgesExactlyTheFilesOlderThanTheSavePeriod)
{
    Config().LogFileSavePeriod = 30;
    Config().PrintLastDayUnackedAutomatically = true;
    Config().PrintLastDayAckedAutomatically = true;
    // With a 30-day period, the file dated 31 days before the current day is deleted and the one
    // 30 days back is kept. The current day's own log is not written here but appears after the
    // check.
    for (const char* name : {"2024-02-29.LOG", "2024-03-01.LOG", "2024-03-30.LOG"})
        folder.Write(QString("LogFiles/") + name, "x\r\n");
    // A name that is not a date, like notes.ALM, is left alone by every purge in this test.
    for (const char* name : {"2024-01-01.ALM", "2024-03-02.ALM", "notes.ALM"})
        folder.Write(QString("AlarmFiles/") + name, "x\r\n");

    // The first check after start-up purges and prints nothing.
    Timer_KeepAlive_Tick();
    EXPECT_EQ(Files("LogFiles"), QStringList({"2024-03-01.LOG", "2024-03-30.LOG", "2024-03-31.LOG"}));
    EXPECT_EQ(Files("AlarmFiles"), QStringList({"2024-03-02.ALM", "notes.ALM"}));
    EXPECT_TRUE(window.CallsStartingWith("PrintEventList").isEmpty());

    // The same day again: nothing more, whatever lies there.
    now = now.addSecs(60);
    // This file is written after the day's purge and survives, because the purge runs again only
    // when the day changes.
    folder.Write("AlarmFiles/2023-01-01.ALM", "x\r\n");
    Timer_KeepAlive_Tick();
    EXPECT_TRUE(Files("AlarmFiles").contains("2023-01-01.ALM"));

    // Past midnight into April: purged again and yesterday printed.
    now = QDateTime(QDate(2024, 4, 1), QTime(0, 0, 30));
    Timer_KeepAlive_Tick();
    // One day later the file that is now 31 days old goes too, and the late alarm file goes with
    // it.
    EXPECT_EQ(Files("LogFiles"), QStringList({"2024-03-30.LOG", "2024-03-31.LOG", "2024-04-01.LOG"}));
    EXPECT_EQ(Files("AlarmFiles"), QStringList({"2024-03-02.ALM", "notes.ALM"}));
    // Lists 0 and 1 are both printed because both automatic-print settings are on, and each range
    // covers the whole previous day down to its last second.
    EXPECT_EQ(window.CallsStartingWith("PrintEventList"),
              QStringList({"PrintEventList 0 2024-03-31T00:00:00 2024-03-31T23:59:59",
                           "PrintEventList 1 2024-03-31T00:00:00 2024-03-31T23:59:59"}));
}

TEST_F(HousekeepingTest, FirstOfMarchPrintsTheLastDayOfFebruary)
{
    Config().PrintLastDayAckedAutomatically = true;
    // In a year without a leap day, the day before the first of March is the 28th. Only the acked
    // setting is on, so only list 1 is printed.
    now = QDateTime(QDate(2023, 2, 28), QTime(23, 59, 0));
    Timer_KeepAlive_Tick();
    now = QDateTime(QDate(2023, 3, 1), QTime(0, 0, 0));
    Timer_KeepAlive_Tick();
    EXPECT_EQ(window.CallsStartingWith("PrintEventList"),
              QStringList({"PrintEventList 1 2023-02-28T00:00:00 2023-02-28T23:59:59"}));
}

TEST_F(HousekeepingTest, WaitCountdownRunsBeforeStartUpEndsAndClampsAtZero)
{
    State().MainWindowLoaded = false;
    State().UnackedListChanged = true;
    State().WaitSecondsLeft = 30;
    int ticks = 0;
    // 30 seconds at 100 ms a tick is about 300 ticks, and the 1000-tick bound ends the loop if the
    // countdown never reaches zero.
    while (State().WaitSecondsLeft > 0 && ticks < 1000) {
        Tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 300, 1);
    // While the main window is not loaded, a changed list causes no window call.
    EXPECT_TRUE(window.calls.isEmpty());
    State().WaitSecondsLeft = -2;
    Tick();
    // A negative remainder is clamped to zero on the next tick.
    EXPECT_EQ(State().WaitSecondsLeft, 0.0f);
}

TEST_F(HousekeepingTest, ManyListChangesCostOneRedrawAndRenumbering)
{
    State().UnackedListChanged = true;
    State().AckedListChanged = true;
    State().RenumberPending = true;
    Tick();
    Tick();
    // Three pending flags over two ticks give one call each, and the flags are cleared, so the
    // second tick does nothing.
    EXPECT_EQ(window.calls, QStringList({"RedrawEventList 0", "RedrawEventList 1", "RenumberEventLists"}));
    EXPECT_FALSE(State().UnackedListChanged || State().AckedListChanged || State().RenumberPending);

    State().ShuttingDown = true;
    State().RenumberPending = true;
    Tick();
    // While shutting down, a pending renumbering is left undone.
    EXPECT_EQ(window.calls.size(), 3);
}

TEST_F(HousekeepingTest, ClientKeepAliveAndLostLink)
{
    State().IsNetworkClient = true;
    // Creates the client's log folder before any tick.
    QDir().mkpath(folder.File("LogFiles_Client"));
    Config().NetworkKeepAliveInterval = 1000;
    for (int tick = 0; tick < 25; ++tick)
        Tick();
    // 25 ticks of 100 ms make 2.5 s, which gives two keep-alives at a 1000 ms interval.
    EXPECT_EQ(link.calls, QStringList({"SendKeepAlive", "SendKeepAlive"}));

    // Link lost, reconnect succeeds: the timer is off only around the window.
    link.calls.clear();
    link.connectionLost = true;
    State().UnackedListChanged = true;
    Tick();
    EXPECT_EQ(timerSwitches, QStringList({"off", "on"}));
    EXPECT_EQ(link.calls, QStringList({"NetworkReconnect"}));
    // After a successful reconnect, the title is updated and the changed unacked list is redrawn.
    EXPECT_EQ(window.calls, QStringList({"UpdateWindowTitle", "RedrawEventList 0"}));

    // The operator shuts down (or no reconnect interval): logged, the program ends.
    timerSwitches.clear();
    window.calls.clear();
    link.reconnectAnswers = {false};
    State().AckedListChanged = true;
    Tick();
    EXPECT_EQ(timerSwitches, QStringList({"off"}));
    // A failed reconnect leaves the timer off, closes the station instead of redrawing the acked
    // list, and writes one system log entry at level 1.
    EXPECT_EQ(window.calls, QStringList({"UpdateWindowTitle", "CloseStation"}));
    EXPECT_EQ(SysLogEntries(), QStringList({"1;" + GetText(1065)}));
}

TEST_F(HousekeepingTest, NoKeepAliveWithIntervalZero)
{
    State().IsNetworkClient = true;
    Config().NetworkKeepAliveInterval = 0;
    for (int tick = 0; tick < 100; ++tick)
        Tick();
    // With an interval of zero, ten seconds of ticks send nothing.
    EXPECT_TRUE(link.calls.isEmpty());
}

}  // namespace
