// The real program holding back a reset event whose alarm is not known yet: the receiver has
// its ACK and drops the telegram, so the held event survives a kill at any moment and is
// stored exactly once, after its alarm or at its time-out, in both forms of the store.
#include "StationFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// Alarms of 1001 are ended by events of 2002 (1001's reset ID code).
const QByteArray ResetIdCodes = "FORMAT=1,4,5,2,7,2\r\n1001;Bank Main;0;;;;Cust A;;;2002\r\n"
                                "2002;Bank Door;0;;;;Cust A;;;\r\n";
const QByteArray Alarm = "10010312";
const QByteArray Reset = "20020313";

class HeldResetProcess : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        station.Write("Settings/Kdm.IDCode", ResetIdCodes);
        Settings(60);
    }
    bool SingleFiles() const { return GetParam(); }
    void Settings(int timeout)
    {
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nAutoAckResetEvents=2\r\n"
                                              "UnAssociatedResetEventsTimeout=" +
                                                  QByteArray::number(timeout) + "\r\nStoreEventsAsSingleFiles=" +
                                                  (SingleFiles() ? "1" : "0") + "\r\n[Corvane]\r\nPort=-1\r\n");
    }

    // Starts the program and connects to its receiver port.
    void Start(StationProcess& quelvar, QTcpSocket& caller)
    {
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    }
    static void Send(QTcpSocket& caller, const QByteArray& alarmCode)
    {
        caller.write(Kdm600Telegram(alarmCode));
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << alarmCode.constData();
    }
    // SIGKILL at once after the ACK; how long after is recorded (a loaded machine may stall
    // this process, so it is not a condition of the test).
    static void Kill(StationProcess& quelvar, const QElapsedTimer& sinceAnswer)
    {
        ASSERT_EQ(::kill(pid_t(quelvar.process.processId()), SIGKILL), 0);
        RecordProperty("KillAfterAnswerUs", std::to_string(sinceAnswer.nsecsElapsed() / 1000));
        ASSERT_TRUE(quelvar.process.waitForFinished(10000));
    }
    static void SendAndKill(StationProcess& quelvar, QTcpSocket& caller, const QByteArray& alarmCode)
    {
        caller.write(Kdm600Telegram(alarmCode));
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << alarmCode.constData();
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        ASSERT_NO_FATAL_FAILURE(Kill(quelvar, sinceAnswer));
    }

    QStringList HeldFiles() const
    {
        return QDir(station.Path() + "Data/HeldResetEvents").entryList(QDir::Files);
    }
    // Every stored record, in either form of the store.
    QList<cAlarm> Stored() const
    {
        if (!SingleFiles())
            return station.StoredEvents();
        QList<cAlarm> events;
        const QDir folder(station.Path() + "Data/Events");
        for (const QString& name : folder.entryList({"A???????.eve"}, QDir::Files, QDir::Name))
            events += StoredEvents(folder.filePath(name));
        return events;
    }
    QList<cAlarm> StoredOf(const QByteArray& alarmCode) const
    {
        QList<cAlarm> found;
        for (const cAlarm& event : Stored()) {
            if (event.m_AlarmCode == QString::fromLatin1(alarmCode))
                found.append(event);
        }
        return found;
    }
    // The reset, stored once, ended the alarm and shows as the alarm's object; their numbers
    // differ.
    void ExpectResetEndedTheAlarmOnce() const
    {
        const QList<cAlarm> alarms = StoredOf(Alarm);
        const QList<cAlarm> resets = StoredOf(Reset);
        ASSERT_EQ(alarms.size(), 1);
        ASSERT_EQ(resets.size(), 1);
        EXPECT_EQ(alarms[0].m_Status, 4);
        EXPECT_EQ(resets[0].m_Status, 4);
        EXPECT_EQ(resets[0].m_TranslatedIDCode, "Bank Main");
        EXPECT_NE(resets[0].m_AlarmId, alarms[0].m_AlarmId);
        // Held with the arrival time it had before the kill.
        EXPECT_LE(resets[0].m_ArrivedTime, alarms[0].m_ArrivedTime);
    }

    StationFixture station;
};

TEST_P(HeldResetProcess, KilledRightAfterTheResetsAnswerStoresItOnceWhenItsAlarmComes)
{
    {
        StationProcess quelvar;
        QTcpSocket caller;
        ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
        caller.write(Kdm600Telegram(Reset));
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        // On the disk when answered, and not stored: held.
        EXPECT_EQ(HeldFiles().size(), 1);
        ASSERT_NO_FATAL_FAILURE(Kill(quelvar, sinceAnswer));
        EXPECT_TRUE(StoredOf(Reset).isEmpty());
    }
    StationProcess quelvar;
    QTcpSocket caller;
    ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
    ASSERT_NO_FATAL_FAILURE(Send(caller, Alarm));
    ASSERT_NO_FATAL_FAILURE(ExpectResetEndedTheAlarmOnce());
    // The file goes once the stored record is synced.
    EXPECT_TRUE(Wait::Until([&] { return HeldFiles().isEmpty(); }, 10000)) << HeldFiles().join(' ').toStdString();
}

// The kill comes as the alarm releases the reset, before or after the held file goes: the
// next start holds it again only when the store does not have it.
TEST_P(HeldResetProcess, KilledAsTheAlarmReleasesTheResetStoresItOnce)
{
    {
        StationProcess quelvar;
        QTcpSocket caller;
        ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
        ASSERT_NO_FATAL_FAILURE(SendAndKill(quelvar, caller, Reset));
    }
    {
        StationProcess quelvar;
        QTcpSocket caller;
        ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
        ASSERT_NO_FATAL_FAILURE(SendAndKill(quelvar, caller, Alarm));
    }
    StationProcess quelvar;
    QTcpSocket caller;
    // Listening means the store and the held events have loaded.
    ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
    ASSERT_NO_FATAL_FAILURE(ExpectResetEndedTheAlarmOnce());
    EXPECT_TRUE(HeldFiles().isEmpty()) << HeldFiles().join(' ').toStdString();
}

TEST_P(HeldResetProcess, WithoutItsAlarmTheResetIsStoredAtItsTimeout)
{
    constexpr int TimeoutSeconds = 2;
    Settings(TimeoutSeconds);
    StationProcess quelvar;
    QTcpSocket caller;
    ASSERT_NO_FATAL_FAILURE(Start(quelvar, caller));
    ASSERT_NO_FATAL_FAILURE(Send(caller, Reset));
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    EXPECT_TRUE(StoredOf(Reset).isEmpty());

    ASSERT_TRUE(Wait::Until([&] { return !StoredOf(Reset).isEmpty(); }, 20000));
    // Arrival and now are whole seconds, and the hold ends once the time-out lies before now.
    EXPECT_GE(sinceAnswer.elapsed(), TimeoutSeconds * 1000 - 100);
    const QList<cAlarm> resets = StoredOf(Reset);
    ASSERT_EQ(resets.size(), 1);
    EXPECT_EQ(resets[0].m_Status, 0);
    EXPECT_EQ(resets[0].m_TranslatedIDCode, "Bank Door");
    EXPECT_TRUE(Wait::Until([&] { return HeldFiles().isEmpty(); }, 10000)) << HeldFiles().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(StoreForms, HeldResetProcess, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OneFilePerEvent" : "EventsDat";
                         });

}  // namespace
