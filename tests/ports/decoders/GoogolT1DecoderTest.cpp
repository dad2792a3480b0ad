#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "ports/decoders/GoogolT1Decoder.h"

#include <gtest/gtest.h>

namespace {

// Frames with their CRC-16/ARC from an independent implementation.
// Alarm telegram, sequence 0, 24-03-15 10:20:30, type 0x12, no speech, "1234 Door open".
const QByteArray G1 = QByteArray::fromHex(
    "01 30 00 00 00 19 18 03 0F 0A 14 1E 55 55 21 12 00 31 32 33 34 20 44 6F 6F 72 20 6F 70 65 6E 44 38");
// Sequence 5, 49-12-31 23:59:00, type 0x31, speech, "Door open".
const QByteArray G2 =
    QByteArray::fromHex("01 30 05 00 00 14 31 0C 1F 17 3B 00 55 55 21 31 01 44 6F 6F 72 20 6F 70 65 6E 6A 67");
// Not an alarm telegram ("1"), sequence 127, no text.
const QByteArray NotAlarm = QByteArray::fromHex("01 31 7F 00 00 0B 18 03 0F 0A 14 1E 55 55 21 11 00 EA 07");
// Length 0: nothing but the head; sequence 3.
const QByteArray Length0 = QByteArray::fromHex("01 30 03 00 00 00 91 41");
// Length 6: the date 50-13-01 alone; sequence 133.
const QByteArray Length6 = QByteArray::fromHex("01 30 85 00 00 06 32 0D 01 00 00 00 14 5B");
// Unknown type 0x99, text " 77 " CR LF "smoke" TAB "alarm  ".
const QByteArray UnknownType = QByteArray::fromHex(
    "01 30 01 00 00 1E 18 03 0F 0A 14 1E 55 55 21 99 00 20 37 37 20 0D 0A 73 6D 6F 6B 65 09 61 6C 61 72 6D 20 20 B8 7F");

const QString Now = QStringLiteral("2024-06-01 12:00:00");

QString Alarm(const QString& time, qint32 text, const QString& code, const QString& extra, int slot, int speech = 0)
{
    const QString name = text == 0 ? QString() : text == -1 ? QStringLiteral("T1 text") : GetText(text);
    return QStringLiteral("alarm %1|%2|%3|%4|%5||%6").arg(time, name, code, extra).arg(slot).arg(speech);
}

QString TextAlarm(const QString& code, const QString& extra)
{
    return Alarm(Now, -1, code, extra, 21);
}

struct Row {
    const char* name;
    QList<QByteArray> pieces;
    GoogolT1Options options;
    QStringList expected;
    QByteArray left;
};

GoogolT1Options WithTime()
{
    GoogolT1Options options;
    options.TimeStampFromKDM = true;
    return options;
}

GoogolT1Options Adjusted()
{
    GoogolT1Options options;
    options.AdjustTabAndSpace = true;
    return options;
}

GoogolT1Options TextIsCode()
{
    GoogolT1Options options;
    options.GoogolTextIsAlarmCode = true;
    return options;
}

void Decode(const Row& row)
{
    SCOPED_TRACE(row.name);
    const DecodedPieces decoded = DecodePieces(GoogolT1Decoder(row.options), row.pieces);
    EXPECT_EQ(decoded.lines, row.expected);
    EXPECT_EQ(decoded.left, row.left);
}

const QStringList G1Lines = {"send 06", "mark", Alarm(Now, 2101, "1234", "Door open", 18)};
const QStringList G2Lines = {"send 06 85", "mark", Alarm(Now, 2107, "", "Door open", 8, 1)};

TEST(GoogolT1DecoderTest, AlarmTelegrams)
{
    const Row rows[] = {
        {"sequence 0: ACK alone; numeric first word is the code", {G1}, {}, G1Lines, {}},
        {"sequence 5: ACK and 133; no numeric word: all extra text; speech", {G2}, {}, G2Lines, {}},
        {"kind 1: acknowledged, no event", {NotAlarm}, {}, {"send 06 ff", "mark"}, {}},
        {"unknown type; CR removed, LF a blank, ends trimmed", {UnknownType}, {},
         {"send 06 81", "mark", Alarm(Now, 0, "77", " smoke\talarm", 0)}, {}},
        {"unknown type with tabs and blanks adjusted", {UnknownType}, Adjusted(),
         {"send 06 81", "mark", Alarm(Now, 0, "77", "smoke alarm", 0)}, {}},
        {"own date", {G1}, WithTime(), {"send 06", "mark", Alarm("2024-03-15 10:20:30", 2101, "1234", "Door open", 18)}, {}},
        {"own date, year 49", {G2}, WithTime(),
         {"send 06 85", "mark", Alarm("2049-12-31 23:59:00", 2107, "", "Door open", 8, 1)}, {}},
        {"two telegrams in one piece", {G1 + G2}, {}, G1Lines + G2Lines, {}},
        {"ENQ, LF and other bytes before SOH dropped unanswered", {Bytes("\x05\nab\x03") + G1}, {}, G1Lines, {}},
        {"lone BEL", {"\x07"}, {}, {"mark", "send 06"}, {}},
        {"BEL between telegrams", {G1 + "\x07" + G2}, {}, G1Lines + QStringList{"mark", "send 06"} + G2Lines, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

// A short length byte leaves date, type and speech out of the telegram; they are taken as
// absent and never read from the bytes behind it.
TEST(GoogolT1DecoderTest, ShortTelegramsNeverReadPastTheirEnd)
{
    const Row rows[] = {
        {"length 0, another telegram behind it", {Length0 + G2}, WithTime(),
         QStringList{"send 06 83", "mark", Alarm(Now, 0, "", "", 0)} + G2Lines.mid(0, 2) +
             QStringList{Alarm("2049-12-31 23:59:00", 2107, "", "Door open", 8, 1)},
         {}},
        {"length 6: the date, month 13 rolling over; no type", {Length6}, WithTime(),
         {"send 06 85", "mark", Alarm("1951-01-01 00:00:00", 0, "", "", 0)}, {}},
        {"fewer bytes than the length byte says: waits", {G1.left(32)}, {}, {}, G1.left(32)},
        {"head alone: waits", {G1.left(7)}, {}, {}, G1.left(7)},
        // The missing bytes never come, the next telegram fills the gap: the CRC refuses it.
        {"cut short, next telegram behind it: dropped", {G1.left(20), G2}, {}, {}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(GoogolT1DecoderTest, TextTelegrams)
{
    const Row rows[] = {
        {"numeric first word, blanks kept", {Bytes("\x02" "12  Fire\x03")}, {}, {TextAlarm("12", " Fire")}, {}},
        {"numeric first word, blanks adjusted", {Bytes("\x02" "12  Fire\x03")}, Adjusted(), {TextAlarm("12", "Fire")}, {}},
        {"no numeric word: all extra text", {Bytes("\x02 Door open \x03")}, {}, {TextAlarm("", "Door open")}, {}},
        {"first word is the code by setting", {Bytes("\x02" "Door open\x03")}, TextIsCode(), {TextAlarm("Door", "open")}, {}},
        {"line feed becomes the replacement character", {Bytes("\x02" "5 a\r\nb\x03")}, {}, {TextAlarm("5", "a b")}, {}},
        {"text, binary and text in one piece",
         {Bytes("\x02" "1 a\x03") + G1 + Bytes("\x02" "2 b\x03")}, {},
         QStringList{TextAlarm("1", "a")} + G1Lines + QStringList{TextAlarm("2", "b")}, {}},
        {"split text waits for its ETX", {Bytes("\x02" "12 Fi"), Bytes("re\x03")}, {}, {TextAlarm("12", "Fire")}, {}},
        // Other bytes in front of a text telegram in the same piece do not hide it.
        {"BEL in front: answered, text still decoded", {Bytes("\x07\x02" "12 Fire\x03")}, {},
         {"mark", "send 06", TextAlarm("12", "Fire")}, {}},
        {"garbage in front: text still decoded", {Bytes("xy\x05\x02" "12 Fire\x03")}, {}, {TextAlarm("12", "Fire")}, {}},
        {"garbage in front of an unfinished text: waits", {Bytes("xy\x02" "12 Fi")}, {}, {}, Bytes("\x02" "12 Fi")},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(GoogolT1DecoderTest, TextWithoutEtxIsGivenUpAtTheLimit)
{
    const QByteArray text119 = "\x02" + QByteArray(118, 'a');
    const QByteArray text120 = "\x02" + QByteArray(119, 'a');
    GoogolT1Options limit10;
    limit10.GoogolTextLimit = 10;
    const Row rows[] = {
        {"119 characters: waits", {text119}, {}, {}, text119},
        {"120 characters: dropped", {text120}, {}, {}, {}},
        {"120 characters: dropped up to the next telegram", {text120 + G2}, {}, G2Lines, {}},
        {"limit 10, 9 characters: waits", {text119.left(9)}, limit10, {}, text119.left(9)},
        {"limit 10, 10 characters: dropped", {text119.left(10)}, limit10, {}, {}},
        // Every STX starts a text that may end in a later piece: the flood is dropped down
        // to the last possible start within the limit.
        {"flood of STX without ETX: kept within the limit", {QByteArray(100000, '\x02')}, {}, {}, QByteArray(119, '\x02')},
        {"flood of STX, then a text ending in a later piece", {QByteArray(300, '\x02'), Bytes("\x02" "5 a\x03") + G1}, {},
         QStringList{TextAlarm("", QString(119, QChar(2)) + "5 a")} + G1Lines, {}},
        {"texts one after another, the flood between them", {Bytes("\x02" "1 a\x03") + QByteArray(200, '\x02') + Bytes("\x03\x02" "2 b\x03")}, {},
         {TextAlarm("1", "a"), TextAlarm("", QString(199, QChar(2))), TextAlarm("2", "b")}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(GoogolT1DecoderTest, WrongCrcDropsTheBufferWithoutAnswer)
{
    QByteArray wrong = G1;
    wrong[wrong.size() - 1] = char(wrong.at(wrong.size() - 1) ^ 0x01);
    const Row rows[] = {
        {"wrong CRC", {wrong}, {}, {}, {}},
        {"wrong CRC, good telegram behind it", {wrong + G2}, {}, {}, {}},
        {"good telegram, then a wrong one", {G2 + wrong + G1}, {}, G2Lines, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

// Frames without a BEL byte: once a changed SOH makes the frame skipped bytes, a BEL among
// them is a test byte and rightly answered.
TEST(GoogolT1DecoderTest, EverySingleBitChangeIsRefused)
{
    for (const QByteArray& frame : {G1, G2, Length0, Length6, UnknownType}) {
        ASSERT_FALSE(frame.contains('\x07'));
        for (qsizetype bit = 0; bit < frame.size() * 8; ++bit) {
            QByteArray changed = frame;
            changed[bit / 8] = char(changed.at(bit / 8) ^ (1 << (bit % 8)));
            RecordingTelegramSink sink;
            QByteArray buffer = changed;
            GoogolT1Decoder({}).Decode(buffer, sink);
            EXPECT_TRUE(sink.lines.isEmpty()) << frame.toHex().constData() << " bit " << bit << ": "
                                              << sink.lines.join(" / ").toStdString();
        }
    }
}

TEST(GoogolT1DecoderTest, Acknowledgement)
{
    EXPECT_EQ(GoogolT1Decoder::Acknowledgement(0), Bytes("\x06"));
    EXPECT_EQ(GoogolT1Decoder::Acknowledgement(5), Bytes("\x06\x85"));
    EXPECT_EQ(GoogolT1Decoder::Acknowledgement(127), Bytes("\x06\xFF"));
    EXPECT_EQ(GoogolT1Decoder::Acknowledgement(128), Bytes("\x06"));
    EXPECT_EQ(GoogolT1Decoder::Acknowledgement(133), Bytes("\x06\x85"));
}

TEST(GoogolT1DecoderTest, TypeTable)
{
    struct Entry {
        unsigned char byte;
        qint32 text;
        qint16 slot;
    };
    const Entry entries[] = {
        {0x11, 2100, 1}, {0x12, 2101, 18}, {0x13, 2102, 10}, {0x14, 2103, 19}, {0x15, 2104, 12},
        {0x21, 2105, 17}, {0x22, 2106, 20}, {0x31, 2107, 8}, {0x10, 0, 0},     {0x30, 0, 0},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(int(entry.byte));
        const TelegramProtocol protocol = GoogolT1Decoder::ProtocolOfType(entry.byte);
        EXPECT_EQ(protocol.ProtocolType, entry.text ? GetText(entry.text) : QString());
        EXPECT_EQ(protocol.Slot, entry.slot);
    }
}

}  // namespace
