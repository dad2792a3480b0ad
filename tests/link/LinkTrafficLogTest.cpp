#include "TestSupport.h"

#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "platform/Clock.h"

#include <QFile>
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

    QByteArray Written() const { return folder.Read("LogFiles/Traffic_2024-03-07.LOG"); }

    TempDataFolder folder;
};

TEST_F(LinkTrafficLogTest, LineLayout)
{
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
    LogLinkTraffic(0, 0, LinkTrafficLog::Received);
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/Traffic_2024-03-07.LOG")));
    LinkConfig().LogTraffic = true;
    LogLinkTraffic(0, 0, LinkTrafficLog::Received);
    EXPECT_EQ(Written(), "24-03-07 08:05:09  <- 00000 KEEPALIVE\r\n");
}

TEST_F(LinkTrafficLogTest, SendToClientsLogsOneLineWhateverTheSlots)
{
    LinkConfig().LogTraffic = true;
    StationLinkServer server;
    server.SendToClients(LinkSendMode::ToAllOtherClients, 2, CodeOf(StationLinkCommand::NEWEVENT), "abc");
    EXPECT_EQ(Written(), "24-03-07 08:05:09  -> 00003 NEWEVENT\r\n");
}

}  // namespace
