/*
 * Tests alarm numbering: NextAlarmId, which computes the successor of a number for a digit width,
 * and GetNextAlarmId, which hands out the stored number and saves the next one. The count
 * continues in memory when the settings file cannot be written and is not turned back by a lower
 * value written over the file. RaiseNextAlarmIdAboveStore lifts the stored next number above the
 * ids in the event store and of held reset events. A network client numbers 0 and touches no file.
 */
#include "intake/entry/AlarmIds.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "StoreFill.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryTexts.h"
#include "platform/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 Max = std::numeric_limits<qint32>::max();

// One case: the current number, the digit width and the expected successor.
struct NextRow {
    qint32 current;
    qint16 width;
    qint32 next;
};

// The last number of a width wraps to 0 and so does anything above it: {9999, 4} and {15000, 4}
// both give 0. A negative number simply counts up, so -5 gives -4.
TEST(NextAlarmId, RunsUpToTheLastNumberOfItsWidthThenZero)
{
    const NextRow rows[] = {
        {0, 4, 1},       {9998, 4, 9999},  {9999, 4, 0},         {15000, 4, 0},      {98, 2, 99},
        {99, 2, 0},      {150, 2, 0},      {-5, 4, -4},          {999999998, 9, 999999999},
        {999999999, 9, 0},
        // Widths whose numbers would not fit 32 bits, or no digits at all, never number 0 after the first.
        {0, 10, 1},      {5, 12, 6},       {Max - 1, 10, Max},   {Max, 10, 0},       {0, 0, 1},
        {7, -3, 8},      {Max, 0, 0},
    };
    for (const NextRow& row : rows)
        EXPECT_EQ(NextAlarmId(row.current, row.width), row.next) << row.current << " width " << row.width;
}

// Gives "(none)" when the key is absent, so a missing key is told apart from any stored number.
QString StoredNext()
{
    return ReadIni("General", "NextAlarmId", "(none)");
}

// With no stored key the first number is 0 and 1 is saved. A fractional "41.6" is rounded to 42
// and 43 is saved.
TEST(GetNextAlarmId, HandsOutStoredNumberAndSavesTheNext)
{
    TempDataFolder folder;
    Config().WidthForNumber = 2;
    EXPECT_EQ(GetNextAlarmId(), 0);
    EXPECT_EQ(StoredNext(), "1");
    EXPECT_EQ(GetNextAlarmId(), 1);

    WriteIni("General", "NextAlarmId", "99");
    EXPECT_EQ(GetNextAlarmId(), 99);
    EXPECT_EQ(StoredNext(), "0");

    WriteIni("General", "NextAlarmId", "150");
    EXPECT_EQ(GetNextAlarmId(), 150);
    EXPECT_EQ(StoredNext(), "0");

    WriteIni("General", "NextAlarmId", "41.6");
    EXPECT_EQ(GetNextAlarmId(), 42);
    EXPECT_EQ(StoredNext(), "43");
}

// Counts the log lines saying the next number could not be saved.
int NotSavedLines()
{
    return int(SysLogEntries().filter(GetText(EntryTexts::AlarmIdNotSaved)).size());
}

// Owner read permission is always kept, so the file stays readable while writes fail.
void MakeSettingsReadOnly(bool readOnly)
{
    const auto writable = readOnly ? QFileDevice::Permissions() : QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(MainSettingsFile(), QFileDevice::ReadOwner | writable));
}

// FlushDeferredWrites after each call makes the pending write happen and fail. Numbers still run
// 100 to 103 from memory while the file keeps "100", and only the first failure is logged.
TEST(GetNextAlarmId, NumbersGoOnWhenTheFileCannotBeWrittenAndThatIsLoggedOnce)
{
    TempDataFolder folder;
    LoadLanguageFile();
    Config().WidthForNumber = 4;
    WriteIni("General", "NextAlarmId", "100");
    MakeSettingsReadOnly(true);
    for (const qint32 expected : {100, 101, 102, 103}) {
        EXPECT_EQ(GetNextAlarmId(), expected);
        Profile::FlushDeferredWrites();
    }
    EXPECT_EQ(StoredNext(), "100");
    EXPECT_EQ(NotSavedLines(), 1);

    // Once a write succeeds, the next failure is news again.
    MakeSettingsReadOnly(false);
    EXPECT_EQ(GetNextAlarmId(), 104);
    Profile::FlushDeferredWrites();
    EXPECT_EQ(StoredNext(), "105");
    MakeSettingsReadOnly(true);
    EXPECT_EQ(GetNextAlarmId(), 105);
    Profile::FlushDeferredWrites();
    EXPECT_EQ(NotSavedLines(), 2);
}

