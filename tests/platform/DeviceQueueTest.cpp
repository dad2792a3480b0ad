#include "platform/DeviceQueue.h"

#include "HeldJob.h"
#include "TestBasics.h"
#include "platform/SupportLibrary.h"
#include "platform/Wait.h"

#include <QStringList>

#include <mutex>
#include <thread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the queue reported, in order.
struct Recorded {
    QStringList reports;

    DeviceQueue::Reports Sink()
    {
        DeviceQueue::Reports sink;
        sink.failed = [this](const QString& tag, const QString& reason) { reports << "failed " + tag + ": " + reason; };
        sink.doneAgain = [this](const QString& device) { reports << "done again " + device; };
        sink.blocked = [this](const QString& device) { reports << "blocked " + device; };
        sink.full = [this](const QString& device) { reports << "full " + device; };
        sink.takesJobsAgain = [this](const QString& device, qint64 dropped) {
            reports << QStringLiteral("takes jobs again %1, dropped %2").arg(device).arg(dropped);
        };
        sink.notWaitedFor = [this](const QString& device, qint64 jobs) {
            reports << QStringLiteral("not waited for %1, %2").arg(device).arg(jobs);
        };
        return sink;
    }
};

// A line printer is the device that blocks for real: a FIFO nobody reads.
void Print(DeviceQueue& queue, const QByteArray& line, qint16 printer, const QString& settings, const QString& tag)
{
    queue.Submit(
        [=] {
            return SupportLibrary::SendPRN(line, printer, settings).value_or(0) != 0 ? QString()
                                                                                      : QStringLiteral("not printed");
        },
        "LPT" + QString::number(printer + 1), tag);
}

class DeviceQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer = folder.File("lp0");
        ASSERT_EQ(mkfifo(printer.toLocal8Bit().constData(), 0600), 0);
        settings = folder.Write("Quelvar.INI", "[LinePrinters]\r\nLPT1=" + printer.toLocal8Bit() + "\r\n");
    }

    // What the printer is sent up to the line last; the reader also holds the FIFO open for
    // writing, so the writer closing it after each line is no end of the input.
    static QByteArray ReadUntil(int fd, const QByteArray& last)
    {
        QByteArray read;
        char chunk[4096];
        pollfd readable{fd, POLLIN, 0};
        while (!read.endsWith(last) && ::poll(&readable, 1, 5000) > 0) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0)
                break;
            read.append(chunk, got);
        }
        return read;
    }

    TempFolder folder;
    QString printer;
    QString settings;
    Recorded recorded;
};

QByteArray Line(int n)
{
    return "Alarm " + QByteArray::number(n);
}

