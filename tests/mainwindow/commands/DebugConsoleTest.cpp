/*
 * Tests the debug console's command logic against a pseudo-terminal line opened as a serial port,
 * with a fake main window that records its calls and answers message boxes from a prepared list.
 * Setup maps COM4 to the line, opens the port and leaves the debug view with one ticked source,
 * "Receiver". Teardown clears the view, deactivates it and empties its sources, so nothing carries
 * over to the next test. Sends go through the port text "1/Port4/Receiver". History and countdowns
 * are read back from the console, while Clear and Save are judged by the window's recorded
 * messages and the saved file.
 */
#include "mainwindow/commands/DebugConsole.h"

#include "ChannelStation.h"
#include "FakeMainWindow.h"
#include "core/log/DebugFile.h"
#include "core/log/DebugViewModel.h"
#include "core/text/LanguageTexts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COM4 is pointed at the line's slave path, so the bytes the port sends can be read back
        // through line.
        station.WriteMainSettings("[SerialDevices]\r\nCOM4=" + line.SlavePath().toLocal8Bit() + "\r\n");
        port = station.AddPort("Port4", "PortType=RS232\r\nPortDescription=Receiver\r\nPortNumber=4\r\n"
                                        "PortSetting=9600,n,8,1\r\nMessageFormat=2\r\n");
        // A port that is not created or does not open stops the test here, before any send is
        // checked.
        ASSERT_TRUE(port);
        ASSERT_TRUE(port->OpenPort(1000));
        // The view is reached through DebugView() and is shared between tests, so it is cleared
        // before its one source is set and ticked.
        DebugView().Clear();
        DebugView().SetSources({"Receiver"});
        DebugView().SetSourceChecked(0, true);
    }
    void TearDown() override
    {
        DebugView().Clear();
        DebugView().SetActive(false);
        DebugView().SetSources({});
    }

    // Builds the controls as the console's form holds them: the port text, the message and the
    // ignore-response tick. The port text must name this port's number, name and description for a
    // send to go out.
    DebugConsole::Controls Typed(const QString& message, bool ignoreResponse = false) const
    {
        return {"1/Port4/Receiver", message, ignoreResponse};
    }

    ChannelStation station;
    PtyLine line;
    std::shared_ptr<cPort> port;
    FakeMainWindow window;
    DebugConsole console;
};

TEST_F(Console, EnterSendsTheNotationAsBytesAndKeepsTheMessage)
{
    // Enter with a message sends it and returns true: the angle-bracket names and the bracketed
    // number each become one byte, seven bytes in all. The message enters the history and the idle
    // countdown restarts at IdleTime.
    EXPECT_TRUE(console.MessageKeyDown(DebugConsole::EnterKey, Typed("<STX>TEST<ETX>[13]")));
    EXPECT_EQ(line.Read(7), QByteArray("\x02TEST\x03\r"));
    EXPECT_EQ(console.History(), QStringList({"<STX>TEST<ETX>[13]"}));
    EXPECT_EQ(console.DebugIdleCountdown(), DebugConsole::IdleTime);
}

TEST_F(Console, PortTextThatNamesNoPortSendsNothing)
{
    // Each text differs from the good one in one place: wrong description, wrong port, missing
    // leading field, or nothing at all. Every one is refused.
    for (const QString portText : {"1/Port4/Other", "1/Port9/Receiver", "Port4/Receiver", ""})
        EXPECT_FALSE(console.Send({portText, "X", false})) << portText.toStdString();
    // An empty message is refused even when the port text is valid.
    EXPECT_FALSE(console.Send(Typed("")));
    EXPECT_TRUE(console.Send(Typed("X")));
    EXPECT_EQ(line.Read(1), "X");
}

TEST_F(Console, HistoryKeepsTwentyNewestFirstWithoutRepeats)
{
    // An empty message with Enter, and any other key, both return false and add nothing to the
    // history.
    EXPECT_FALSE(console.MessageKeyDown(DebugConsole::EnterKey, Typed("")));
    EXPECT_FALSE(console.MessageKeyDown('A', Typed("A")));
    EXPECT_TRUE(console.History().isEmpty());

    for (int n = 1; n <= 20; ++n)
        console.MessageKeyDown(DebugConsole::EnterKey, Typed(QString::number(n)));
    // Twenty distinct messages fill the history newest first, from "20" at index 0 to "5" at index
    // 15. Entering "5" again returns false and neither moves nor duplicates it.
    EXPECT_FALSE(console.MessageKeyDown(DebugConsole::EnterKey, Typed("5")));
    EXPECT_EQ(console.History().size(), 20);
    EXPECT_EQ(console.History().first(), "20");
    EXPECT_EQ(console.History().indexOf("5"), 15);

    // A twenty-first new message goes to the front and pushes out the oldest, "1", so the size
    // stays at 20.
    EXPECT_TRUE(console.MessageKeyDown(DebugConsole::EnterKey, Typed("21")));
    EXPECT_EQ(console.History().size(), 20);
    EXPECT_EQ(console.History().first(), "21");
    EXPECT_FALSE(console.History().contains("1"));
}

