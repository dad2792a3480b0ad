// The real station stopped by signals, as a service and at a person's desk: its exit status
// and what it leaves on disk.
#include "StationFixture.h"

#include "app/StartUp.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/Wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Separator(60, u'-');

class ServiceStopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(station.LoadTexts()); }
    void TearDown() override { ResetState(); }

    void Start(bool service)
    {
        quelvar.Start(StationFixture::Program(), {station.PathArgument()}, service);
        ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    }
    void Send(const QByteArray& alarmCode)
    {
        caller.write(Kdm600Telegram(alarmCode));
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << alarmCode.constData();
    }
    void Signal(int signal) { ASSERT_EQ(kill(pid_t(quelvar.process.processId()), signal), 0); }
    QStringList LastTwoLogEntries() const
    {
        const QStringList log = station.SysLogEntries();
        return log.mid(log.size() - 2);
    }
    QStringList StoredCodes() const
    {
        QStringList codes;
        for (const auto& event : station.StoredEvents())
            codes << event.m_AlarmCode;
        return codes;
    }

    StationFixture station;
    StationProcess quelvar;
    QTcpSocket caller;
};

TEST_F(ServiceStopTest, SigtermEndsTheServiceInOrderWithEveryAcknowledgedEventStored)
{
    // An alive test on 1001, so that its last event has a line in ".LastEvents".
    station.Write("Settings/Kdm.IDCode", "FORMAT=1,4,5,2,7,2\r\n1001;Bank Main;60;;;;Cust A;;;\r\n"
                                         "1002;Bank Door;0;;;;Cust A;;;\r\n");
    Start(true);
    const QStringList codes{"10010312", "10020312", "10010313", "10020313", "10010312"};
    for (const QString& code : codes)
        Send(code.toLatin1());

    Signal(SIGTERM);
    EXPECT_EQ(quelvar.Finished(), 0) << quelvar.process.readAllStandardError().toStdString();
    EXPECT_EQ(StoredCodes(), codes);
    EXPECT_EQ(LastTwoLogEntries(), (QStringList{"2;" + GetText(1019), "0;" + Separator}));
    EXPECT_TRUE(station.Read("Data/Kdm.LastEvents").startsWith("1001;"));
}

TEST_F(ServiceStopTest, HeldResetEventIsStoredAtTheOrderlyEnd)
{
    // Alarms of 1001 are ended by events of 1002: one of those before any alarm of 1001 is held.
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nUnAssociatedResetEventsTimeout=3600\r\n"
                                          "[Corvane]\r\nPort=-1\r\n");
    station.Write("Settings/Kdm.IDCode", "FORMAT=1,4,5,2,7,2\r\n1001;Bank Main;0;;;;Cust A;;;1002\r\n"
                                         "1002;Bank Door;0;;;;Cust A;;;\r\n1003;Branch;0;;;;Cust B;;;\r\n");
    Start(true);
    Send("10020313");
    // Events are handled in their order: once 1003's is stored, 1002's was held, not stored.
    Send("10030312");
    ASSERT_TRUE(Wait::Until([&] { return !StoredCodes().isEmpty(); }, 10000));
    ASSERT_EQ(StoredCodes(), QStringList{"10030312"});

    Signal(SIGTERM);
    EXPECT_EQ(quelvar.Finished(), 0);
    EXPECT_EQ(StoredCodes(), (QStringList{"10030312", "10020313"}));
    // Its file, which kept it while held, went with the last sync.
    EXPECT_TRUE(QDir(station.Path() + "Data/HeldResetEvents").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(LastTwoLogEntries(), (QStringList{"2;" + GetText(1019), "0;" + Separator}));
}

// A line printer that never takes a line (a FIFO nobody reads) holds neither reception nor the
// stop: each telegram is acknowledged and stored, the printer is logged once as blocked, and
// the stop ends in order within its limit, logging the lines it could not print.
TEST_F(ServiceStopTest, BlockedLinePrinterHoldsNeitherReceptionNorTheStop)
{
    const QString printer = station.Path() + "printer.fifo";
    ASSERT_EQ(mkfifo(printer.toLocal8Bit().constData(), 0600), 0);
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nPrinterPort=1\r\n[Corvane]\r\nPort=-1\r\n"
                                          "[LinePrinters]\r\nLPT1=" + printer.toLocal8Bit() + "\r\n");
    Start(true);
    const QStringList codes = {"10010312", "10020312", "10030312"};
    for (const QString& code : codes)
        Send(code.toLatin1());
    const QString blocked = "3;" + GetText(5760) + " LPT1";
    ASSERT_TRUE(Wait::Until([&] { return station.SysLogEntries().contains(blocked); }, 10000));

    QElapsedTimer stopping;
    stopping.start();
    Signal(SIGTERM);
    EXPECT_EQ(quelvar.Finished(30000), 0);
    RecordProperty("StopMs", int(stopping.elapsed()));
    EXPECT_LT(stopping.elapsed(), StopLimitMs);
    EXPECT_EQ(StoredCodes(), codes);
    const QStringList log = station.SysLogEntries();
    EXPECT_EQ(log.count(blocked), 1);
    EXPECT_TRUE(log.contains("3;" + GetText(5763) + " 3")) << log.join("\n").toStdString();
}

TEST_F(ServiceStopTest, InteractiveStationClosesOnEachSignalAsAtASystemShutdown)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        StationFixture desk;
        StationProcess program;
        program.Start(StationFixture::Program(), {desk.PathArgument()}, false);
        QTcpSocket deskCaller;
        ASSERT_TRUE(desk.Connect(deskCaller)) << signal;
        ASSERT_EQ(kill(pid_t(program.process.processId()), signal), 0);
        EXPECT_EQ(program.Finished(), 0) << signal;
        const QStringList log = desk.SysLogEntries();
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"2;" + GetText(1018), "0;" + Separator})) << signal;
    }
}

}  // namespace
