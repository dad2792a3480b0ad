#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "ports/decoders/Kdm600Decoder.h"

#include <gtest/gtest.h>

namespace {

// Telegrams with their check characters from an independent implementation.
const QByteArray P1234 = Bytes("\x02  P2403151020\x00" "0" "1234    " "\x03" "\x65");
const QByteArray TextProtocol0 = Bytes("\x02  TABCDEFGHIJ\x00" "0" "1234    " "\x03" "h");
const QByteArray TextProtocol5 = Bytes("\x02  TABCDEFGHIJ\x00" "5" "1234    " "\x03" "m");
const QByteArray KindX = Bytes("\x02  XABCDEFGHIJ\x00" "0" "1234    " "\x03" "\x64");
const QByteArray Protocol3 = Bytes("\x02  P2403151020\x00" "3" "77      " "\x03" "\x62");
const QByteArray LineCard1B = Bytes("\x02  P2403151020\x1B" "B" "1234    " "\x03" "\x0C");
const QByteArray OwnProtocolText = Bytes("\x02  T ab  c    \x70" "S" " ab12   " "\x03" "\x34");
const QByteArray Year49 = Bytes("\x02  P4912312359\x00" "N" "1       " "\x03" "\x0D");
const QByteArray Year50 = Bytes("\x02  P5001010000\x00" "K" "2       " "\x03" "\x0F");
const QByteArray RollOver = Bytes("\x02  P2413322460\x00" "0" "3       " "\x03" "u");
const QByteArray YearNotNumber = Bytes("\x02  PXY03151020\x00" "0" "4       " "\x03" "r");
const QByteArray MonthNotNumber = Bytes("\x02  P24AB151020\x00" "0" "5       " "\x03" "t");
// Check character right, but "Z" where the ETX belongs.
const QByteArray NoEtx = Bytes("\x02  P2403151020\x00" "0" "1234    " "Z" "\x3C");
const QByteArray WrongCheck = Bytes("\x02  P2403151020\x00" "0" "1234    " "\x03" "\x66");

const QString Now = QStringLiteral("2024-06-01 12:00:00");

QString Alarm(const QString& time, qint32 text, const QString& code, int slot, const QString& lineCard = "0:0",
              int speech = 0)
{
    const QString name = text == 0 ? QString() : text == -1 ? QStringLiteral("Quelvar") : GetText(text);
    return QStringLiteral("alarm %1|%2|%3||%4|%5|%6").arg(time, name, code).arg(slot).arg(lineCard).arg(speech);
}

struct Row {
    const char* name;
    QList<QByteArray> pieces;
    bool timeStampFromKDM;
    QStringList expected;
    QByteArray left;
};

void Decode(const Row& row)
{
    SCOPED_TRACE(row.name);
    const DecodedPieces decoded = DecodePieces(Kdm600Decoder(row.timeStampFromKDM), row.pieces);
    EXPECT_EQ(decoded.lines, row.expected);
    EXPECT_EQ(decoded.left, row.left);
}

const QStringList AckMark = {"send 06", "mark"};

TEST(Kdm600DecoderTest, TelegramsGiveAckThenEvent)
{
    const Row rows[] = {
        {"P telegram", {P1234}, false, AckMark + QStringList{Alarm(Now, 2000, "1234", 1)}, {}},
        {"T telegram: eight text characters in front of the code", {TextProtocol0}, false,
         AckMark + QStringList{Alarm(Now, 2000, "ABCDEFGH1234", 1)}, {}},
        {"T telegram of protocol 5: the code alone", {TextProtocol5}, false,
         AckMark + QStringList{Alarm(Now, 2005, "1234", 6)}, {}},
        {"kind X: answered, no event", {KindX}, false, AckMark, {}},
        {"protocol 3: no name, slot 0", {Protocol3}, false, AckMark + QStringList{Alarm(Now, 0, "77", 0)}, {}},
        {"line card 1B: rack 1, card 3, speech", {LineCard1B}, false,
         AckMark + QStringList{Alarm(Now, 2011, "1234", 12, "1:3", 1)}, {}},
        {"own protocol S: text and code trimmed, upper case", {OwnProtocolText}, false,
         AckMark + QStringList{Alarm(Now, -1, "AB  CAB12", 0, "7:0")}, {}},
        {"protocol N", {Year49}, false, AckMark + QStringList{Alarm(Now, 2224, "1", 32)}, {}},
        {"protocol K", {Year50}, false, AckMark + QStringList{Alarm(Now, 2223, "2", 31)}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(Kdm600DecoderTest, TimeStampFromTelegram)
{
    const Row rows[] = {
        {"own date, seconds 0", {P1234}, true, AckMark + QStringList{Alarm("2024-03-15 10:20:00", 2000, "1234", 1)}, {}},
        {"year 49 is 2049", {Year49}, true, AckMark + QStringList{Alarm("2049-12-31 23:59:00", 2224, "1", 32)}, {}},
        {"year 50 is 1950", {Year50}, true, AckMark + QStringList{Alarm("1950-01-01 00:00:00", 2223, "2", 31)}, {}},
        {"month 13, day 32, hour 24, minute 60 roll over", {RollOver}, true,
         AckMark + QStringList{Alarm("2025-02-02 01:00:00", 2000, "3", 1)}, {}},
        {"year that is no number counts as 0", {YearNotNumber}, true,
         AckMark + QStringList{Alarm("2000-03-15 10:20:00", 2000, "4", 1)}, {}},
        // No rule for it; the event keeps its arrival time rather than being lost.
        {"month that is no number: arrival time", {MonthNotNumber}, true,
         AckMark + QStringList{Alarm(Now, 2000, "5", 1)}, {}},
        {"T telegram has no date", {TextProtocol0}, true, AckMark + QStringList{Alarm(Now, 2000, "ABCDEFGH1234", 1)}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(Kdm600DecoderTest, BytesBetweenTelegrams)
{
    const Row rows[] = {
        {"lone BEL", {"\x07"}, false, {"mark", "send 06"}, {}},
        {"ENQ, LF and letters before a telegram dropped unanswered", {Bytes("\x05\n xyz") + P1234}, false,
         AckMark + QStringList{Alarm(Now, 2000, "1234", 1)}, {}},
        {"BEL between two telegrams", {P1234 + "\x07" + TextProtocol5}, false,
         AckMark + QStringList{Alarm(Now, 2000, "1234", 1), "mark", "send 06"} + AckMark +
             QStringList{Alarm(Now, 2005, "1234", 6)},
         {}},
        {"two telegrams in one piece, in order", {P1234 + LineCard1B}, false,
         AckMark + QStringList{Alarm(Now, 2000, "1234", 1)} + AckMark +
             QStringList{Alarm(Now, 2011, "1234", 12, "1:3", 1)},
         {}},
        {"garbage then half a telegram: the half stays", {"ab" + P1234.left(10)}, false, {}, P1234.left(10)},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(Kdm600DecoderTest, RefusedTelegramsGiveNakAndDropTheBuffer)
{
    const Row rows[] = {
        {"wrong check character", {WrongCheck}, false, {"send 15"}, {}},
        {"no ETX at position 25", {NoEtx}, false, {"send 15"}, {}},
        {"wrong one followed by a good one in the same piece", {WrongCheck + P1234}, false, {"send 15"}, {}},
        {"good one, then a wrong one", {P1234 + WrongCheck + P1234}, false,
         AckMark + QStringList{Alarm(Now, 2000, "1234", 1), "send 15"}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

// A changed STX hides the telegram (no answer); any other change is answered with NAK.
TEST(Kdm600DecoderTest, EverySingleBitChangeIsRefused)
{
    for (const QByteArray& telegram : {P1234, TextProtocol0, LineCard1B}) {
        for (qsizetype bit = 0; bit < telegram.size() * 8; ++bit) {
            QByteArray changed = telegram;
            changed[bit / 8] = char(changed.at(bit / 8) ^ (1 << (bit % 8)));
            const QStringList expected = bit < 8 ? QStringList() : QStringList{"send 15"};
            EXPECT_EQ(DecodePieces(Kdm600Decoder(false), {changed}).lines, expected) << "bit " << bit;
        }
    }
}

TEST(Kdm600DecoderTest, TelegramSplitIntoThreePiecesWaitsForItsLastByte)
{
    RecordingTelegramSink sink;
    const Kdm600Decoder decoder(false);
    QByteArray buffer;
    buffer += P1234.mid(0, 5);
    decoder.Decode(buffer, sink);
    buffer += P1234.mid(5, 20);
    decoder.Decode(buffer, sink);
    EXPECT_TRUE(sink.lines.isEmpty());
    EXPECT_EQ(buffer, P1234.left(25));
    buffer += P1234.mid(25) + TextProtocol0.left(3);
    decoder.Decode(buffer, sink);
    EXPECT_EQ(sink.lines, AckMark + QStringList{Alarm(Now, 2000, "1234", 1)});
    EXPECT_EQ(buffer, TextProtocol0.left(3));
}

TEST(Kdm600DecoderTest, ProtocolTable)
{
    struct Entry {
        char byte;
        qint32 text;
        qint16 slot;
    };
    const Entry entries[] = {
        {'0', 2000, 1},  {'1', 2001, 2},  {'2', 2002, 3},  {'3', 0, 0},      {'4', 2004, 5},  {'5', 2005, 6},
        {'6', 2006, 7},  {'7', 2007, 8},  {'8', 2008, 25}, {'9', 2009, 10},  {'A', 2010, 11}, {'B', 2011, 12},
        {'C', 2012, 13}, {'D', 2013, 14}, {'E', 2014, 15}, {'F', 2015, 16},  {'G', 2205, 19}, {'H', 2216, 26},
        {'I', 2218, 28}, {'J', 0, 0},     {'K', 2223, 31}, {'N', 2224, 32},  {'a', 0, 0},     {'\0', 0, 0},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::string(1, entry.byte));
        const TelegramProtocol protocol = Kdm600Decoder::ProtocolOf(entry.byte);
        EXPECT_EQ(protocol.ProtocolType, entry.text ? GetText(entry.text) : QString());
        EXPECT_EQ(protocol.Slot, entry.slot);
    }
    EXPECT_EQ(Kdm600Decoder::ProtocolOf('S').ProtocolType, "Quelvar");
    EXPECT_EQ(Kdm600Decoder::ProtocolOf('S').Slot, 0);
}

}  // namespace
