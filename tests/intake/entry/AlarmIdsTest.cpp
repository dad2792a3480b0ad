#include "intake/entry/AlarmIds.h"

#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 Max = std::numeric_limits<qint32>::max();

struct NextRow {
    qint32 current;
    qint16 width;
    qint32 next;
};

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

QString StoredNext()
{
    return ReadIni("General", "NextAlarmId", "(none)");
}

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

TEST(GetNextAlarmId, WideNumbersKeepCounting)
{
    TempDataFolder folder;
    Config().WidthForNumber = 12;
    WriteIni("General", "NextAlarmId", "5");
    EXPECT_EQ(GetNextAlarmId(), 5);
    EXPECT_EQ(GetNextAlarmId(), 6);
    EXPECT_EQ(GetNextAlarmId(), 7);
}

TEST(GetNextAlarmId, ClientStationNumbersZeroAndTouchesNoFile)
{
    TempDataFolder folder;
    State().IsNetworkClient = true;
    EXPECT_EQ(GetNextAlarmId(), 0);
    EXPECT_EQ(GetNextAlarmId(), 0);
    EXPECT_FALSE(QFileInfo::exists(MainSettingsFile()));
}

}  // namespace
