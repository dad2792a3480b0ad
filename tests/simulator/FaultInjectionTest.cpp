#include "SimulatorTestSupport.h"
#include "TestSupport.h"

#include "simulator/FaultInjection.h"

#include <gtest/gtest.h>

namespace {

TEST(FaultInjectionTest, DestroyDropsBytesAndOverwritesTheLastKept)
{
    // Per byte: keep when above 0.1; overwrite the last kept when the second draw is above
    // 0.5, with the third draw times 255 rounded half to even.
    FaultInjection faults(ScriptedDraws({
        0.5, 0.2,         // A kept, not overwritten
        0.05, 0.9, 0.5,   // B dropped; A overwritten by 127.5 -> 128
        0.9, 0.6, 1.0 / 255 * 2.5,  // C kept and overwritten by 2.5 -> 2
        0.05, 0.0,        // D dropped
    }));
    EXPECT_EQ(faults.Destroy("ABCD"), Hex("80 02"));
}

TEST(FaultInjectionTest, DestroyOverwritesNothingBeforeAByteIsKept)
{
    FaultInjection faults(ScriptedDraws({0.0, 0.9, 0.9, 0.2}));
    EXPECT_EQ(faults.Destroy("AB"), QByteArray("B"));
}

TEST(FaultInjectionTest, DestroyWithHighKeepAndLowOverwriteDrawsLeavesTheTelegram)
{
    FaultInjection faults([] { return 0.3; });
    EXPECT_EQ(faults.Destroy(Hex("02 20 20 54 03 11")), Hex("02 20 20 54 03 11"));
}

struct CutRow {
    double draw;
    int length;
    int kept;
};

TEST(FaultInjectionTest, CutKeepsTheDrawnShare)
{
    const CutRow rows[] = {
        {0.0, 26, 0}, {0.5, 26, 13}, {0.99, 26, 26}, {0.25, 26, 6},  // 6.5 -> 6
        {0.75, 2, 2},  // 1.5 -> 2
        {0.25, 2, 0},  // 0.5 -> 0
    };
    for (const CutRow& row : rows) {
        SCOPED_TRACE(row.draw);
        FaultInjection faults([&] { return row.draw; });
        const QByteArray telegram(row.length, 'x');
        EXPECT_EQ(faults.Cut(telegram), telegram.left(row.kept));
    }
}

TEST(FaultInjectionTest, TheClockSeededGeneratorDrawsBelowOne)
{
    FaultInjection faults;
    for (int i = 0; i < 1000; ++i) {
        const double draw = faults.Next();
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
    }
}

}  // namespace
