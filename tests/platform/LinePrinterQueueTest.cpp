#include "platform/LinePrinterQueue.h"

#include "TestSupport.h"
#include "platform/Wait.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the queue reported, in order.
struct Recorded {
    QStringList reports;

    LinePrinterQueue::Reports Sink()
    {
        LinePrinterQueue::Reports sink;
        sink.notPrinted = [this](const QString& tag) { reports << "not printed " + tag; };
        sink.blocked = [this](qint16 printer) { reports << QStringLiteral("blocked %1").arg(printer); };
        sink.full = [this](qint16 printer) { reports << QStringLiteral("full %1").arg(printer); };
        sink.takesLinesAgain = [this](qint16 printer, qint64 dropped) {
            reports << QStringLiteral("takes lines again %1, dropped %2").arg(printer).arg(dropped);
        };
        return sink;
    }
};

class LinePrinterQueueTest : public ::testing::Test {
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

    TempDataFolder folder;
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
TEST_F(LinePrinterQueueTest, ABlockedPrinterHoldsOnlyTheWorkerAndGetsTheWaitingLinesInOrder)
{
    LinePrinterQueue queue(recorded.Sink());
    queue.Submit(Line(0), 0, settings, "0");
    // Line 0 holds the worker in its open; the cap counts the lines behind it.
    ASSERT_TRUE(Wait::Until([&] { return !recorded.reports.isEmpty(); }, 10000));
    const int extra = 5;
    for (int n = 1; n < LinePrinterQueue::LineCap + 1 + extra; ++n)
        queue.Submit(Line(n), 0, settings, QString::number(n));
    EXPECT_EQ(recorded.reports, QStringList({"blocked 0", "full 0"}));
    // Once an episode, however many reports go by while it lasts.
    EXPECT_FALSE(Wait::Until([&] { return recorded.reports.size() > 2; }, 5 * LinePrinterQueue::ReportIntervalMs));

    const int reader = ::open(printer.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(reader, 0);
    const QByteArray last = Line(LinePrinterQueue::LineCap) + "\r\n";
    const QByteArray printed = ReadUntil(reader, last);
    QByteArray expected;
    for (int n = 0; n <= LinePrinterQueue::LineCap; ++n)
        expected += Line(n) + "\r\n";
    EXPECT_EQ(printed, expected);

    ASSERT_TRUE(Wait::Until([&] { return recorded.reports.size() == 3; }, 10000));
    EXPECT_EQ(recorded.reports.last(), QStringLiteral("takes lines again 0, dropped %1").arg(extra));
    ::close(reader);
    EXPECT_EQ(queue.Stop(1000), 0) << "the dropped lines were told";
}

// A reader that goes away while a line is written breaks the pipe: the line is reported as
// not printed and the program goes on (the broken pipe's signal would otherwise end it).
TEST_F(LinePrinterQueueTest, APrinterThatGoesAwayFailsTheLineWithoutEndingTheProgram)
{
    LinePrinterQueue queue(recorded.Sink());
    // Far more than the pipe holds, so the writer is still at it when the reader leaves.
    queue.Submit(QByteArray(1 << 20, 'x'), 0, settings, "A1");
    const int reader = ::open(printer.toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char chunk[4096];
    ASSERT_GT(::read(reader, chunk, sizeof chunk), 0);
    ::close(reader);
    ASSERT_TRUE(Wait::Until([&] { return !recorded.reports.isEmpty(); }, 5000));
    EXPECT_EQ(recorded.reports, QStringList({"not printed A1"}));
    EXPECT_EQ(queue.Stop(1000), 0);
}

// The stop waits only its limit for a printer that takes nothing.
TEST_F(LinePrinterQueueTest, TheStopLeavesABlockedPrinterAfterItsLimit)
{
    LinePrinterQueue queue(recorded.Sink());
    for (int n = 0; n < 3; ++n)
        queue.Submit(Line(n), 0, settings, QString::number(n));
    EXPECT_EQ(queue.Stop(200), 3);
    queue.Submit(Line(3), 0, settings, "3");
    EXPECT_TRUE(recorded.reports.isEmpty()) << recorded.reports.join(" | ").toStdString();
}

// A device that cannot be opened fails each line, told by its tag, in order.
TEST_F(LinePrinterQueueTest, ADeviceThatCannotBeOpenedFailsEachLine)
{
    const QString missing = folder.Write("Missing.INI", "[LinePrinters]\r\nLPT2=" +
                                                            folder.File("no-such-folder/lp").toLocal8Bit() + "\r\n");
    LinePrinterQueue queue(recorded.Sink());
    queue.Submit("x", 1, missing, "A1");
    queue.Submit("y", 1, missing, "A2");
    ASSERT_TRUE(Wait::Until([&] { return recorded.reports.size() == 2; }, 5000));
    EXPECT_EQ(recorded.reports, QStringList({"not printed A1", "not printed A2"}));
}

}  // namespace
