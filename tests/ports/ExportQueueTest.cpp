#include "TestSupport.h"

#include "ports/ExportQueue.h"
#include "ports/decoders/Kdm600ExportTelegram.h"

#include <gtest/gtest.h>

namespace {

const DateValue Start = DateValue::FromDateTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));

c26ByteTelegram Queued(const QString& code)
{
    c26ByteTelegram telegram;
    telegram.m_AlarmCode = code;
    telegram.m_ProtocolType = QStringLiteral("30");
    return telegram;
}

// Runs the service once a second from Start and records what it sent and dropped per run.
class Queue : public ::testing::Test {
protected:
    // The run's events: "T<code>" for a telegram sent, "BEL", "drop <code>".
    QStringList Run(int second)
    {
        QStringList events;
        ExportQueue::Service(
            queue, lastTransmission, settings, Start.AddSeconds(second),
            [&](const QByteArray& bytes) {
                if (bytes == QByteArray(1, '\x07'))
                    events << "BEL";
                else
                    events << "T" + QString::fromLatin1(bytes.mid(16, 8)).trimmed();
            },
            [&](const c26ByteTelegram& telegram) { events << "drop " + telegram.m_AlarmCode; });
        return events;
    }

    QList<c26ByteTelegram> queue;
    DateValue lastTransmission = Start.AddSeconds(5);
    ExportQueueSettings settings{0, 5, 1};
};

// Retries 5, timeout 1: sent six times a second apart and dropped in the seventh run.
TEST_F(Queue, UnansweredTelegramIsSentSixTimesAndDroppedInTheSeventhRun)
{
    queue << Queued("1234");
    QStringList runs;
    for (int second = 1; second <= 8; ++second)
        runs << Run(second).join(",");
    EXPECT_EQ(runs, QStringList({"T1234", "T1234", "T1234", "T1234", "T1234", "T1234", "drop 1234", ""}));
    EXPECT_TRUE(queue.isEmpty());
}

// The next telegram goes out in the same run that drops the one before it.
TEST_F(Queue, DropGoesOnWithTheNextTelegramInTheSameRun)
{
    settings = {0, 0, 2};
    queue << Queued("A") << Queued("B");
    EXPECT_EQ(Run(1), QStringList({"TA"}));
    EXPECT_EQ(Run(2), QStringList());
    EXPECT_EQ(Run(3), QStringList({"drop A", "TB"}));
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.first().m_NumberOfTransmissions, 1);
}

// The bytes on the wire are the export telegram of the present time.
TEST_F(Queue, SentBytesAreTheExportTelegramOfNow)
{
    queue << Queued("12345");
    QByteArray sent;
    ExportQueue::Service(queue, lastTransmission, settings, Start, [&](const QByteArray& bytes) { sent = bytes; },
                         [](const c26ByteTelegram&) {});
    EXPECT_EQ(sent, Kdm600ExportTelegram::Build(Queued("12345"), Start));
    EXPECT_EQ(lastTransmission, Start);
}

// An idle port sends BEL once per test interval, counted from the queue's last activity.
TEST_F(Queue, IdleQueueSendsTheTestByteOncePerInterval)
{
    settings.TestTelegramInterval = 30;
    lastTransmission = Start;
    EXPECT_EQ(Run(29), QStringList());
    EXPECT_EQ(Run(30), QStringList({"BEL"}));
    EXPECT_EQ(Run(59), QStringList());
    queue << Queued("X");
    EXPECT_EQ(Run(60), QStringList({"TX"}));
    queue.clear();  // acknowledged
    EXPECT_EQ(Run(61), QStringList());
    EXPECT_EQ(Run(89), QStringList());
    EXPECT_EQ(Run(90), QStringList({"BEL"}));
}

TEST_F(Queue, TestIntervalAboveSixteenBitsSaturates)
{
    settings.TestTelegramInterval = 100000;
    lastTransmission = Start;
    EXPECT_EQ(Run(32766), QStringList());
    EXPECT_EQ(Run(32767), QStringList({"BEL"}));
}

TEST_F(Queue, NoTestByteWithoutInterval)
{
    lastTransmission = Start;
    EXPECT_EQ(Run(100000), QStringList());
}

}  // namespace
