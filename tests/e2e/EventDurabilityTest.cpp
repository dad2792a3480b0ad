// The real program fed one telegram at a time, then killed or stopped: what it acknowledged is
// in the store, the store loads again, and no alarm number is handed out twice.
#include "StationFixture.h"
#include "StoredEvents.h"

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
    QList<cAlarm> Stored() const { return StoredEvents(station.Path() + "Data/Events.DAT"); }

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

TEST_F(EventDurability, KilledMidStreamLosesAtMostTheTelegramInHandAndNumbersGoOn)
{
    int acknowledged = 0;
    {
        StationProcess quelvar;
        ASSERT_NO_FATAL_FAILURE(Start(quelvar));
        QTcpSocket caller;
        ASSERT_TRUE(station.Connect(caller));
        OneAtATime stream(caller);
        ASSERT_TRUE(stream.Send(60));
        stream.SendAndLeave();
        ::kill(pid_t(quelvar.process.processId()), SIGKILL);
        ASSERT_TRUE(quelvar.process.waitForFinished(10000));
        stream.CountLateAnswers();
        acknowledged = stream.acknowledged;
    }
    const qsizetype storedBefore = Stored().size();
    EXPECT_GE(storedBefore, acknowledged - 1);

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
    StationProcess quelvar;
    ASSERT_NO_FATAL_FAILURE(Start(quelvar));
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller));
    OneAtATime stream(caller);
    ASSERT_TRUE(stream.Send(100));
    ::kill(pid_t(quelvar.process.processId()), SIGTERM);
    ASSERT_TRUE(quelvar.process.waitForFinished(30000));

    const QList<cAlarm> stored = Stored();
    EXPECT_EQ(stored.size(), stream.acknowledged);
    EXPECT_EQ(DuplicateNumbers(stored), QList<qint32>());
}

}  // namespace
