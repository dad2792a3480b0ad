// The real program fed one telegram at a time, then killed or stopped: what it acknowledged is
// in the store, the store loads again, and no alarm number is handed out twice.
#include "StationFixture.h"

#include "platform/Wait.h"

#include <QSet>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Acknowledged telegrams of one caller that sends the next only after the answer to the last.
class OneAtATime {
public:
    explicit OneAtATime(QTcpSocket& caller) : m_caller(caller) {}

    // False when an answer did not come in time or was not an ACK.
    bool Send(int count)
    {
        for (int sent = 0; sent < count; ++sent) {
            m_caller.write(Kdm600Burglary);
            QByteArray answer;
            if (!Wait::Until([&] {
                    answer += m_caller.read(1);
                    return !answer.isEmpty();
                }, 10000, 1) || answer != "\x06")
                return false;
            ++acknowledged;
        }
        return true;
    }
    // A telegram without waiting; its ACK, if one came before the end, is counted.
    void SendAndLeave() { m_caller.write(Kdm600Burglary); m_caller.flush(); }
    void CountLateAnswers() { acknowledged += int(m_caller.readAll().count('\x06')); }

    int acknowledged = 0;

private:
    QTcpSocket& m_caller;
};

class EventDurability : public ::testing::Test {
protected:
    void Start(StationProcess& quelvar)
    {
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        ASSERT_TRUE(quelvar.process.waitForStarted(10000));
    }
    QList<cAlarm> Stored() const { return station.StoredEvents(); }

    // Streams count telegrams one at a time, with inHand one more without waiting for its
    // answer, then ends the program with signal; the telegrams acknowledged, -1 on failure.
    int StreamAndEnd(int count, bool inHand, int signal)
    {
        StationProcess quelvar;
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        QTcpSocket caller;
        OneAtATime stream(caller);
        if (!quelvar.process.waitForStarted(10000) || !station.Connect(caller) || !stream.Send(count))
            return -1;
        if (inHand)
            stream.SendAndLeave();
        ::kill(pid_t(quelvar.process.processId()), signal);
        if (!quelvar.process.waitForFinished(30000))
            return -1;
        stream.CountLateAnswers();
        return stream.acknowledged;
    }

    StationFixture station;
};

QList<qint32> DuplicateNumbers(const QList<cAlarm>& events)
{
    QSet<qint32> seen;
    QList<qint32> twice;
    for (const cAlarm& event : events) {
        if (seen.contains(event.m_AlarmId))
            twice.append(event.m_AlarmId);
        seen.insert(event.m_AlarmId);
    }
    return twice;
}

// An ACK leaves only once its event is on the disk: the telegram in hand, if it was answered
// before the end, is stored too.
TEST_F(EventDurability, KilledMidStreamLosesNothingAcknowledgedAndNumbersGoOn)
{
    const int acknowledged = StreamAndEnd(60, true, SIGKILL);
    ASSERT_GE(acknowledged, 60);
    const qsizetype storedBefore = Stored().size();
    EXPECT_GE(storedBefore, acknowledged);

    // The next start checks and loads the store; the numbers go on after the stored ones.
    StationProcess quelvar;
    ASSERT_NO_FATAL_FAILURE(Start(quelvar));
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller)) << station.SysLog().toStdString();
    OneAtATime stream(caller);
    ASSERT_TRUE(stream.Send(10));
    ASSERT_TRUE(Wait::Until([&] { return Stored().size() == storedBefore + 10; }, 10000));
    EXPECT_EQ(quelvar.process.state(), QProcess::Running) << "the store did not load";
    EXPECT_FALSE(station.SysLog().contains("Event.DAT")) << station.SysLog().toStdString();
    EXPECT_EQ(DuplicateNumbers(Stored()), QList<qint32>());
}

TEST_F(EventDurability, OrderlyStopAfterAStreamKeepsEveryAcknowledgedEvent)
{
    const int acknowledged = StreamAndEnd(100, false, SIGTERM);
    ASSERT_EQ(acknowledged, 100);

    const QList<cAlarm> stored = Stored();
    EXPECT_EQ(stored.size(), acknowledged);
    EXPECT_EQ(DuplicateNumbers(stored), QList<qint32>());
}

}  // namespace