// The in-memory count ignores a stored value below it, such as 100 or 0 here, but adopts a higher
// one such as 500.
TEST(GetNextAlarmId, AnOlderValueSavedOverTheFileNeverTurnsTheCountBack)
{
    TempDataFolder folder;
    Config().WidthForNumber = 4;
    WriteIni("General", "NextAlarmId", "100");
    EXPECT_EQ(GetNextAlarmId(), 100);
    EXPECT_EQ(GetNextAlarmId(), 101);
    Profile::FlushDeferredWrites();
    // An editor saves the file as it was read before these events.
    WriteIni("General", "NextAlarmId", "100");
    EXPECT_EQ(GetNextAlarmId(), 102);
    WriteIni("General", "NextAlarmId", "0");
    EXPECT_EQ(GetNextAlarmId(), 103);
    // Raised by hand, the count follows.
    WriteIni("General", "NextAlarmId", "500");
    EXPECT_EQ(GetNextAlarmId(), 500);
    EXPECT_EQ(GetNextAlarmId(), 501);
}

// With the file stuck at 98, the in-memory count still wraps from 99 to 0 for width 2.
TEST(GetNextAlarmId, AfterTheLastNumberTheCountStartsAgainEvenWhenTheFileStaysBehind)
{
    TempDataFolder folder;
    Config().WidthForNumber = 2;
    WriteIni("General", "NextAlarmId", "98");
    MakeSettingsReadOnly(true);
    for (const qint32 expected : {98, 99, 0, 1}) {
        EXPECT_EQ(GetNextAlarmId(), expected);
        Profile::FlushDeferredWrites();
    }
}

// Width 12 cannot wrap within 32 bits, so counting simply continues.
TEST(GetNextAlarmId, WideNumbersKeepCounting)
{
    TempDataFolder folder;
    Config().WidthForNumber = 12;
    WriteIni("General", "NextAlarmId", "5");
    EXPECT_EQ(GetNextAlarmId(), 5);
    EXPECT_EQ(GetNextAlarmId(), 6);
    EXPECT_EQ(GetNextAlarmId(), 7);
}

// Neither call creates the settings file.
TEST(GetNextAlarmId, ClientStationNumbersZeroAndTouchesNoFile)
{
    TempDataFolder folder;
    State().IsNetworkClient = true;
    EXPECT_EQ(GetNextAlarmId(), 0);
    EXPECT_EQ(GetNextAlarmId(), 0);
    EXPECT_FALSE(QFileInfo::exists(MainSettingsFile()));
}

// before is nullptr when the key should be absent; after is read back with "3" as the default.
struct RaiseRow {
    const char* name;
    QList<qint32> stored;
    qint16 width;
    const char* before;
    QString after;
    // Numbers of held reset events, which a restart loads beside the store.
    QList<qint32> held = {};
};

// The stored value only ever rises, to the highest id plus one. A store whose highest id is 99 at
// width 2 would wrap to 0, so "4" is kept; held ids count too, so 9 gives 10.
TEST(RaiseNextAlarmIdAboveStore, NeverBelowOneMoreThanTheHighestStoredNumber)
{
    const RaiseRow rows[] = {
        {"lost with the settings file", {5, 12, 9}, 4, "3", "13"},
        {"missing key", {5}, 4, nullptr, "6"},
        {"already ahead", {5, 12}, 4, "20", "20"},
        {"exactly next", {12}, 4, "13", "13"},
        {"highest is the last number, counting starts again", {99, 3}, 2, "4", "4"},
        {"empty store", {}, 4, "3", "3"},
        {"a held event above the store", {5}, 4, "3", "10", {9}},
        {"held events only", {}, 4, "3", "8", {7, 2}},
    };
    for (const RaiseRow& row : rows) {
        TempDataFolder folder;
        Config().WidthForNumber = row.width;
        if (row.before)
            WriteIni("General", "NextAlarmId", row.before);
        for (const qint32 id : row.stored) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_AlarmId = id;
            JoinStore(alarm);
        }
        for (const qint32 id : row.held) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_AlarmId = id;
            EntryState().PendingResetEvents.push_back(alarm);
        }
        RaiseNextAlarmIdAboveStore();
        // Reading with default "3" lets the empty-store row keep its "3" whether or not the key is
        // rewritten.
        EXPECT_EQ(ReadIni("General", "NextAlarmId", "3"), row.after) << row.name;
    }
}

// The file keeps "3", but the raise holds in memory, so numbering continues at 13 and then 14
// above the stored 12.
TEST(RaiseNextAlarmIdAboveStore, NumbersStayAboveTheStoreWhenTheFileCannotTakeTheRaise)
{
    TempDataFolder folder;
    Config().WidthForNumber = 4;
    WriteIni("General", "NextAlarmId", "3");
    MakeSettingsReadOnly(true);
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_AlarmId = 12;
    JoinStore(alarm);
    RaiseNextAlarmIdAboveStore();
    EXPECT_EQ(StoredNext(), "3");
    EXPECT_EQ(GetNextAlarmId(), 13);
    Profile::FlushDeferredWrites();
    EXPECT_EQ(GetNextAlarmId(), 14);
}

// On a client the raise is skipped entirely and the settings file is never created.
TEST(RaiseNextAlarmIdAboveStore, ClientStationTouchesNoFile)
{
    TempDataFolder folder;
    State().IsNetworkClient = true;
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_AlarmId = 12;
    JoinStore(alarm);
    RaiseNextAlarmIdAboveStore();
    EXPECT_FALSE(QFileInfo::exists(MainSettingsFile()));
}

}  // namespace
