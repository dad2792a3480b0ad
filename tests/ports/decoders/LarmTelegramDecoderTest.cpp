/*
 * Checks LarmTelegramDecoder in its SOSAccessMini and AptusMini formats. XML pieces are fed
 * through DecodePieces into a RecordingXmlSink, and the recorded "alarm", "mark" and "send" lines
 * are compared, together with the bytes left in the buffer. Each complete LarmTelegram element
 * gives an event followed by a mark. The receipts of one decode go out together in a single send
 * at the end. Telegram, Receipt and Mini build the input XML, the expected receipt and the
 * expected event line.
 */
#include "RecordingXmlSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "ports/decoders/LarmTelegramDecoder.h"

#include <gtest/gtest.h>

namespace {

using Format = LarmTelegramDecoder::Format;

// A mixed-case telegram with user, password, type, ID and extra info; the type and the info have
// defaults so rows can vary just the ID.
QByteArray Telegram(const char* larmId, const char* type = "12", const char* info = "Fire in hall")
{
    return QByteArray("<LarmTelegram><Anvandare>alarmco</Anvandare><Losen>secret</Losen><LarmTyp>") + type +
           "</LarmTyp><LarmId>" + larmId + "</LarmId><TillaggsInfo>" + info + "</TillaggsInfo></LarmTelegram>";
}

// The receipt uses lower-case tags, always status 0, and echoes the LarmId exactly as received,
// entities included.
QString Receipt(const QString& larmId)
{
    return "<larmtelegramkvittens><larmid>" + larmId + "</larmid><status>0</status></larmtelegramkvittens>";
}

// The expected SOSAccessMini event: the type comes in as an int, the LarmId is the code,
// TillaggsInfo is the extra text, and Anvandare is the originator.
QString Mini(const QString& code, const QString& extraText, int type = 12, const QString& originator = "alarmco")
{
    return QStringLiteral("alarm %1|%2|%3|%4|%5|24").arg(GetText(2228)).arg(type).arg(code, extraText, originator);
}

struct Row {
    const char* name;
    QList<QByteArray> pieces;
    QStringList expected;
    QByteArray left;
};

// Each call builds a fresh decoder, so no row sees bytes left over from another; SCOPED_TRACE
// names the failing row.
void Decode(Format format, const Row& row)
{
    SCOPED_TRACE(row.name);
    const DecodedPieces decoded = DecodePieces<RecordingXmlSink>(LarmTelegramDecoder(format), row.pieces);
    EXPECT_EQ(decoded.lines, row.expected);
    EXPECT_EQ(decoded.left, row.left);
}

TEST(LarmTelegramDecoderTest, SOSAccessMiniTelegramsAndReceipts)
{
    // Lower-case tags with no Losen element, behind an XML declaration and free text, all of which
    // are skipped to reach the element.
    const QByteArray lowerCase =
        "<?xml version=\"1.0\"?>PREFIX<larmtelegram><anvandare>alarmco</anvandare><larmtyp>12</larmtyp>"
        "<larmid>77</larmid><tillaggsinfo>Fire in hall</tillaggsinfo></larmtelegram>";
    // A missing element gives an empty value and type 0. LarmTyp is read as a leading number, so "
    // 42abc" gives 42, and "99999" is clamped to 32767. Child values run from a start tag to the
    // first matching end tag, even across other tags. An incomplete element, or one whose start
    // tag carries attributes, stays whole in the buffer.
    const Row rows[] = {
        {"one telegram: event, mark, one receipt", {Telegram("4711")},
         {Mini("4711", "Fire in hall"), "mark", "send " + Receipt("4711")}, {}},
        {"two in one piece: two events, one send with both receipts back to back",
         {Telegram("1") + Telegram("2", "3", "Door")},
         {Mini("1", "Fire in hall"), "mark", Mini("2", "Door", 3), "mark", "send " + Receipt("1") + Receipt("2")}, {}},
        {"one and a half: one receipt, the half waits", {Telegram("1") + Telegram("2").left(40)},
         {Mini("1", "Fire in hall"), "mark", "send " + Receipt("1")}, Telegram("2").left(40)},
        {"split over pieces: decoded with its end tag", {Telegram("5").left(30), Telegram("5").mid(30, 60), Telegram("5").mid(90)},
         {Mini("5", "Fire in hall"), "mark", "send " + Receipt("5")}, {}},
        {"lower-case tags behind a declaration and a prefix", {lowerCase},
         {Mini("77", "Fire in hall"), "mark", "send " + Receipt("77")}, {}},
        {"missing children: empty values, type 0",
         {"<LarmTelegram><LarmId>9</LarmId></LarmTelegram>"}, {Mini("9", "", 0, ""), "mark", "send " + Receipt("9")}, {}},
        {"type is the number at the start of LarmTyp", {Telegram("1", " 42abc")},
         {Mini("1", "Fire in hall", 42), "mark", "send " + Receipt("1")}, {}},
        {"type beyond 16 bits saturates", {Telegram("1", "99999")},
         {Mini("1", "Fire in hall", 32767), "mark", "send " + Receipt("1")}, {}},
        {"entities stay as written", {Telegram("a&amp;b", "1", "&lt;x&gt;")},
         {Mini("a&amp;b", "&lt;x&gt;", 1), "mark", "send " + Receipt("a&amp;b")}, {}},
        {"no complete element: nothing sent, all stays", {"<LarmTelegram><LarmId>1"}, {}, "<LarmTelegram><LarmId>1"},
        {"start tag with attributes is not the element", {"<LarmTelegram id=\"1\"><LarmId>1</LarmId></LarmTelegram>"}, {},
         "<LarmTelegram id=\"1\"><LarmId>1</LarmId></LarmTelegram>"},
        {"malformed children are read by their tags alone",
         {"<LarmTelegram><LarmId>3<TillaggsInfo>x</LarmId></TillaggsInfo></LarmTelegram>"},
         {Mini("3<TillaggsInfo>x", "x</LarmId>", 0, ""), "mark", "send " + Receipt("3<TillaggsInfo>x")}, {}},
        {"a stray end tag in front does not raise the telegram twice", {"</LarmTelegram>" + Telegram("6")},
         {Mini("6", "Fire in hall"), "mark", "send " + Receipt("6")}, {}},
        {"text behind the last telegram stays", {Telegram("7") + "tail"},
         {Mini("7", "Fire in hall"), "mark", "send " + Receipt("7")}, "tail"},
    };
    for (const Row& row : rows)
        Decode(Format::SOSAccessMini, row);
}

TEST(LarmTelegramDecoderTest, AptusMiniSwapsCodeAndExtraText)
{
    // AptusMini names another protocol text, swaps the code and the extra text, and ends with 30
    // instead of 24.
    const QString aptus =
        QStringLiteral("alarm %1|12|Fire in hall|4711|alarmco|30").arg(GetText(2229));
    Decode(Format::AptusMini, {"TillaggsInfo is the code, LarmId the extra text; the receipt names the LarmId",
                               {Telegram("4711")}, {aptus, "mark", "send " + Receipt("4711")}, {}});
}

TEST(LarmTelegramDecoderTest, OversizedTelegramIsDecodedWhole)
{
    // 20000 bytes of extra text are still decoded in full and leave nothing behind.
    const QByteArray longText(20000, 'x');
    const DecodedPieces decoded = DecodePieces<RecordingXmlSink>(LarmTelegramDecoder(Format::SOSAccessMini),
                                               {Telegram("1", "2", longText.constData())});
    // Exactly one event, one mark and one send.
    ASSERT_EQ(decoded.lines.size(), 3);
    EXPECT_EQ(decoded.lines[0], Mini("1", QString::fromLatin1(longText), 2));
    EXPECT_TRUE(decoded.left.isEmpty());
}

}  // namespace
