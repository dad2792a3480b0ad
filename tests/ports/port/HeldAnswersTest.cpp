// A receiver port's answers wait for the disk: real ports (TCP on loopback, a serial line on a
// pseudo-terminal) with the real event store, whose sync thread the tests hold. A byte the
// port sends by itself marks what has left before it: an answer held back is not in front.
#include "TcpServerPortTest.h"

#include "SysLogLines.h"
#include "core/events/EventStoreSync.h"
#include "core/settings/StationState.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/PortSupervision.h"
#include "core/log/EventStoreLog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
const QByteArray Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);
const QByteArray WrongCheck("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7E", 26);
const QByteArray Ack("\x06");
const QByteArray Nak("\x15");
const QByteArray Bel("\x07");
const QByteArray Marker("#");
const QByteArray KdmSettings("PortDescription=KDM receiver\r\nMessageFormat=0\r\n[Translate]\r\nRobofon=Kdm\r\n");

class DurableAnswers : public TcpServerPortTest {
protected:
    void TearDown() override
    {
        HoldEventStoreSyncForTests(false);
        TcpServerPortTest::TearDown();
    }

    // What the caller has got, up to the marker the port sends now.
    QByteArray UpToMarker()
    {
        port->SendBytes(Marker);
        QByteArray received;
        WaitFor([&] {
            received += caller.readAll();
            return received.endsWith(Marker);
        });
        return received;
    }

    // The port has taken a telegram in two pieces: the first waits in its buffer, the second
    // ends it.
    void SendInTwoPieces(const QByteArray& telegram, const std::function<void(const QByteArray&)>& write)
    {
        write(telegram.left(11));
        ASSERT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer == telegram.left(11); }));
        write(telegram.mid(11));
        ASSERT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer.isEmpty(); }));
    }
    void SendInTwoPieces(const QByteArray& telegram)
    {
        SendInTwoPieces(telegram, [&](const QByteArray& piece) {
            caller.write(piece);
            caller.flush();
        });
    }

    static bool Written(quint64 records)
    {
        return WaitFor([&] { return EventStoreTicket() >= records; });
    }

    QString EventsDat() const { return station.folder.File("Data/Events.DAT"); }

    static QStringList NotSyncedLines()
    {
        return SysLogEntries().filter(GetText(EventStoreLog::NotSynced));
    }
};

// The ACK of a stored telegram waits for its sync; the NAK of a later telegram, which stored
// nothing, waits behind it.
TEST_F(DurableAnswers, AnswersLeaveInOrderOnceTheRecordsBeforeThemAreOnTheDisk)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary);
    ASSERT_TRUE(Written(1));
    ASSERT_NO_FATAL_FAILURE(SendInTwoPieces(WrongCheck));
    EXPECT_EQ(UpToMarker(), Marker);

    HoldEventStoreSyncForTests(false);
    EXPECT_EQ(Answer(2), Ack + Nak);
    EXPECT_EQ(EventStoreSyncedTicket(), 1u);

    // Nothing waits any more: a test byte is answered at once.
    caller.write(Bel);
    EXPECT_EQ(Answer(1), Ack);
}

// The answers of one piece wait together for one sync and keep the order of their telegrams.
TEST_F(DurableAnswers, SeveralTelegramsInOnePieceAreAnsweredTogetherInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary + Bel + Burglary + WrongCheck);
    ASSERT_TRUE(Written(2));
    EXPECT_EQ(UpToMarker(), Marker);

    HoldEventStoreSyncForTests(false);
    EXPECT_EQ(Answer(4), Ack + Ack + Ack + Nak);
}

// At an orderly stop the answers still waiting for the disk leave before the port closes, so
// the receiver does not send again what the station has stored.
TEST_F(DurableAnswers, HeldAnswersLeaveBeforeThePortsCloseAtTheStop)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    PortData().Ports.append(port);
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary);
    ASSERT_TRUE(Written(1));
    EXPECT_EQ(UpToMarker(), Marker);

    // The sync ends, and the stop comes before the loop has heard of it.
    HoldEventStoreSyncForTests(false);
    State().ShuttingDown = true;
    ClosePorts();
    EXPECT_EQ(Answer(1), Ack);
}