// A printer that takes nothing holds neither the caller nor the lines that fit: they come
// out whole and in order once it reads, the rest is counted, and each state is told once.
TEST_F(DeviceQueueTest, ABlockedPrinterHoldsOnlyTheWorkerAndGetsTheWaitingLinesInOrder)
{
    DeviceQueue queue(recorded.Sink());
    Print(queue, Line(0), 0, settings, "0");
    // Line 0 holds the worker in its open; the cap counts the lines behind it.
    ASSERT_TRUE(Wait::Until([&] { return !recorded.reports.isEmpty(); }, 10000));
    const int extra = 5;
    for (int n = 1; n < DeviceQueue::JobCap + 1 + extra; ++n)
        Print(queue, Line(n), 0, settings, QString::number(n));
    EXPECT_EQ(recorded.reports, QStringList({"blocked LPT1", "full LPT1"}));
    // Once an episode, however many reports go by while it lasts.
    EXPECT_FALSE(Wait::Until([&] { return recorded.reports.size() > 2; }, 5 * DeviceQueue::ReportIntervalMs));

    const int reader = ::open(printer.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(reader, 0);
    const QByteArray last = Line(DeviceQueue::JobCap) + "\r\n";
    const QByteArray printed = ReadUntil(reader, last);
    QByteArray expected;
    for (int n = 0; n <= DeviceQueue::JobCap; ++n)
        expected += Line(n) + "\r\n";
    EXPECT_EQ(printed, expected);

    ASSERT_TRUE(Wait::Until([&] { return recorded.reports.size() == 3; }, 10000));
    EXPECT_EQ(recorded.reports.last(), QStringLiteral("takes jobs again LPT1, dropped %1").arg(extra));
    ::close(reader);
    EXPECT_EQ(queue.Stop(1000), 0) << "the dropped lines were told";
}

// A reader that goes away while a line is written breaks the pipe: the line is reported as
// not printed and the program goes on (the broken pipe's signal would otherwise end it).
TEST_F(DeviceQueueTest, APrinterThatGoesAwayFailsTheLineWithoutEndingTheProgram)
{
    DeviceQueue queue(recorded.Sink());
    // Far more than the pipe holds, so the writer is still at it when the reader leaves.
    Print(queue, QByteArray(1 << 20, 'x'), 0, settings, "A1");
    const int reader = ::open(printer.toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char chunk[4096];
    ASSERT_GT(::read(reader, chunk, sizeof chunk), 0);
    ::close(reader);
    ASSERT_TRUE(Wait::Until([&] { return !recorded.reports.isEmpty(); }, 5000));
    EXPECT_EQ(recorded.reports, QStringList({"failed A1: not printed"}));
    EXPECT_EQ(queue.Stop(1000), 0);
}

// The stop waits only its limit for a printer that takes nothing.
TEST_F(DeviceQueueTest, TheStopLeavesABlockedPrinterAfterItsLimit)
{
    DeviceQueue queue(recorded.Sink());
    for (int n = 0; n < 3; ++n)
        Print(queue, Line(n), 0, settings, QString::number(n));
    EXPECT_EQ(queue.Stop(200), 3);
    Print(queue, Line(3), 0, settings, "3");
    EXPECT_TRUE(recorded.reports.isEmpty()) << recorded.reports.join(" | ").toStdString();
}

// A device that cannot be opened fails each line, told by its tag, in order.
TEST_F(DeviceQueueTest, ADeviceThatCannotBeOpenedFailsEachLine)
{
    const QString missing = folder.Write("Missing.INI", "[LinePrinters]\r\nLPT2=" +
                                                            folder.File("no-such-folder/lp").toLocal8Bit() + "\r\n");
    DeviceQueue queue(recorded.Sink());
    Print(queue, "x", 1, missing, "A1");
    Print(queue, "y", 1, missing, "A2");
    ASSERT_TRUE(Wait::Until([&] { return recorded.reports.size() == 2; }, 5000));
    EXPECT_EQ(recorded.reports, QStringList({"failed A1: not printed", "failed A2: not printed"}));
}

// Failures are told each, and the first job done after them once, in the order of the jobs.
TEST_F(DeviceQueueTest, FailuresAreToldInOrderAndTheFirstJobDoneAfterThem)
{
    DeviceQueue queue(recorded.Sink());
    const auto job = [](const char* reason) { return [reason] { return reason ? QString(reason) : QString(); }; };
    queue.Submit(job(nullptr), "q", "1");
    queue.Submit(job("full disk"), "q", "2");
    queue.Submit(job("read-only"), "q", "3");
    queue.Submit(job(nullptr), "q", "4");
    queue.Submit(job(nullptr), "q", "5");
    queue.Submit(job("gone"), "q", "6");
    EXPECT_EQ(queue.Stop(5000), 0);
    EXPECT_EQ(recorded.reports,
              QStringList({"failed 2: full disk", "failed 3: read-only", "done again q", "failed 6: gone"}));
}

// The jobs of one batch job that wait in a row are done in one call, in order; another batch
// job's jobs, or a plain job, between them start another call. Failures are told by their tags.
TEST(DeviceQueueBatches, JobsOfOneBatchJobThatWaitInARowAreDoneInOneCall)
{
    Recorded recorded;
    DeviceQueue queue(recorded.Sink());
    std::mutex mutex;
    QStringList calls;
    const auto batchJob = [&](const QString& name) {
        return std::make_shared<const DeviceQueue::BatchJob>([&, name](const QList<QByteArray>& items) {
            QStringList reasons;
            for (const QByteArray& item : items)
                reasons << (item == "bad" ? QStringLiteral("refused") : QString());
            const std::lock_guard lock(mutex);
            calls << name + ": " + QString::fromLatin1(items.join(' '));
            return reasons;
        });
    };
    const auto a = batchJob("a");
    const auto b = batchJob("b");
    const HeldJob holder;
    queue.Submit(holder.Job(), "q", "0");
    for (const char* item : {"1", "2", "bad", "4"})
        queue.Submit(a, item, "q", item);
    queue.Submit(b, "5", "q", "5");
    queue.Submit(b, "6", "q", "6");
    queue.Submit(a, "7", "q", "7");
    queue.Submit([] { return QString(); }, "q", "8");
    queue.Submit(a, "9", "q", "9");
    holder.Release();
    EXPECT_EQ(queue.Stop(10000), 0);
    EXPECT_EQ(calls, QStringList({"a: 1 2 bad 4", "b: 5 6", "a: 7", "a: 9"}));
    EXPECT_EQ(recorded.reports, QStringList({"failed bad: refused", "done again q"}));
}

// However many wait, a device that takes jobs loses none; only one that is stuck drops.
TEST(DeviceQueueBatches, ADeviceThatTakesJobsDropsNoneHoweverManyWait)
{
    Recorded recorded;
    DeviceQueue queue(recorded.Sink());
    const auto count = std::make_shared<std::atomic<int>>(0);
    const auto counting = std::make_shared<const DeviceQueue::BatchJob>([count](const QList<QByteArray>& items) {
        *count += int(items.size());
        return QStringList(items.size());
    });
    const HeldJob holder;
    queue.Submit(holder.Job(), "q", "0");
    constexpr int Jobs = 3 * DeviceQueue::JobCap;
    for (int n = 1; n <= Jobs; ++n)
        queue.Submit(counting, QByteArray::number(n), "q", QString::number(n));
    holder.Release();
    ASSERT_TRUE(queue.WaitIdle(10000));
    EXPECT_EQ(*count, Jobs);
    EXPECT_EQ(queue.Stop(1000), 0);
    EXPECT_TRUE(recorded.reports.isEmpty()) << recorded.reports.join(" | ").toStdString();
}

// A wait gives up on a device that has done nothing within its limit, and on no other: once the
// device gets on again, a wait lasts, even with jobs still waiting. The jobs given up on are told
// once, with their count, when the worker has caught up with them.
TEST(DeviceQueueBatches, AWaitGivesUpOnlyWhileTheDeviceDoesNothing)
{
    Recorded recorded;
    DeviceQueue queue(recorded.Sink());
    const HeldJob stalled;
    queue.Submit(stalled.Job(), "q", "1");
    queue.Submit([] { return QString(); }, "q", "2");
    EXPECT_FALSE(queue.JobsSoFar()(50));
    const HeldJob behind;
    queue.Submit(behind.Job(), "q", "3");
    EXPECT_FALSE(queue.JobsSoFar()(50)) << "still stalled";

    stalled.Release();
    ASSERT_TRUE(Wait::Until([&] { return stalled.Done(); }, 10000));
    std::atomic<int> waited{-1};
    std::jthread waiter([&, wait = queue.JobsSoFar()] { waited = wait(60000) ? 1 : 0; });
    EXPECT_FALSE(Wait::Until([&] { return waited >= 0; }, 300)) << "gave up on a device that gets on";
    behind.Release();
    ASSERT_TRUE(Wait::Until([&] { return waited >= 0; }, 10000));
    EXPECT_EQ(waited, 1);

    ASSERT_TRUE(Wait::Until([&] { return !recorded.reports.isEmpty(); }, 10000));
    EXPECT_FALSE(Wait::Until([&] { return recorded.reports.size() > 1; }, 3 * DeviceQueue::ReportIntervalMs));
    EXPECT_EQ(recorded.reports, QStringList({"not waited for q, 3"}));
    EXPECT_EQ(queue.Stop(1000), 0);
}

}  // namespace
