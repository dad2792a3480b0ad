// The station's timers as the started station runs them: each housekeeping tick also reaches
// the window's debug console.
#include "StartedWindowTest.h"

#include "mainwindow/commands/DebugConsole.h"

#include <QCheckBox>
#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class StationTimersTest : public StartedWindowTest {
protected:
    void SetUp() override { Start(); }
    void Tick(QTimer* timer) { ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection)); }
};

TEST_F(StationTimersTest, HousekeepingTicksUntickTheIgnoreResponseCheckWhenDue)
{
    QTimer* timer = ui().Timer_Timer();
    ui().Check_Debug_IgnoreResponse()->click();
    ASSERT_TRUE(ui().Check_Debug_IgnoreResponse()->isChecked());
    const int due = DebugConsole::IgnoreResponseTime / timer->interval();
    for (int tick = 0; tick < due - 1; ++tick)
        Tick(timer);
    EXPECT_TRUE(ui().Check_Debug_IgnoreResponse()->isChecked());
    Tick(timer);
    EXPECT_FALSE(ui().Check_Debug_IgnoreResponse()->isChecked());
}

}  // namespace
