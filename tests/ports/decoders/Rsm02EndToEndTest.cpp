// RSM-02 telegrams from the wire to the store: a TCP server port of message format 4 with a
// SIA translation, a caller on loopback, the answers on the socket and the events on disk.
#include "ChannelStation.h"
#include "EntryStation.h"
#include "FakeMainWindow.h"
#include "LoopbackCaller.h"
#include "SiaFixtures.h"

#include "core/events/EventStore.h"
#include "core/settings/ConfigValues.h"
#include "platform/Clock.h"
#include "ports/PortTelegramDecoders.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));
// "#1234/Nri01BA01/AFront/NBA03", line card "2", type letter "C" (SIA); checksum from python3.
const QByteArray SiaTelegram = QByteArray::fromHex("02 20 20 2b 50 18 03 05 0b 3b 32 43 00 00 23 31 32 33 34 2f 4e 72 "
                                                   "69 30 31 42 41 30 31 2f 41 46 72 6f 6e 74 2f 4e 42 41 30 33 08 fc 03");
// The station's clock at Now.
const QByteArray TimeTelegram = QByteArray::fromHex("02 00 00 0c 49 18 03 05 0c 00 00 00 81 03");

class Rsm02EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::SetSource([] { return Now; });
        SiaFixtures::LoadLanguage();
        for (const char* name : {"SiaObjects.TypeCode", "SiaObjects.DataCode"})
            SiaFixtures::Install(station.folder, name, QStringLiteral("Settings/") + name);
        // The receiver gives the account with six digits.
        station.folder.Write("Settings/SiaObjects.IDCode", "FORMAT=1,6,0,0,0,0\r\n001234;Bank North;0;;;;;;;\r\n");
        SiaFixtures::InstallZones(station.folder, "001234");
        Config().AlarmPopup = false;
        Config().AlarmFileFormat =
            "[ProtocolType]|[IdCode]|[TrIDCode]|[TrTypeCode]|[SIAAddress]|[SIAModifier]|[ExtraText]|[AlarmCodeToStore]";
        PortTelegramDecoders::Register();
        port = caller.OpenServerPort(station, "PortRsm",
                                     "PortDescription=RSM receiver\r\nMessageFormat=4\r\n"
                                     "[Translate]\r\nQuelvar=SiaObjects\r\nSIA=SiaObjects\r\n");
        ASSERT_TRUE(port);
    }
    void TearDown() override { Clock::SetSource({}); }

    ChannelStation station;
    FakeMainWindow window;
    std::shared_ptr<cPort> port;
    LoopbackCaller caller;
};

TEST_F(Rsm02EndToEnd, SiaTelegramBecomesOneStoredEventPerBlock)
{
    Config().SIAAsciiBlockAsSeparateEvent = 0;
    // In two pieces, as a slow line delivers it.
    caller.socket.write(SiaTelegram.left(20));
    caller.socket.flush();
    caller.socket.write(SiaTelegram.mid(20));
    ASSERT_EQ(caller.Answer(1), QByteArray("\x06"));

    ASSERT_TRUE(WaitFor([] { return EventStore().Alarms.size() >= 2; }));
    const QString sia = GetText(2211);
    // The entry stores the extra text of a SIA event behind its block letter.
    EXPECT_EQ(EntryStation::AlarmLines(), QStringList({sia + "|001234|Bank North|Burglary|Front door|Area01|Front|#001234/NFrontBA01",
                                         sia + "|001234|Bank North|Burglary|Strong room|||#001234/NBA03"}));
    const cAlarm& first = *EventStore().Alarms.at(0);
    EXPECT_EQ(first.m_LineCardNumber, "2");
    EXPECT_EQ(first.m_PortDescription, "RSM receiver (2)");
    EXPECT_EQ(first.m_TimeStamp, DateValue::FromDateTime(Now));
}

TEST_F(Rsm02EndToEnd, ClockRequestAndRefusedTelegramAreAnswered)
{
    caller.socket.write("\x05");
    ASSERT_EQ(caller.Answer(TimeTelegram.size()), TimeTelegram);

    QByteArray wrongCheck = SiaTelegram;
    wrongCheck[wrongCheck.size() - 2] = char(wrongCheck.at(wrongCheck.size() - 2) ^ 1);
    caller.socket.write(wrongCheck + SiaTelegram);
    ASSERT_EQ(caller.Answer(2), QByteArray("\x15\x06"));
    ASSERT_TRUE(WaitFor([] { return EventStore().Alarms.size() >= 3; }));
    EXPECT_EQ(EntryStation::AlarmLines().size(), 3);
}

}  // namespace
