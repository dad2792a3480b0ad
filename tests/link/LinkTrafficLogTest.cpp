/*
 * Tests the link traffic log. LinkTrafficLog::Line lays out each line, and nothing is written
 * unless LinkConfig().LogTraffic is on. The file is named from the Clock date, one per day, and a
 * removed file is made again. SendToClients logs once per send. The clock is fixed at 2024-03-07
 * 08:05:09, and the link configuration is reset around each test.
 */
#include "TestSupport.h"

#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class LinkTrafficLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLinkConfig();
        Clock::SetSource([] { return QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9)); });
    }
    void TearDown() override { ResetLinkConfig(); }

    // Reads the log file for the fixed day.
    QByteArray Written() const { return folder.Read("LogFiles/Traffic_2024-03-07.LOG"); }

    TempDataFolder folder;
};

TEST_F(LinkTrafficLogTest, LineLayout)
{
    // The length keeps its last five digits, so 123456 prints as "23456". A code with no name
    // prints as "Unknown (n)". A direction that is not Received, such as 7, prints as "->".
    const struct {
        int code;
        qsizetype length;
        int direction;
        const char* line;
    } rows[] = {
        {16, 12, LinkTrafficLog::Received, "24-03-07 08:05:09  <- 00012 LOGIN"},
        {99, 0, LinkTrafficLog::Sent, "24-03-07 08:05:09  -> 00000 SERVERISSHUTTINGDOWN"},
        {23, 123456, LinkTrafficLog::Sent, "24-03-07 08:05:09  -> 23456 Unknown (23)"},
        {200, 1, 7, "24-03-07 08:05:09  -> 00001 Unknown (200)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LinkTrafficLog::Line(row.code, row.length, row.direction), QString::fromLatin1(row.line));
}

TEST_F(LinkTrafficLogTest, WrittenOnlyWhenSwitchedOn)
{
    // After the reset, logging is off, so no file appears.
    LogLinkTraffic(0, 0, LinkTrafficLog::Received);
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/Traffic_2024-03-07.LOG")));
    LinkConfig().LogTraffic = true;
    LogLinkTraffic(0, 0, LinkTrafficLog::Received);
    EXPECT_EQ(Written(), "24-03-07 08:05:09  <- 00000 KEEPALIVE\r\n");
}

TEST_F(LinkTrafficLogTest, EachDayHasItsLogAndARemovedLogIsMadeAgain)
{
    LinkConfig().LogTraffic = true;
    LogLinkTraffic(16, 12, LinkTrafficLog::Received);
    // Moving the clock past midnight sends the next line to the new day's file. The old file keeps
    // only its own line.
    Clock::SetSource([] { return QDateTime(QDate(2024, 3, 8), QTime(0, 0, 1)); });
    LogLinkTraffic(99, 0, LinkTrafficLog::Sent);
    EXPECT_EQ(Written(), "24-03-07 08:05:09  <- 00012 LOGIN\r\n");
    EXPECT_EQ(folder.Read("LogFiles/Traffic_2024-03-08.LOG"), "24-03-08 00:00:01  -> 00000 SERVERISSHUTTINGDOWN\r\n");

    ASSERT_TRUE(QFile::remove(folder.File("LogFiles/Traffic_2024-03-08.LOG")));
    // The log is looked for again within a second or so.
    QElapsedTimer waited;
    waited.start();
    // Keeps logging every 50 ms, for up to 5 s, until the file exists again. endsWith allows for
    // lines written by earlier passes.
    do {
        QThread::msleep(50);
        LogLinkTraffic(0, 0, LinkTrafficLog::Received);
    } while (!QFile::exists(folder.File("LogFiles/Traffic_2024-03-08.LOG")) && waited.elapsed() < 5000);
    EXPECT_TRUE(folder.Read("LogFiles/Traffic_2024-03-08.LOG").endsWith("24-03-08 00:00:01  <- 00000 KEEPALIVE\r\n"));
}

TEST_F(LinkTrafficLogTest, SendToClientsLogsOneLineWhateverTheSlots)
{
    LinkConfig().LogTraffic = true;
    StationLinkServer server;
    // No clients are connected, yet exactly one line is logged, and its length of 3 comes from
    // "abc".
    server.SendToClients(LinkSendMode::ToAllOtherClients, 2, CodeOf(StationLinkCommand::NEWEVENT), "abc");
    EXPECT_EQ(Written(), "24-03-07 08:05:09  -> 00003 NEWEVENT\r\n");
}

}  // namespace
