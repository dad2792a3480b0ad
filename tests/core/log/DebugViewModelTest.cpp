/*
 * Tests DebugLineFormatter, which turns bytes into numbered lines of number, time, source,
 * direction mark and data. It also tests DebugViewModel, the list model that shows lines only for
 * checked sources, keeps at most DebugViewSize of them and tracks the selected row. A formatter
 * keeps a running number that advances once per line it emits and wraps after 9999. The fixture
 * fixes the clock and the source name width before each test. The last test reaches the shared
 * view through DebugView and AddDebugLine.
 */
#include "core/log/DebugViewModel.h"

#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const DateValue Noon = DateValue::FromDateTime(QDateTime(QDate(2024, 3, 1), QTime(12, 34, 56)));

// Builds count bytes whose values run 0, 1, 2 and onward, so the hex test can predict every byte.
QByteArray Bytes(int count)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(char(i));
    return data;
}

TEST(DebugLineFormatter, HexLinesOfTwentyBytesInRoomForSixty)
{
    DebugLineFormatter formatter;
    // In hex each byte takes three characters ("00 "), so room 60 holds 20 bytes. That makes 200
    // bytes into 10 lines numbered 0000 to 0009, and direction 1 shows as " <- ".
    const QStringList lines = formatter.Format(Bytes(200), 1, "Port1", 5, Noon, 60, true);
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 10; ++i) {
        QString expected = QStringLiteral("%1 12:34:56 Port1 <- ").arg(i, 4, 10, QLatin1Char('0'));
        for (int b = 0; b < 20; ++b)
            expected += QStringLiteral("%1 ").arg(i * 20 + b, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(lines.at(i), expected);
    }
    // NextNumber is the number the next emitted line will take.
    EXPECT_EQ(formatter.NextNumber(), 10);
}

TEST(DebugLineFormatter, TextRendering)
{
    DebugLineFormatter formatter;
    const QByteArray data("\x00\x1F A\x7F\x80\xFF", 7);
    EXPECT_EQ(formatter.Format(data, 1, "P", 1, Noon, 60, false),
              QStringList({"0000 12:34:56 P <- <0><31> A\x7F<128><255>"}));
    EXPECT_EQ(formatter.Format(data, 2, "P", 1, Noon, 60, true),
              QStringList({"0001 12:34:56 P -> 00 1F 20 41 7F 80 FF "}));
}

TEST(DebugLineFormatter, RenderedCodeThatDoesNotFitStartsTheNextLine)
{
    DebugLineFormatter formatter;
    const QByteArray data = QByteArray(18, 'a') + "\r\n";
    // Room 20 with eighteen 'a's leaves two places, but "<13>" needs four. The rendered codes
    // therefore start a second line instead of being split.
    EXPECT_EQ(formatter.Format(data, 1, "P", 1, Noon, 20, false),
              QStringList({"0000 12:34:56 P <- " + QString(18, QLatin1Char('a')), "0001 12:34:56 P <- <13><10>"}));
}

TEST(DebugLineFormatter, RoomIsNeverBelowTwenty)
{
    DebugLineFormatter formatter;
    // Room 3 is raised to 20, so the first line carries 20 of the 30 bytes.
    EXPECT_EQ(formatter.Format(QByteArray(30, 'b'), 1, "P", 1, Noon, 3, false).first(),
              "0000 12:34:56 P <- " + QString(20, QLatin1Char('b')));
    // RoomFor subtracts the prefix width: 5 for the number, 8 for the time, 1 + 7 for the padded
    // source and 4 for the mark, so 80 − 25 = 55. For 30 the result would be 5, which the floor
    // lifts to 20.
    EXPECT_EQ(DebugLineFormatter::RoomFor(80, 7), 55);  // "0000 " + time + " CORVANE" + " <- "
    EXPECT_EQ(DebugLineFormatter::RoomFor(30, 7), 20);
}

TEST(DebugLineFormatter, SourceIsPaddedOrCutToTheNameWidth)
{
    EXPECT_EQ(DebugLineFormatter::Prefix("Tarvik", 7), " Tarvik ");
    // A longer name is cut to the width with no closing blank. A shorter one is padded to the
    // width, so both prefixes are eight characters long.
    EXPECT_EQ(DebugLineFormatter::Prefix("Receiver hall 2", 7), " Receive");
    EXPECT_EQ(DebugLineFormatter::DirectionMark(2), " -> ");
    EXPECT_EQ(DebugLineFormatter::DirectionMark(1), " <- ");
    // Direction 2 gives the outgoing mark; 1 and 0 both give the incoming one.
    EXPECT_EQ(DebugLineFormatter::DirectionMark(0), " <- ");
}

TEST(DebugLineFormatter, NumberRunsToNineThousandNineHundredNinetyNineThenZero)
{
    DebugLineFormatter formatter;
    for (int i = 0; i < 9999; ++i)
        formatter.Format("x", 1, "P", 1, Noon, 60, false);
    EXPECT_EQ(formatter.Format("x", 1, "P", 1, Noon, 60, false).first().left(5), "9999 ");
    // After 9999 the number goes back to 0000.
    EXPECT_EQ(formatter.Format("x", 1, "P", 1, Noon, 60, false).first().left(5), "0000 ");
    // No data, no line, no number used.
    EXPECT_TRUE(formatter.Format(QByteArray(), 1, "P", 1, Noon, 60, false).isEmpty());
    EXPECT_EQ(formatter.NextNumber(), 1);
}

