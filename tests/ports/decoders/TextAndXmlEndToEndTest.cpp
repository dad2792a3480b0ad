// Text and XML telegrams from the wire to the store: TCP server ports of message formats 2
// and 9 with a translation, a caller on loopback, the reply on the socket and the event on
// disk, the XML event shaped by the port's field rules.
#include "StoredEvents.h"
#include "TcpServerPortTest.h"

#include "core/events/cAlarm.h"
#include "ports/port/PortTables.h"
#include "ports/port/PortTexts.h"
#include "ports/decoders/XmlReceipts.h"

namespace {

class TextAndXmlEndToEnd : public TcpServerPortTest {
protected:
    void Connect(const QByteArray& format, const QByteArray& settings)
    {
        // The settings are appended unchanged, so callers pass CRLF-separated keys and sections of
        // their own.
        Listen("PortRx", "PortDescription=Receiver\r\nMessageFormat=" + format + "\r\n" + settings);
    }

    // Every byte a piece of its own: the next leaves once the port holds the bytes before it,
    // which an unfinished telegram keeps whole. The last byte ends the telegram.
    void Drip(const QByteArray& telegram)
    {
        // LowDelay turns off Nagle's algorithm, so each one-byte write leaves at once instead of
        // being merged with the next.
        caller.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        for (qsizetype at = 0; at < telegram.size(); ++at) {
            caller.write(telegram.mid(at, 1));
            caller.flush();
            // The wait is skipped for the last byte, because that byte completes the telegram and
            // the port consumes the buffer. For a three-byte telegram, the loop waits for 1 held
            // byte, then for 2, then sends the third without waiting.
            if (at + 1 < telegram.size()) {
                ASSERT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer.size() == at + 1; })) << "byte " << at;
            }
        }
    }

    // The stored events, first first, once `count` are there.
    QList<cAlarm> Stored(int count)
    {
        QList<cAlarm> events;
        // The event file is re-read on every poll. If WaitFor times out, the last read is
        // returned, which is why callers assert the size themselves.
        WaitFor([&] {
            events = StoredEvents(station.folder.File("Data/Events.DAT"));
            return events.size() >= count;
        });
        return events;
    }

};