// A sync that fails acknowledges nothing it held: the receiver gets a NAK and sends again. One
// line tells of it; the next telegram, stored well, has its ACK.
TEST_F(DurableAnswers, FailedSyncIsAnsweredWithNakAndLoggedOnce)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary);
    ASSERT_TRUE(Written(1));
    // Its file gone, the held group cannot be synced.
    ASSERT_TRUE(QFile::remove(EventsDat()));
    HoldEventStoreSyncForTests(false);
    EXPECT_EQ(Answer(1), Nak);
    const QStringList lines = NotSyncedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("1;")) << lines.first().toStdString();

    caller.write(Burglary);
    EXPECT_EQ(Answer(1), Ack);
    EXPECT_EQ(NotSyncedLines().size(), 1);
}

// A port that hears late of a good group, after a later group has failed, still acknowledges
// what the good group held: only the telegram whose own group failed is refused. A full group
// syncs inside the write that fills it, and tells the port only from the loop, by which time
// the next group has ended too.
TEST_F(DurableAnswers, OnlyThePassWhoseOwnGroupFailedIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary);
    ASSERT_TRUE(Written(1));
    caller.write(Burglary);
    ASSERT_TRUE(Written(2));
    HoldEventStoreSyncForTests(false);

    // The second telegram's group: a record of it cannot be written, and the group fills.
    NoteEventWriteFailed();
    for (int record = 0; record < 256 && EventStoreSyncedTicket() < 2; ++record)
        NoteEventWritten(EventsDat(), false);
    ASSERT_GE(EventStoreSyncedTicket(), 2u);
    EXPECT_EQ(Answer(2), Ack + Nak);
}

// A record that could not be written is no more stored than one that was not synced.
TEST_F(DurableAnswers, TelegramWhoseRecordCannotBeWrittenIsAnsweredWithNak)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    ASSERT_TRUE(QDir().mkpath(EventsDat()));
    caller.write(Burglary);
    EXPECT_EQ(Answer(1), Nak);
}

// The XML formats have no refusal: a receipt whose telegram did not reach the disk is not sent.
TEST_F(DurableAnswers, XmlReceiptOfAFailedSyncIsNotSent)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortXml", "PortDescription=Receiver\r\nMessageFormat=6\r\n"
                                              "[Translate]\r\nSOSXMLMini=Kdm\r\n"));
    HoldEventStoreSyncForTests(true);
    caller.write("<LarmTelegram><LarmId>10010312</LarmId></LarmTelegram>");
    ASSERT_TRUE(Written(1));
    ASSERT_TRUE(QFile::remove(EventsDat()));
    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(WaitFor([] { return EventStoreSyncedTicket() == 1; }));
    EXPECT_EQ(UpToMarker(), Marker);
}

// A caller replaced while its ACK waits for the disk never gets it, nor does the new caller:
// the new caller's first answer is its own.
TEST_F(DurableAnswers, AnswersHeldForAReplacedCallerAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(Listen("PortKdm", KdmSettings));
    HoldEventStoreSyncForTests(true);
    caller.write(Burglary);
    ASSERT_TRUE(Written(1));

    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, quint16(port->Settings().Channel.m_PortNumber));
    ASSERT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_TRUE(next.waitForConnected(ChannelWaitMs));
    next.write(Bel);
    EXPECT_EQ(ReceiveAtLeast(next, 1, ChannelWaitMs), Ack);

    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(WaitFor([] { return EventStoreSyncedTicket() == 1; }));
    port->SendBytes(Marker);
    EXPECT_EQ(ReceiveAtLeast(next, 1, ChannelWaitMs), Marker);
}

// The same on a serial line: nothing leaves while the sync is held, then the answers in order.
TEST_F(DurableAnswers, SerialLineAnswersWaitForTheDiskInOrder)
{
    PtyLine line;
    station.WriteMainSettings("[SerialDevices]\r\nCOM3=" + line.SlavePath().toLocal8Bit() + "\r\n");
    port = station.AddPort("PortSerial", "PortType=RS232\r\nPortNumber=3\r\nPortSetting=9600,n,8,1\r\n" + KdmSettings);
    ASSERT_TRUE(port);
    port->ReLoadPortTranslations(true);
    ASSERT_TRUE(port->OpenPort(1000));

    HoldEventStoreSyncForTests(true);
    ASSERT_TRUE(line.Write(Burglary + Burglary));
    ASSERT_TRUE(Written(2));
    ASSERT_NO_FATAL_FAILURE(SendInTwoPieces(WrongCheck, [&](const QByteArray& piece) { line.Write(piece); }));
    port->SendBytes(Marker);
    EXPECT_EQ(line.Read(1), Marker);

    HoldEventStoreSyncForTests(false);
    EXPECT_EQ(line.Read(3), Ack + Ack + Nak);
}

}  // namespace
