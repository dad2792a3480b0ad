// The question window: its buttons by style, its own answer after twenty half-second ticks,
// and the last five seconds blinking.
#include "TestSupport.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationReset.h"
#include "dialogs/MessageBox.h"

#include <QApplication>
#include <QScreen>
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

// Each box shows the picture of what it is, and only that one: a warning is no question.
TEST(MessageBox, PictureTellsTheKindOfBox)
{
    struct Case {
        int style;
        const char* picture;  // nullptr: none
    };
    const Case cases[] = {{MsgBox::OkOnly, nullptr},
                          {MsgBox::Critical, "Picture_Critical"},
                          {MsgBox::YesNo | MsgBox::Question, "Picture_Question"},
                          {MsgBox::OkOnly | MsgBox::Exclamation, "Picture_Exclamation"},
                          {MsgBox::Information, "Picture_Information"},
                          {MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, "Picture_Question"}};
    for (const Case& c : cases) {
        MessageBox box("Text", c.style);
        QStringList shown;
        for (const QLabel* picture : {box.Picture_Critical, box.Picture_Question, box.Picture_Exclamation,
                                      box.Picture_Information}) {
            if (!picture->isHidden())
                shown << picture->objectName();
        }
        EXPECT_EQ(shown, c.picture != nullptr ? QStringList{c.picture} : QStringList()) << c.style;
    }
}

// A text of several lines, or one line longer than the screen allows, is shown whole: no line
// runs past the window's edge.
TEST(MessageBox, LongTextIsShownWhole)
{
    const QString longLine = QString("The alive-test interval must begin with a number of minutes above 0. ").repeated(4);
    for (const QString& text : {QString("Nothing was saved.\r\nPortNumber: a whole number from 0 to 65535"), longLine}) {
        MessageBox box(text, MsgBox::Exclamation);
        box.show();
        const QLabel* label = box.Text_MsgBox;
        EXPECT_FALSE(label->text().contains(u'\r'));
        const QRect inBox(label->mapTo(&box, QPoint(0, 0)), label->size());
        EXPECT_TRUE(box.rect().contains(inBox)) << text.toStdString() << " box " << box.width() << "x" << box.height()
                                                << " label " << inBox.x() << "," << inBox.y() << " " << inBox.width() << "x" << inBox.height();
        EXPECT_LE(box.width(), QApplication::primaryScreen()->availableGeometry().width());
        // Every line, wrapped or not, fits the label's width and height.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                               Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width()) << text.toStdString();
        EXPECT_LE(needed.height(), label->height()) << text.toStdString();
    }
}

TEST(MessageBox, ShortTextStillLeavesRoomForTheWholeTitle)
{
    MessageBox box("!", MsgBox::OkOnly);
    box.show();
    // The title bar holds the title beside the window's icon and buttons.
    EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100);
}

// A question left open does not outlive the station state: its waiter gets the answer the box
// gives by itself, No where No is offered.
TEST(MessageBox, StationResetClosesTheOpenQuestion)
{
    QTimer::singleShot(50, [] { ResetStationState(); });
    EXPECT_EQ(MessageBox::AskUser("Close?", MsgBox::YesNo), MsgBox::No);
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

// A question asked while another waits: the very same question shares its window and answer;
// any other gets its own window on top, and each caller goes on with the answer to its own.
TEST(MessageBox, ReenteredAskUserSharesOnlyTheSameQuestion)
{
    struct Case {
        const char* innerText;
        int innerStyle;
        int windows;
        int innerAnswer;
    };
    const int yesNo = MsgBox::YesNo | MsgBox::Question;
    for (const Case& c : {Case{"Acknowledge?", yesNo, 1, MsgBox::Yes},
                          Case{"Archive?", yesNo, 2, MsgBox::No},
                          Case{"Acknowledge?", MsgBox::OkOnly, 2, MsgBox::Ok}}) {
        int inner = -1;
        int windows = 0;
        QTimer::singleShot(0, [&] {
            MessageBox* outer = MessageBox::Current();
            QTimer::singleShot(0, [&, outer] {
                windows = OpenQuestionWindows();
                MessageBox* top = MessageBox::Current();
                // The inner window is answered first: it is the one on top.
                if (top != outer)
                    top->NoOffered() ? top->Command_No->click() : top->Command_OkYes->click();
                QTimer::singleShot(0, [outer] { outer->Command_OkYes->click(); });
            });
            inner = MessageBox::AskUser(c.innerText, c.innerStyle);
        });
        EXPECT_EQ(MessageBox::AskUser("Acknowledge?", yesNo), MsgBox::Yes) << c.innerText;
        EXPECT_EQ(inner, c.innerAnswer) << c.innerText;
        EXPECT_EQ(windows, c.windows) << c.innerText;
        EXPECT_EQ(MessageBox::Current(), nullptr);
    }
}

// An OK-only notice that is open does not answer a Yes/No question asked after it.
TEST(MessageBox, AnOpenNoticeNeverAnswersAQuestion)
{
    int question = -1;
    QTimer::singleShot(0, [&] {
        MessageBox* notice = MessageBox::Current();
        QTimer::singleShot(0, [&, notice] {
            notice->Command_OkYes->click();
            QTimer::singleShot(0, [] { MessageBox::Current()->Command_No->click(); });
        });
        question = MessageBox::AskUser("Acknowledge all?", MsgBox::YesNo | MsgBox::Question);
    });
    EXPECT_EQ(MessageBox::AskUser("The server shuts down.", MsgBox::Exclamation), MsgBox::Ok);
    EXPECT_EQ(question, MsgBox::No);
}

}  // namespace