// The ignore-response check unticks itself 30 seconds after the last tick or send while
// ticked; after ten idle minutes the window's visibility is recalculated too.
TEST_F(Console, CountdownsUntickTheIgnoreResponseCheck)
{
    // Ticks the console 100 ms at a time and returns the first tick that asks for anything, else
    // the last one. A false field therefore means nothing fell due in that span.
    auto runFor = [this](int ms) {
        DebugConsole::TickResult last;
        for (int elapsed = 0; elapsed < ms; elapsed += 100) {
            const DebugConsole::TickResult tick = console.Tick(100);
            if (tick.untickIgnoreResponse || tick.recalcVisibility)
                return tick;
            last = tick;
        }
        return last;
    };

    console.IgnoreResponseClicked(true);
    EXPECT_FALSE(runFor(20000).untickIgnoreResponse);
    // A ticked send 20 s after the tick restarts the 30 s countdown. At 29.9 s after the send
    // nothing is due, and the next 100 ms tick unticks the check.
    console.Send(Typed("AT", true));
    EXPECT_FALSE(runFor(29900).untickIgnoreResponse);
    const DebugConsole::TickResult due = console.Tick(100);
    EXPECT_TRUE(due.untickIgnoreResponse);
    EXPECT_FALSE(due.recalcVisibility);

    // Unticking starts nothing; sending while unticked leaves the ignore countdown alone.
    console.IgnoreResponseClicked(false);
    console.Send(Typed("AT"));
    // After the check is unticked and a send made, the ignore countdown reads 0.
    EXPECT_EQ(console.IgnoreResponseCountdown(), 0);

    // A port change restarts the idle countdown at its full length.
    console.PortChanged();
    EXPECT_EQ(console.DebugIdleCountdown(), DebugConsole::IdleTime);
    // Running the full idle span reports the untick and the visibility recalculation together. The
    // tick that follows does not report the recalculation again.
    const DebugConsole::TickResult idle = runFor(DebugConsole::IdleTime);
    EXPECT_TRUE(idle.untickIgnoreResponse);
    EXPECT_TRUE(idle.recalcVisibility);
    EXPECT_FALSE(console.Tick(100).recalcVisibility);
}

TEST_F(Console, ClearOnlyOnYes)
{
    DebugView().AddLine("ABC", 1, "Receiver");
    ASSERT_EQ(DebugView().Lines().size(), 1);
    // The fake window answers the next message box from answers. No leaves the line in the view.
    window.answers = {MsgBox::No};
    EXPECT_FALSE(console.Clear());
    EXPECT_EQ(DebugView().Lines().size(), 1);
    window.answers = {MsgBox::Yes};
    EXPECT_TRUE(console.Clear());
    EXPECT_TRUE(DebugView().Lines().isEmpty());
    // The first recorded call is the question, carrying the box's style number and text 1000.
    EXPECT_EQ(window.calls.first(), QStringLiteral("ShowMessage 36: ") + GetText(1000));
}

TEST_F(Console, SaveAppendsTheViewAndTellsWhere)
{
    // The view is made active, so the bytes sent next appear in it as one line.
    DebugView().SetActive(true);
    port->SendBytes(QByteArray("AT\r"));
    ASSERT_EQ(DebugView().Lines().size(), 1);

    window.answers = {MsgBox::Yes};
    // Answering Yes to the first save's question writes the view's line in full.
    ASSERT_TRUE(console.Save());
    // Nobody answers: the short form.
    ASSERT_TRUE(console.Save());

    const QString path = station.folder.File("Data/Debug.TXT");
    const QStringList saved = QString::fromLatin1(station.folder.Read("Data/Debug.TXT")).split("\r\n");
    // Both saves append to the same file. Split on CRLF, the first save's full line is at index 4
    // and the second save's short form is at index 9.
    ASSERT_EQ(saved.size(), 11);
    EXPECT_EQ(saved[4], DebugView().Lines().first());
    EXPECT_EQ(saved[9], DebugFile::ShortForm(DebugView().Lines().first()));
    EXPECT_TRUE(saved[9].startsWith("<- ") || saved[9].startsWith("-> ")) << saved[9].toStdString();
    // The saved file must carry neither group nor other read permission.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // The last call tells the user where the file is, quoting its full path after text 1001.
    EXPECT_EQ(window.calls.last(), "ShowMessage 64: " + GetText(1001) + " '" + path + "'");
}

TEST_F(Console, SaveThatFailsIsReported)
{
    // With the Data folder removed the write fails. Save returns false and reports text 5350
    // followed by the quoted path.
    QDir(station.folder.File("Data")).removeRecursively();
    EXPECT_FALSE(console.Save());
    EXPECT_TRUE(window.calls.last().startsWith("ShowMessage 16: " + GetText(5350) + " '")) << window.calls.last().toStdString();
}

}  // namespace
