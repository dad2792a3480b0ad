/*
 * Checks TrafficLog's line format and its counters. FormatLine is called statically with a fixed
 * time. The fixture gives a log an injected clock through SetClock, so tests move `now` forward to
 * control timestamps and measured response times. Add takes a direction, a byte part and a text
 * part; tests then read back the lines, the byte count per direction, the longest response and the
 * list-model view.
 */
#include "SimulatorTestSupport.h"
#include "TestSupport.h"

#include "simulator/TrafficLog.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QTime At = QTime(14, 19, 5);
const QByteArray Kdm600 = Hex("02 20 20 54 41 42 43 20 20 20 20 20 20 20 12 30 31 32 33 34 20 20 20 20 03 11");

TEST(TrafficLogTest, LinesInTextAndHexDisplay)
{
    // A sent KDM600 telegram: the tag, the time, then the bytes.
    EXPECT_EQ(TrafficLog::FormatLine(TcpSent, {}, Kdm600, true, At),
              "TCP Tx 14:19:05  02 20 20 54 41 42 43 20 20 20 20 20 20 20 12 30 31 32 33 34 20 20 20 20 03 11");
    EXPECT_EQ(TrafficLog::FormatLine(TcpSent, {}, Kdm600, false, At),
              "TCP Tx 14:19:05 <02>  TABC       <12>01234    <03><11>");
    EXPECT_EQ(TrafficLog::FormatLine(TcpReceived, {}, Hex("06"), false, At), "TCP Rx 14:19:05 <06>");
    // Serial lines pass bytes: numbers without separators, or hex pairs.
    EXPECT_EQ(TrafficLog::FormatLine(ComSent, Hex("02 41 FF"), {}, false, At), "COM Tx 14:19:05 265255");
    EXPECT_EQ(TrafficLog::FormatLine(ComReceived, Hex("02 41 FF"), {}, true, At), "COM Rx 14:19:05  02 41 FF");
    // Bytes first, then text; characters above 31 as themselves (Windows-1252).
    EXPECT_EQ(TrafficLog::FormatLine(TcpSent, Hex("07"), Hex("94 7F 1F 20"), false, At),
              QString::fromUtf8("TCP Tx 14:19:05 7\u201D\x7F<1F> "));
}

struct TrafficLogCounters : ::testing::Test {
    void SetUp() override
    {
        // The clock reads the fixture's `now` on each call, so changing `now` between Add calls
        // sets each line's time.
        log.SetClock([this] { return now; });
    }
    QTime now = QTime(10, 0, 0);
    TrafficLog log;
};

TEST_F(TrafficLogCounters, CountersCountTextAndBytesPerDirection)
{
    log.Add(TcpSent, {}, Kdm600 + Kdm600);
    log.Add(TcpReceived, {}, Hex("06"));
    log.Add(ComSent, Hex("01 02 03"), {});
    log.Add(ComReceived, Hex("01"), "ab");
    // Two 26-byte telegrams count as 52 bytes.
    EXPECT_EQ(log.ByteCount(TcpSent), 52);
    EXPECT_EQ(log.ByteCount(TcpReceived), 1);
    EXPECT_EQ(log.ByteCount(ComSent), 3);
    // One byte plus two text characters count as 3.
    EXPECT_EQ(log.ByteCount(ComReceived), 3);
    log.ResetCounters();
    for (int direction = 0; direction < 4; ++direction)
        EXPECT_EQ(log.ByteCount(direction), 0);
    // Resetting zeroes the counters but keeps all four lines.
    EXPECT_EQ(log.Lines().size(), 4);
}

TEST_F(TrafficLogCounters, LongestResponseFromTheLastSendToAReceive)
{
    log.Add(TcpSent, {}, "x");
    now = now.addMSecs(1500);
    log.Add(TcpReceived, {}, "y");
    // From the send at 10:00:00.000 to the receive 1.5 seconds later.
    EXPECT_FLOAT_EQ(log.LongestResponse(), 1.5f);
    now = now.addMSecs(200);
    log.Add(TcpSent, {}, "x");
    now = now.addMSecs(300);
    log.Add(TcpReceived, {}, "y");
    // The second pair took only 0.3 seconds, so the maximum stays at 1.5.
    EXPECT_FLOAT_EQ(log.LongestResponse(), 1.5f);
    log.ResetCounters();
    EXPECT_EQ(log.LongestResponse(), 0.0f);
}

TEST_F(TrafficLogCounters, AReceiveBeforeAnySendReportsTheSecondsSinceMidnight)
{
    log.Add(TcpReceived, {}, "y");
    // With no earlier send, the time is measured from midnight: 10:00:00 is 36000 seconds.
    EXPECT_FLOAT_EQ(log.LongestResponse(), 36000.0f);
}

TEST_F(TrafficLogCounters, KeepsTheNewest500Lines)
{
    QSignalSpy added(&log, &TrafficLog::LineAdded);
    for (int i = 0; i < 501; ++i)
        log.Add(TcpSent, {}, QByteArray::number(i));
    EXPECT_EQ(log.rowCount(), 500);
    EXPECT_TRUE(log.Lines().first().endsWith(" 1"));
    EXPECT_TRUE(log.Lines().last().endsWith(" 500"));
    EXPECT_EQ(log.data(log.index(499), Qt::DisplayRole).toString(), log.Lines().last());
    EXPECT_EQ(added.size(), 501);
    // The signal carries the new line's row, which is 499 once the oldest of the 501 lines has
    // been dropped.
    EXPECT_EQ(added.last().at(0).toInt(), 499);
    // The counters keep counting.
    EXPECT_EQ(log.ByteCount(TcpSent), 10 + 90 * 2 + 401 * 3);
}

}  // namespace
