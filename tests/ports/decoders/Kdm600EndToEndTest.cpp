// A KDM600 telegram from the wire to the store: a TCP server port of message format 0 with a
// translation, a caller on loopback, the answer on the socket and the event on disk.
#include "TcpServerPortTest.h"

#include "core/text/AnsiTextFile.h"
#include "core/log/DailyLogFiles.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "ports/PortTelegramDecoders.h"
#include "ports/port/PortTexts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
const QByteArray Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);
const QByteArray WrongCheck("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7E", 26);

class Kdm600EndToEnd : public TcpServerPortTest {
protected:
    void SetUp() override
    {
        TcpServerPortTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            Listen("PortKdm", "PortDescription=KDM receiver\r\nMessageFormat=0\r\n[Translate]\r\nRobofon=Kdm\r\n"));
    }
};

TEST_F(Kdm600EndToEnd, TelegramIsAcknowledgedStoredTranslatedAndLogged)
{
    // In two pieces, as a slow line delivers it.
    caller.write(Burglary.left(11));
    ASSERT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer == Burglary.left(11); }));
    caller.write(Burglary.mid(11));
    ASSERT_EQ(Answer(1), QByteArray("\x06"));

    const QString events = station.folder.File("Data/Events.DAT");
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(events).size() > 0; }));
    QFile file(events);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cAlarm stored;
    ASSERT_GT(stored.ReadFromDisk(file, 1), 0);
    EXPECT_EQ(stored.m_ProtocolType, GetText(2000));
    EXPECT_EQ(stored.m_AlarmCode, "10010312");
    EXPECT_EQ(stored.m_IdCode, "1001");
    EXPECT_EQ(stored.m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(stored.m_TranslatedTypeCode, "Burglary");
    EXPECT_EQ(stored.m_TranslatedPrio, "4");
    EXPECT_EQ(stored.m_TranslationFile, "Kdm");
    EXPECT_EQ(stored.m_LineCardNumber, "1:2");
    EXPECT_EQ(stored.m_PortDescription, "KDM receiver (1:2)");
    EXPECT_EQ(stored.m_TimeStamp, DateValue::FromDateTime(Now));

    QStringList lines;
    ASSERT_TRUE(AnsiTextFile::ReadLines(DailyLogFiles::AlarmFile(Clock::Now()), lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(";2024-03-05;12:00:00;" + GetText(2000) + ";4;Bank Main;Burglary;" +
                                       stored.m_AlarmCodeToStore + ";"))
        << lines.first().toStdString();
}

TEST_F(Kdm600EndToEnd, WrongCheckCharacterIsRefusedWithNakAndStoresNothing)
{
    caller.write(WrongCheck);
    ASSERT_EQ(Answer(1), QByteArray("\x15"));
    caller.write(Burglary);
    ASSERT_EQ(Answer(1), QByteArray("\x06"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(station.folder.File("Data/Events.DAT")).size() > 0; }));
    QStringList lines;
    AnsiTextFile::ReadLines(DailyLogFiles::AlarmFile(Clock::Now()), lines);
    EXPECT_EQ(lines.size(), 1);
}

// A caller that floods the port is replaced while the port still holds much of what it sent:
// that goes unanswered, and the new caller is answered for its own telegrams only.
TEST_F(Kdm600EndToEnd, NewCallerGetsTheAnswersOfItsOwnTelegramsOnly)
{
    // Telegrams without their ETX, each one a NAK for whoever is on the line.
    const QByteArray withoutEtx = '\x02' + QByteArray(25, 'g');
    QByteArray flood;
    while (flood.size() < 8 * 1024 * 1024)
        flood += withoutEtx;
    caller.write(flood);
    ASSERT_TRUE(WaitFor([] { return !SysLogEntries().filter(GetText(PortTexts::InputDropped)).isEmpty(); }))
        << "the port never had more waiting than it decodes";

    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, quint16(port->Settings().Channel.m_PortNumber));
    ASSERT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_TRUE(next.waitForConnected(ChannelWaitMs));
    next.write(Burglary + '\x07');
    EXPECT_EQ(ReceiveAtLeast(next, 2, ChannelWaitMs), QByteArray("\x06\x06"));
}

}  // namespace
