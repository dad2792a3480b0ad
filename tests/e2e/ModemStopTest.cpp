// The real station stopped while its modem never answers: the waits of the modem dialogue
// must not keep the program from its end.
#include "StationFixture.h"

#include "ChannelStation.h"

#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

TEST(ModemStopTest, SilentModemDoesNotHoldTheStop)
{
    StationFixture station;
    ASSERT_TRUE(station.LoadTexts());
    // The far end of the modem's line only collects what the station sends.
    PtyLine modem;
    ASSERT_FALSE(modem.SlavePath().isEmpty());
    QByteArray sent;
    const auto received = [&] {
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(modem.Master(), buffer, sizeof buffer)) > 0)
            sent.append(buffer, qsizetype(n));
        return sent;
    };
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n"
                                          "[SerialDevices]\r\nCOM3=" + modem.SlavePath().toLocal8Bit() + "\r\n");
    // Named to come after the receiver port, which then listens before the modem's first wait.
    station.Write("Settings/PortXGsm.ini", "[General]\r\nPortType=RS232\r\nPortDescription=GSM modem\r\n"
                                          "PortNumber=3\r\nPortSetting=9600,n,8,1\r\nMessageFormat=3\r\n"
                                          "InitInterval=300\r\nCommandTimeout=3\r\nPollInterval=0\r\n");
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    // The first command of the dialogue is out: the station now waits for its answer.
    ASSERT_TRUE(Wait::Until([&] { return received().contains("AT+CMGF=1\r"); }, 20000)) << sent.toStdString();

    QElapsedTimer stopping;
    stopping.start();
    ASSERT_EQ(kill(pid_t(quelvar.process.processId()), SIGTERM), 0);
    // Generous for a loaded machine; the stop itself takes well under a second.
    EXPECT_EQ(quelvar.Finished(30000), 0) << quelvar.process.readAllStandardError().toStdString();
    RecordProperty("StopMs", int(stopping.elapsed()));
    const QStringList log = station.SysLogEntries();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"2;" + GetText(1019), "0;" + QString(60, u'-')}));
    ResetState();
}

}  // namespace
