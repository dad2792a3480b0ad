/*
 * Tests the logging period dialog against the shared PeriodChoice state. SetUp proposes a one-hour
 * period starting at Begin and marks it chosen. Building the dialog clears PeriodChosen, and only
 * OK writes the edited period back. The second test calls Timer_Unload_Timer by hand, tick by
 * tick, to walk the close countdown without waiting on a real timer.
 */
#include "dialogs/LoggingPeriod.h"

#include "TestSupport.h"
#include "dialogs/PeriodChoice.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixed noon start; SetUp makes the end exactly one hour later, so the untouched proposal is
// already a valid period.
const QDateTime Begin(QDate(2024, 3, 5), QTime(12, 0, 0));

class LoggingPeriodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PeriodChoice().PeriodBegin = DateValue::FromDateTime(Begin);
        PeriodChoice().PeriodEnd = DateValue::FromDateTime(Begin.addSecs(3600));
        PeriodChoice().PeriodChosen = true;
    }
    TempDataFolder folder;
};

TEST_F(LoggingPeriodTest, OkNeedsAChangeAndAnEndAfterTheBegin)
{
    LoggingPeriod dialog;
    // Building the dialog clears PeriodChosen, so a dialog closed without OK leaves no choice
    // standing.
    EXPECT_FALSE(PeriodChoice().PeriodChosen);
    EXPECT_FALSE(dialog.Command_Ok->isEnabled()) << "proposed period is valid but untouched";
    // One edit and then back to the proposed 13:00 still enables OK: any change counts, even if
    // the final value equals the proposal.
    dialog.DTPicker_StopTime->setTime(QTime(13, 0, 1));
    dialog.DTPicker_StopTime->setTime(QTime(13, 0, 0));
    EXPECT_TRUE(dialog.Command_Ok->isEnabled()) << "changed back still counts";
    dialog.DTPicker_StopTime->setTime(QTime(12, 0, 0));
    // The end must be strictly after the begin; equal times disable OK again.
    EXPECT_FALSE(dialog.Command_Ok->isEnabled()) << "end equal to begin";
    dialog.DTPicker_StopDate->setDate(QDate(2024, 3, 6));
    ASSERT_TRUE(dialog.Command_Ok->isEnabled());
    dialog.Command_Ok->click();
    EXPECT_TRUE(PeriodChoice().PeriodChosen);
    EXPECT_EQ(PeriodChoice().PeriodEnd, DateValue::FromDateTime(QDateTime(QDate(2024, 3, 6), QTime(12, 0, 0))));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LoggingPeriodTest, CountDownBlinksThenCancelsAndKeepsThePeriod)
{
    LoggingPeriod dialog;
    dialog.DTPicker_StartTime->setTime(QTime(11, 0, 0));
    int ticks = 0;
    while (!dialog.Blinking() && ticks < 100) {
        dialog.Timer_Unload_Timer();
        ++ticks;
    }
    // The count includes the tick that starts blinking, which is the first tick after the
    // remaining time drops below BlinkBelowMs.
    EXPECT_EQ(ticks, (LoggingPeriod::CloseAfterMs - LoggingPeriod::BlinkBelowMs) / LoggingPeriod::TickMs + 1);
    // A change gives another 15 seconds, and the captions are regular at the next tick.
    dialog.DTPicker_StartTime->setTime(QTime(11, 30, 0));
    dialog.Timer_Unload_Timer();
    EXPECT_FALSE(dialog.Blinking());
    // One tick less than the full count, because the tick at 435 already ran after the change.
    for (int i = 0; i < LoggingPeriod::CloseAfterMs / LoggingPeriod::TickMs - 1; ++i)
        dialog.Timer_Unload_Timer();
    EXPECT_FALSE(dialog.Timer_Unload->isActive());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Timing out rejects the dialog and writes nothing back: the edited start time is dropped and
    // PeriodChosen stays false.
    EXPECT_FALSE(PeriodChoice().PeriodChosen);
    EXPECT_EQ(PeriodChoice().PeriodBegin, DateValue::FromDateTime(Begin));
}

}  // namespace