TEST_F(TextAndXmlEndToEnd, XmlAlarmRequestIsAnsweredStoredAndTheConnectionClosed)
{
    // The alarm code is TransmitterCode, then 03, then EventCode: 1001, 03 and 12 give "10010312".
    // ParseTimeStampFromXML takes the event time from TransmitterTime. ExtraText is built after
    // translation as "Fire ref 42".
    ASSERT_NO_FATAL_FAILURE(Connect("9", "[Translate]\r\nSOSXMLv4=Kdm\r\n"
                 "[SOSAccessV4_BeforeTranslation]\r\nParseTimeStampFromXML=1\r\nAlarmCode=[TransmitterCode]03[EventCode]\r\n"
                 "[SOSAccessV4_AfterTranslation]\r\nExtraText=[EventText] ref [Reference]\r\n"));
    const QByteArray request =
        "<?xml version=\"1.0\"?><AlarmRequest><Authentication>sos</Authentication><Reference>42</Reference>"
        "<TransmitterCode>1001</TransmitterCode><EventCode>12</EventCode><EventText>Fire</EventText>"
        "<TransmitterTime>2024-03-05 14:07:09</TransmitterTime></AlarmRequest>";
    // The split at byte 60 makes the request arrive in two reads.
    caller.write(request.left(60));
    caller.flush();
    caller.write(request.mid(60));

    QByteArray reply;
    // Reading continues until the port closes the connection. The final readAll picks up bytes
    // that came in together with the close.
    ASSERT_TRUE(WaitFor([&] {
        reply += caller.readAll();
        return caller.state() == QAbstractSocket::UnconnectedState;
    }));
    reply += caller.readAll();
    EXPECT_EQ(reply, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><alarmresponse><reference>42</reference>"
                     "<status>0</status><info>OK</info></alarmresponse>");

    const QList<cAlarm> events = Stored(1);
    ASSERT_EQ(events.size(), 1);
    const cAlarm& stored = events.first();
    EXPECT_EQ(stored.m_ProtocolType, GetText(2225));
    EXPECT_EQ(stored.m_AlarmCode, "10010312");
    EXPECT_EQ(stored.m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(stored.m_TranslatedTypeCode, "Burglary");
    EXPECT_EQ(stored.m_ExtraText, "Fire ref 42");
    EXPECT_EQ(stored.m_Originator, "sos");
    EXPECT_EQ(stored.m_TimeStamp, DateValue::FromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
}

TEST_F(TextAndXmlEndToEnd, TextTelegramsAreStoredUnanswered)
{
    // With WrapWithSTXETX=1, the "noise" before STX is discarded. The first telegram is split
    // across two writes in the middle of its text.
    ASSERT_NO_FATAL_FAILURE(Connect("2", "WrapWithSTXETX=1\r\n[Translate]\r\nText=Kdm\r\n"));
    caller.write("noise\x02" "10010312 Fire in");
    caller.flush();
    caller.write(" hall\x03\x02" "Door open\x03");

    const QList<cAlarm> events = Stored(2);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].m_ProtocolType, "Text");
    EXPECT_EQ(events[0].m_AlarmCode, "10010312");
    EXPECT_EQ(events[0].m_ExtraText, "Fire in hall");
    EXPECT_EQ(events[0].m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(events[0].m_TranslatedTypeCode, "Burglary");
    // "Door" is not numeric, so this telegram gets no alarm code and the whole text stays as extra
    // text.
    EXPECT_EQ(events[1].m_AlarmCode, "");
    EXPECT_EQ(events[1].m_ExtraText, "Door open");
    // Format 2 sends no reply and keeps the connection open, unlike format 9, which answers and
    // closes.
    EXPECT_EQ(caller.bytesAvailable(), 0);
    EXPECT_EQ(caller.state(), QAbstractSocket::ConnectedState);
}

// A telegram that arrives one byte at a time is decoded once, whole, whichever format.
TEST_F(TextAndXmlEndToEnd, TextTelegramDrippedByteByByteIsStoredOnce)
{
    ASSERT_NO_FATAL_FAILURE(Connect("2", "WrapWithSTXETX=1\r\n[Translate]\r\nText=Kdm\r\n"));
    // The 600 extra bytes make the drip long, and the port must hold every one of them as an
    // unfinished telegram before the closing ETX arrives.
    const QByteArray text = "10010312 Fire in hall " + QByteArray(600, 'x');
    ASSERT_NO_FATAL_FAILURE(Drip("noise\x02" + text + "\x03"));
    const QList<cAlarm> events = Stored(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].m_AlarmCode, "10010312");
    EXPECT_EQ(events[0].m_ExtraText, "Fire in hall " + QString(600, u'x'));
    // Once the telegram is decoded, nothing of it remains in the port's buffer.
    EXPECT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer.isEmpty(); }));
}

TEST_F(TextAndXmlEndToEnd, XmlAlarmTelegramDrippedByteByByteIsAnsweredAndStoredOnce)
{
    ASSERT_NO_FATAL_FAILURE(Connect("6", "[Translate]\r\nSOSXMLMini=Kdm\r\n"));
    const QByteArray telegram = "<?xml version=\"1.0\"?><LarmTelegram><Anvandare>sos</Anvandare><LarmTyp>12</LarmTyp>"
                                "<LarmId>10010312</LarmId><TillaggsInfo>" + QByteArray(600, 'i') +
                                "</TillaggsInfo></LarmTelegram>";
    ASSERT_NO_FATAL_FAILURE(Drip(telegram));
    // Answer reads exactly as many bytes as the receipt has, so any extra reply would stay unread
    // rather than fail this comparison.
    EXPECT_EQ(Answer(int(XmlReceipts::LarmTelegramReceipt("10010312").size())),
              XmlReceipts::LarmTelegramReceipt("10010312"));
    const QList<cAlarm> events = Stored(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].m_AlarmCode, "10010312");
    EXPECT_EQ(events[0].m_ExtraText, QString(600, u'i'));
    EXPECT_EQ(events[0].m_TranslatedIDCode, "Bank Main");
}

