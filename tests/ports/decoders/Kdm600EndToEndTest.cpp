// A KDM600 telegram from the wire to the store: a TCP server port of message format 0 with a
// translation, a caller on loopback, the answer on the socket and the event on disk.
#include "ChannelStation.h"
#include "FakeMainWindow.h"

#include "core/text/AnsiTextFile.h"
#include "core/log/DailyLogFiles.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "ports/PortTelegramDecoders.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));
// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
const QByteArray Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);
const QByteArray WrongCheck("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7E", 26);

class Kdm600EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::SetSource([] { return Now; });
        PortTelegramDecoders::Register();
        for (const char* name : {"Kdm.IDCode", "Kdm.TypeCode"})
            QFile::copy(Fixture(QStringLiteral("kdm600/") + name), station.folder.File(QStringLiteral("Settings/") + name));
        const quint16 number = FreeTcpPort();
        port = station.AddPort("PortKdm", "PortType=TCPS\r\nPortDescription=KDM receiver\r\nMessageFormat=0\r\n"
                                          "PortNumber=" + QByteArray::number(number) +
                                              "\r\n[Translate]\r\nRobofon=Kdm\r\n");
        ASSERT_TRUE(port);
        port->ReLoadPortTranslations(true);
        port->OpenPort(1000);
        caller.connectToHost(QHostAddress::LocalHost, number);
        ASSERT_TRUE(WaitFor([] {
            const Winsock* connection = Channels().Winsock_Server.Existing(0);
            return connection && connection->State() == Winsock::sckConnected;
        }));
    }
    void TearDown() override { Clock::SetSource({}); }

    QByteArray Answer(int count)
    {
        QByteArray answer;
        WaitFor([&] {
            answer += caller.readAll();
            return answer.size() >= count;
        });
        return answer;
    }

    ChannelStation station;
    FakeMainWindow window;
    std::shared_ptr<cPort> port;
    QTcpSocket caller;
};

TEST_F(Kdm600EndToEnd, TelegramIsAcknowledgedStoredTranslatedAndLogged)
{
    // In two pieces, as a slow line delivers it.
    caller.write(Burglary.left(11));
    ASSERT_TRUE(WaitFor([&] { return port->m_AlarmBuffer == Burglary.left(11); }));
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

}  // namespace