class DebugViewList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every line's time comes from this fixed clock, which lets the expected lines spell out
        // 12:34:56.
        Clock::SetSource([] { return QDateTime(QDate(2024, 3, 1), QTime(12, 34, 56)); });
        // Width 7 sets the source column, so "Port1" appears as "Port1  " in the expected lines.
        State().DebugSourceNameWidth = 7;
        // The Corvane box carries the caption the station gives it, not the link's source name.
        view.SetSources({"Port1", "Port2", "Port3", "Port4", "Port5", "Port6", "Port7", "Corvane", "Tarvik"});
    }

    TempDataFolder folder;
    DebugViewModel view;
};

TEST_F(DebugViewList, OnlyCheckedSourcesAmongTheFirstEightShow)
{
    // No box is checked yet, so this line is dropped and takes no number.
    view.AddLine("unchecked", 1, "Port1");
    view.SetSourceChecked(0, true);
    view.SetSourceChecked(7, true);
    view.SetSourceChecked(8, true);
    view.AddLine("one", 1, "Port1");
    view.AddLine("two", 2, "CORVANE");
    // Tarvik's box is checked, but only the first eight boxes count, so this line is dropped.
    view.AddLine("nine", 1, "Tarvik");  // ninth check box
    view.AddLine("other", 1, "port1");  // captions match without regard to case
    // A caption's prefix is no match.
    view.AddLine("none", 1, "Port");
    EXPECT_EQ(view.Lines(), QStringList({"0000 12:34:56 Port1   <- one", "0001 12:34:56 CORVANE -> two",
                                         "0002 12:34:56 port1   <- other"}));

    // After the sources are replaced, Tarvik is the first box. Numbering goes on from 0003, so the
    // counter survives SetSources.
    view.SetSources({"Tarvik"});
    view.SetSourceChecked(0, true);
    view.AddLine("now", 1, "Tarvik");
    EXPECT_EQ(view.Lines().last(), "0003 12:34:56 Tarvik  <- now");
}

TEST_F(DebugViewList, KeepsDebugViewSizeLinesAndNumbersOn)
{
    Config().DebugViewSize = 3;
    view.SetSourceChecked(0, true);
    view.SetDataRoom(20);
    // At room 20, 50 bytes make lines of 20, 20 and 10, numbered 0000 to 0002. "d" becomes 0003
    // and pushes out 0000, leaving 0001 as the oldest line kept.
    view.AddLine(QByteArray(50, 'c'), 1, "Port1");  // three lines
    view.AddLine("d", 1, "Port1");
    ASSERT_EQ(view.rowCount(), 3);
    EXPECT_TRUE(view.Lines().at(0).startsWith("0001 "));
    EXPECT_EQ(view.data(view.index(2)).toString(), "0003 12:34:56 Port1   <- d");
    EXPECT_EQ(view.NextNumber(), 4);
}

TEST_F(DebugViewList, ShowLastRowSelectsTheNewestLine)
{
    view.SetSourceChecked(0, true);
    // The spy counts selection changes; only the two lines added while ShowLastRow is on should
    // emit, moving the index to 1 and then 2.
    QSignalSpy selected(&view, &DebugViewModel::ListIndexChanged);
    view.AddLine("a", 1, "Port1");
    // Without ShowLastRow the selection stays at none (-1).
    EXPECT_EQ(view.ListIndex(), -1);
    view.SetShowLastRow(true);
    view.AddLine("b", 1, "Port1");
    view.AddLine("c", 1, "Port1");
    EXPECT_EQ(view.ListIndex(), 2);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.last().at(0).toInt(), 2);
}

TEST_F(DebugViewList, SelectionFollowsItsLineWhileOldLinesGo)
{
    Config().DebugViewSize = 3;
    view.SetSourceChecked(0, true);
    for (const char* text : {"a", "b", "c"})
        view.AddLine(text, 1, "Port1");
    // Selects "b".
    view.SetListIndex(1);
    view.AddLine("d", 1, "Port1");
    // Adding "d" drops "a", so "b" moves from row 1 to row 0 and the selection follows it.
    EXPECT_EQ(view.ListIndex(), 0);
    view.AddLine("e", 1, "Port1");
    // Adding "e" drops "b" itself, and with its line gone the selection is cleared to -1.
    EXPECT_EQ(view.ListIndex(), -1);
}

TEST_F(DebugViewList, DataRoomIsNeverBelowTwenty)
{
    view.SetDataRoom(5);
    EXPECT_EQ(view.DataRoom(), 20);
    // RoomFor(100, 7) is 100 − 25 = 75, which is above the floor and kept as given.
    view.SetDataRoom(DebugLineFormatter::RoomFor(100, State().DebugSourceNameWidth));
    EXPECT_EQ(view.DataRoom(), 75);
}

TEST_F(DebugViewList, StationCallsReachTheOneView)
{
    // DebugView() returns the one shared model, so it is cleared first to start from an empty
    // list.
    DebugView().Clear();
    DebugView().SetSources({"Port1"});
    DebugView().SetSourceChecked(0, true);
    DebugView().SetHexCode(true);
    DebugView().SetActive(true);
    EXPECT_TRUE(DebugViewActive());
    // With hex on, the text's two characters come out as the two bytes shown in the expected line,
    // after the outgoing mark.
    AddDebugLine(QString::fromUtf8("A€"), 2, "Port1");
    AddDebugLine(QByteArray("\x06", 1), 1, "Port1");
    ASSERT_EQ(DebugView().rowCount(), 2);
    EXPECT_TRUE(DebugView().Lines().at(0).endsWith("Port1   -> 41 80 "));
    EXPECT_TRUE(DebugView().Lines().at(1).endsWith("Port1   <- 06 "));
    DebugView().SetActive(false);
    EXPECT_FALSE(DebugViewActive());
}

}  // namespace