TEST_F(TextAndXmlEndToEnd, XmlAlarmRequestDrippedByteByByteIsAnsweredAndStoredOnce)
{
    ASSERT_NO_FATAL_FAILURE(Connect("9", "[Translate]\r\nSOSXMLv4=Kdm\r\n"
                 "[SOSAccessV4_BeforeTranslation]\r\nAlarmCode=[TransmitterCode]03[EventCode]\r\n"));
    const QByteArray request = "<?xml version=\"1.0\"?><AlarmRequest><Authentication>sos</Authentication>"
                               "<Reference>42</Reference><TransmitterCode>1001</TransmitterCode><EventCode>12"
                               "</EventCode><EventText>" + QByteArray(600, 'e') + "</EventText></AlarmRequest>";
    ASSERT_NO_FATAL_FAILURE(Drip(request));
    EXPECT_EQ(Answer(int(XmlReceipts::AlarmResponse("42").size())), XmlReceipts::AlarmResponse("42"));
    const QList<cAlarm> events = Stored(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].m_AlarmCode, "10010312");
    EXPECT_EQ(events[0].m_TranslatedIDCode, "Bank Main");
}

// A new caller replaces the first, and the text the first left unfinished goes with what the
// port had found out about it: the new caller's telegram is read from its own start.
TEST_F(TextAndXmlEndToEnd, NewCallerIsReadFromItsOwnStart)
{
    ASSERT_NO_FATAL_FAILURE(Connect("6", "[Translate]\r\nSOSXMLMini=Kdm\r\n"));
    // 200 bytes of garbage come before an unfinished telegram. The wait makes sure the port holds
    // all of it, with whatever it has found about it, before the second caller arrives.
    const QByteArray unfinished = QByteArray(200, 'g') + "<LarmTelegram><LarmId>99";
    caller.write(unfinished);
    caller.flush();
    ASSERT_TRUE(WaitFor([&] { return port->Input().m_AlarmBuffer.size() == unfinished.size(); }));

    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, quint16(port->Settings().Channel.m_PortNumber));
    // The first caller is disconnected by the port once the second connects.
    ASSERT_TRUE(WaitFor([&] { return caller.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_TRUE(next.waitForConnected(ChannelWaitMs));
    // If the first caller's text or scan state carried over, this telegram would be read together
    // with "<LarmId>99". One receipt for 10010312 and exactly one event show that it was read from
    // its own start.
    next.write("<LarmTelegram><LarmId>10010312</LarmId></LarmTelegram>");
    next.flush();
    const QByteArray receipt = XmlReceipts::LarmTelegramReceipt("10010312");
    EXPECT_EQ(ReceiveAtLeast(next, int(receipt.size()), ChannelWaitMs), receipt);
    const QList<cAlarm> events = Stored(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].m_AlarmCode, "10010312");
}

TEST_F(TextAndXmlEndToEnd, TextThatNeverEndsIsDroppedAndLogged)
{
    ASSERT_NO_FATAL_FAILURE(Connect("2", "WrapWithSTXETX=0\r\n[Translate]\r\nText=Kdm\r\n"));
    // The text has no newline and wrapping is off, so it never ends a telegram. It goes out in
    // 4000-byte writes until it passes AlarmBufferLimit by 1000 bytes.
    const QByteArray endless(PortTables::AlarmBufferLimit + 1000, 'x');
    for (qsizetype at = 0; at < endless.size(); at += 4000) {
        caller.write(endless.mid(at, 4000));
        caller.flush();
    }
    const QString overflow = "1;" + GetText(PortTexts::InputDropped) + " PortRx: 'Receiver'";
    ASSERT_TRUE(WaitFor([&] { return SysLogEntries().contains(overflow); })) << SysLogEntries().join("\n").toStdString();
    // After the drop, the held text is below the limit again.
    EXPECT_LT(port->Input().m_AlarmBuffer.size(), PortTables::AlarmBufferLimit);

    // Reception goes on: after the rest of the endless text, the next line is a telegram of its own.
    caller.write("\n10010312 Fire\n");
    const QList<cAlarm> events = Stored(2);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.last().m_ExtraText, "Fire");
}

}  // namespace
