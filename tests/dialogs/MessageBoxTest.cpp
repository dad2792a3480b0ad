// The question window: its buttons by style, its own answer after twenty half-second ticks,
// and the last five seconds blinking.
#include "TestSupport.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationReset.h"
#include "dialogs/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBox, AnswersByItselfAfterTenSeconds)
{
    struct Case { int style; int answer; };
    for (const Case& c : {Case{MsgBox::YesNo | MsgBox::Question, MsgBox::No}, Case{MsgBox::Information, MsgBox::Ok},
                          Case{MsgBox::OkOnly, MsgBox::Ok}}) {
        MessageBox box("Close the station?", c.style);
        for (int tick = 1; tick <= 19; ++tick) {
            box.Timer_Unload_Timer();
            // 4500 ms left at the 11th tick: the blinking has begun.
            if (tick == 10) {
                EXPECT_FALSE(box.Blinking());
            }
            if (tick == 11) {
                EXPECT_TRUE(box.Blinking());
            }
        }
        EXPECT_EQ(box.Result(), -1);
        box.Timer_Unload_Timer();
        EXPECT_EQ(box.Result(), c.answer) << c.style;
    }
}

TEST(MessageBox, FirstButtonIsYesOrOk)
{
    MessageBox question("?", MsgBox::YesNo);
    EXPECT_TRUE(question.NoOffered());
    question.Command_OkYes->click();
    EXPECT_EQ(question.Result(), MsgBox::Yes);

    MessageBox notice("!", MsgBox::Information);
    EXPECT_FALSE(notice.NoOffered());
    EXPECT_FALSE(notice.Picture_Information->isHidden());
    EXPECT_TRUE(notice.Picture_Question->isHidden());
    notice.Command_OkYes->click();
    EXPECT_EQ(notice.Result(), MsgBox::Ok);
}

// A question left open does not outlive the station state: its waiter gets OK.
TEST(MessageBox, StationResetClosesTheOpenQuestion)
{
    QTimer::singleShot(50, [] { ResetStationState(); });
    EXPECT_EQ(MessageBox::AskUser("Close?", MsgBox::YesNo), MsgBox::Ok);
    EXPECT_EQ(MessageBox::Current(), nullptr);
}

TEST(MessageBox, AskUserWaitsForTheClick)
{
    QTimer::singleShot(50, [] { MessageBox::Current()->Command_No->click(); });
    EXPECT_EQ(MessageBox::AskUser("Close?", MsgBox::YesNo), MsgBox::No);
    EXPECT_EQ(MessageBox::Current(), nullptr);
}

}  // namespace

namespace {

// Drives the question's own count-down from inside AskUser's wait, so no test waits ten seconds.
void RunOutTheClock()
{
    QTimer::singleShot(0, [] {
        if (MessageBox* box = MessageBox::Current())
            for (int tick = 0; tick < MessageBox::AnswerAfterMs / MessageBox::TickMs; ++tick)
                box->Timer_Unload_Timer();
    });
}

int OpenQuestionWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<MessageBox*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    return count;
}

TEST(MessageBox, AskUserAnswersItselfWhenNobodyDoes)
{
    RunOutTheClock();
    EXPECT_EQ(MessageBox::AskUser("Acknowledge?", MsgBox::YesNo | MsgBox::Question), MsgBox::No);
    RunOutTheClock();
    EXPECT_EQ(MessageBox::AskUser("Done.", MsgBox::Information), MsgBox::Ok);
}

// A question asked while one waits opens no second window and gets the one answer.
TEST(MessageBox, ReenteredAskUserSharesTheOpenQuestion)
{
    int inner = -1;
    int windows = 0;
    QTimer::singleShot(0, [&] {
        MessageBox* first = MessageBox::Current();
        QTimer::singleShot(0, [&, first] {
            windows = OpenQuestionWindows();
            EXPECT_EQ(MessageBox::Current(), first);
            first->Command_OkYes->click();
        });
        inner = MessageBox::AskUser("Archive?", MsgBox::YesNo | MsgBox::Question);
    });
    EXPECT_EQ(MessageBox::AskUser("Acknowledge?", MsgBox::YesNo | MsgBox::Question), MsgBox::Yes);
    EXPECT_EQ(inner, MsgBox::Yes);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(MessageBox::Current(), nullptr);
}

}  // namespace
