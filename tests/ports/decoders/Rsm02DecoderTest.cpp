/*
 * Checks Rsm02Decoder: telegram framing and answers, refused and damaged telegrams, the protocol
 * table, caller numbers, SIA block parsing and the time telegram. Frames are given in hex, with
 * checksums computed elsewhere. EntrySink turns each alarm into one line, beside the "send" and
 * "mark" lines of RecordingTelegramSink. Decode feeds pieces into one growing buffer, and Check
 * also requires that buffer to end empty. Rsm02CallerTest places translations in the global
 * TranslationData and on a SlotPort for the caller lookup, and resets them before and after each
 * test.
 */
#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "intake/entry/EntryPort.h"
#include "intake/translations/TranslationState.h"
#include "ports/decoders/Rsm02Decoder.h"
#include "ports/decoders/Rsm02TimeTelegram.h"

#include <gtest/gtest.h>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the blanks in the frame texts
// are allowed.
QByteArray Frame(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Telegrams with their checksums from an independent implementation (python3). All have
// line card "3" and the date 2024-03-15 10:20; the text is named after each.
// "1234", type letter "5"
const QByteArray P1234 = Frame("02 20 20 13 50 18 03 0f 0a 14 33 35 00 00 31 32 33 34 02 1d 03");
// "A9999995", type letter "1"
const QByteArray Code9995 = Frame("02 20 20 17 50 18 03 0f 0a 14 33 31 00 00 41 39 39 39 39 39 39 35 03 1f 03");
// kind "I", "1234"
const QByteArray KindI = Frame("02 20 20 13 49 18 03 0f 0a 14 33 35 00 00 31 32 33 34 02 16 03");
// "77", type letter "0", line card "B", flags 0x41 (speech, and the caller flag that is ignored)
const QByteArray Speech = Frame("02 20 20 11 50 18 03 0f 0a 14 42 30 41 00 37 37 02 0a 03");
// two blanks, "12", byte 255, "34", two blanks; type letter "z"
const QByteArray PaddedText = Frame("02 20 20 18 50 18 03 0f 0a 14 33 7a 00 00 20 20 31 32 ff 33 34 20 20 03 e6 03");
// "B9999900[D12345", type letter "M"
const QByteArray CallerSia =
    Frame("02 20 20 1e 50 18 03 0f 0a 14 33 4d 00 00 42 39 39 39 39 39 30 30 5b 44 31 32 33 34 35 04 d3 03");
// "[d12345 ", type letter "5", flags 1
const QByteArray CallerContactId =
    Frame("02 20 20 17 50 18 03 0f 0a 14 33 35 01 00 5b 64 31 32 33 34 35 20 03 36 03");
// "[D12345", type letter "1", flags 1
const QByteArray CallerOther = Frame("02 20 20 16 50 18 03 0f 0a 14 33 31 01 00 5b 44 31 32 33 34 35 02 f1 03");
// "[B", type letter "1"
const QByteArray Withheld = Frame("02 20 20 11 50 18 03 0f 0a 14 33 31 00 00 5b 42 01 ea 03");
// "1234[D555", type letter "1"
const QByteArray CodeAndCaller =
    Frame("02 20 20 18 50 18 03 0f 0a 14 33 31 00 00 31 32 33 34 5b 44 35 35 35 03 5c 03");
// "#1234/Nri01BA001/AHello", type letter "C"
const QByteArray SiaWithText = Frame("02 20 20 26 50 18 03 0f 0a 14 33 43 00 00 23 31 32 33 34 2f 4e 72 69 30 31 42 41 "
                                     "30 30 31 2f 41 48 65 6c 6c 6f 07 92 03");
// "#1234/AT01", type letter "C"
const QByteArray SiaEventCodeA =
    Frame("02 20 20 19 50 18 03 0f 0a 14 33 43 00 00 23 31 32 33 34 2f 41 54 30 31 03 79 03");
// "#1234/ri01BA001*12.5DC/BA002*7CX", type letter "C"
const QByteArray SiaValue = Frame("02 20 20 2f 50 18 03 0f 0a 14 33 43 00 00 23 31 32 33 34 2f 72 69 30 31 42 41 30 "
                                  "30 31 2a 31 32 2e 35 44 43 2f 42 41 30 30 32 2a 37 43 58 08 a0 03");
// "#1234/BA001/|", type letter "M"
const QByteArray SiaUndecodable =
    Frame("02 20 20 1c 50 18 03 0f 0a 14 33 4d 00 00 23 31 32 33 34 2f 42 41 30 30 31 2f 7c 04 4f 03");
// VT, "#12\", VT, "BA1#3456789/TA2", type letter "c"
const QByteArray SiaControls = Frame("02 20 20 24 50 18 03 0f 0a 14 33 63 00 00 0b 23 31 32 5c 0b 42 41 31 23 33 34 35 "
                                     "36 37 38 39 2f 54 41 32 05 d1 03");
// "#99/A", PC-8 "Äö" (8E 94), " open/@ri2BA3", type letter "C"
const QByteArray SiaPc8 = Frame("02 20 20 23 50 18 03 0f 0a 14 33 43 00 00 23 39 39 2f 41 8e 94 20 6f 70 65 6e 2f 40 "
                                "72 69 32 42 41 33 07 9c 03");

// Events are expected to carry this time instead of the telegram's own date, unless
// TimeStampFromKDM is set.
const QString Now = QStringLiteral("2024-06-01 12:00:00");
// The port text is this description with the line card in brackets, as PortText builds it.
const QString Description = QStringLiteral("Rsm receiver");

// The time telegram at 2024-06-01 12:00:00.
const QString TimeAtNow = QStringLiteral("send 02 00 00 0c 49 18 06 01 0c 00 00 00 80 03");

// Records every argument of the entry: "alarm <time>|<protocol name>|<prio>|<type>|<code>|
// <extra text>|<originator>|<object>|<slot>|<translation>|<line card>|<speech>|<SIA modifier>".
class EntrySink : public RecordingTelegramSink {
public:
    using RecordingTelegramSink::RecordingTelegramSink;

    // Port object, confirmation flag, XML document and forced type must stay empty for this
    // decoder. The translation column is empty when no specific translation is chosen.
    void AppendAlarm(const AlarmEntryArguments& a) override
    {
        EXPECT_EQ(a.PortObject, nullptr);
        EXPECT_FALSE(a.IsAConfirmationSMS);
        EXPECT_TRUE(a.XMLDocument.isEmpty());
        EXPECT_TRUE(a.ForcedTypeCode.isEmpty());
        lines << QStringLiteral("alarm %1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(Time(a), a.ProtocolType)
                     .arg(a.DefaultPrio)
                     .arg(a.DefaultType)
                     .arg(a.DefaultAlarmCode, a.ExtraText, a.Originator, a.ObjectID)
                     .arg(a.TranslationNumberToUse)
                + QStringLiteral("|%1|%2|%3|%4")
                      .arg(a.SpecificTranslationToUse ? a.SpecificTranslationToUse->m_FileName : QString(),
                           a.LineCardNumber)
                      .arg(a.MessageIsFollowedBySpeech ? 1 : 0)
                      .arg(a.SIAModifier);
    }
};

// Brace lists in the tests fill these fields in declaration order: protocol, type, code, extra,
// originator, object, slot, translation, line card, speech, modifier, time. Fields left out keep
// the defaults below.
struct Event {
    QString protocol;
    int type = -1;
    QString code;
    QString extra;
    QString originator;
    QString object;
    int slot = 0;
    QString translation;
    QString lineCard = QStringLiteral("3");
    int speech = 0;
    QString siaModifier;
    QString time = Now;
};

// The prio column is fixed at -1, so every event in these tests must carry prio -1.
QString Alarm(const Event& e)
{
    return QStringLiteral("alarm %1|%2|-1|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12")
        .arg(e.time, e.protocol)
        .arg(e.type)
        .arg(e.code, e.extra, e.originator, e.object)
        .arg(e.slot)
        .arg(e.translation, e.lineCard)
        .arg(e.speech)
        .arg(e.siaModifier);
}

QString PortText(const QString& lineCard = QStringLiteral("3"))
{
    return Description + QStringLiteral(" (") + lineCard + u')';
}

// The three alive-test types and the decode error type are all different, so each expected line
// shows which one the decoder picked.
Rsm02Options Options()
{
    Rsm02Options options;
    options.PortDescription = Description;
    options.CLIdTranslatedSIAAliveTestType = QStringLiteral("41");
    options.CLIdTranslatedContactIDAliveTestType = QStringLiteral("42");
    options.CLIdTranslatedDefaultAliveTestType = QStringLiteral("43");
    options.SIADecodeErrorType = 77;
    return options;
}

// One decoder and one buffer serve all pieces, so a telegram cut across pieces is finished by a
// later call; left receives what is still waiting.
QStringList Decode(const Rsm02Options& options, const QList<QByteArray>& pieces, QByteArray* left = nullptr)
{
    EntrySink sink;
    QByteArray buffer;
    const Rsm02Decoder decoder(options);
    for (const QByteArray& piece : pieces) {
        buffer += piece;
        decoder.Decode(buffer, sink);
    }
    if (left)
        *left = buffer;
    return sink.lines;
}

// An accepted telegram is answered with ACK first, then a mark, and only then come its events.
const QStringList AckMark = {"send 06", "mark"};

struct Row {
    const char* name;
    QList<QByteArray> pieces;
    QStringList expected;
};

// Besides the lines, each row must leave the buffer empty; anything left is printed in hex.
void Check(const Rsm02Options& options, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray left;
        EXPECT_EQ(Decode(options, row.pieces, &left), row.expected);
        EXPECT_TRUE(left.isEmpty()) << left.toHex(' ').toStdString();
    }
}

// A missing name comes out empty and slot 0. Type letter 0 gives the literal protocol "Quelvar"
// with the port text in the extra field. In CodeAndCaller, the number behind "[D" becomes the
// originator "555".
TEST(Rsm02DecoderTest, AlarmTelegramsGiveAckThenEvent)
{
    Check(Options(),
          {
              {"type 5: Contact ID with the port text", {P1234},
               AckMark + QStringList{Alarm({GetText(2204), -1, "1234", PortText(), "", "", 12})}},
              {"A9999995 carries no port text", {Code9995},
               AckMark + QStringList{Alarm({GetText(2200), -1, "A9999995", "", "", "", 1})}},
              {"kind I: answered, no event", {KindI}, AckMark},
              {"type 0, speech bit; bit 6 ignored", {Speech},
               AckMark
                   + QStringList{Alarm({"Quelvar", -1, "77", PortText("B"), "", "", 0, "", "B", 1})}},
              {"blanks trimmed, byte 255 deleted; unknown letter: no name, slot 0", {PaddedText},
               AckMark + QStringList{Alarm({"", -1, "1234", PortText(), "", "", 0})}},
              {"code in front of a caller block: plain event from that caller", {CodeAndCaller},
               AckMark + QStringList{Alarm({GetText(2200), -1, "1234", PortText(), "555", "", 1})}},
          });
}

// With TimeStampFromKDM the event takes the telegram's date, with seconds 00, instead of Now.
TEST(Rsm02DecoderTest, TelegramDateWhenAsked)
{
    Rsm02Options options = Options();
    options.TimeStampFromKDM = true;
    Event event{GetText(2204), -1, "1234", PortText(), "", "", 12};
    event.time = "2024-03-15 10:20:00";
    EXPECT_EQ(Decode(options, {P1234}), AckMark + QStringList{Alarm(event)});
}

// A lone BEL gives a mark and then ACK, the reverse of a telegram's order. ENQ gives a mark and
// then the time telegram. Other bytes before an STX are skipped without an answer.
TEST(Rsm02DecoderTest, BytesBetweenTelegrams)
{
    Check(Options(),
          {
              {"lone BEL", {"\x07"}, {"mark", "send 06"}},
              {"ENQ: the station's clock", {"\x05"}, {"mark", TimeAtNow}},
              {"garbage, BEL and ENQ before a telegram", {"ab\x15\n\x07\x05" + P1234},
               QStringList{"mark", "send 06", "mark", TimeAtNow} + AckMark
                   + QStringList{Alarm({GetText(2204), -1, "1234", PortText(), "", "", 12})}},
              {"two telegrams in one piece, in order", {P1234 + Code9995},
               AckMark + QStringList{Alarm({GetText(2204), -1, "1234", PortText(), "", "", 12})} + AckMark
                   + QStringList{Alarm({GetText(2200), -1, "A9999995", "", "", "", 1})}},
          });
}

// The last check shows that bytes in front of the STX are thrown away, while 16 bytes of an
// unfinished telegram are kept.
TEST(Rsm02DecoderTest, PiecesWaitForTheWholeTelegram)
{
    const QStringList oneEvent = AckMark + QStringList{Alarm({GetText(2204), -1, "1234", PortText(), "", "", 12})};
    QList<QByteArray> bytes;
    for (const char byte : P1234)
        bytes.append(QByteArray(1, byte));
    Check(Options(), {
                         {"byte by byte", bytes, oneEvent},
                         {"header, then the rest", {P1234.left(5), P1234.mid(5)}, oneEvent},
                         {"all but the ETX, then the ETX", {P1234.chopped(1), P1234.right(1)}, oneEvent},
                     });
    QByteArray left;
    EXPECT_TRUE(Decode(Options(), {"xy" + P1234.left(16)}, &left).isEmpty());
    EXPECT_EQ(left, P1234.left(16));
}

// Byte 19 is part of the checksum, byte 20 is the ETX and byte 3 is the length byte. A bad
// checksum loses only its own telegram, but a missing ETX drops the whole buffer, the good
// telegram behind it too. Length byte 16 drops the buffer without an answer.
TEST(Rsm02DecoderTest, RefusedTelegrams)
{
    QByteArray wrongCheck = P1234;
    wrongCheck[19] = char(wrongCheck.at(19) + 1);
    QByteArray noEtx = P1234;
    noEtx[20] = 'Z';
    QByteArray length16 = P1234;
    length16[3] = 16;
    const QStringList second = AckMark + QStringList{Alarm({GetText(2200), -1, "A9999995", "", "", "", 1})};
    Check(Options(), {
                         {"wrong checksum, then a good telegram: NAK, then the good one", {wrongCheck + Code9995},
                          QStringList{"send 15"} + second},
                         {"no ETX: NAK and the whole buffer dropped", {noEtx + Code9995}, {"send 15"}},
                         {"length byte 16: buffer dropped unanswered", {length16 + Code9995}, {}},
                     });
    // Below 17 bytes nothing is judged yet.
    QByteArray left;
    EXPECT_TRUE(Decode(Options(), {length16.left(16)}, &left).isEmpty());
    EXPECT_EQ(left, length16.left(16));
}

// A changed STX hides the telegram; a changed length byte makes it wait, drops it or finds no
// ETX; any other change fails the checksum or the ETX. Never an ACK or an event.
TEST(Rsm02DecoderTest, EverySingleBitChangeIsRefused)
{
    // Every single-bit flip of four telegrams must give neither an ACK nor an event.
    for (const QByteArray& telegram : {Code9995, CallerSia, SiaValue, SiaUndecodable}) {
        for (qsizetype bit = 0; bit < telegram.size() * 8; ++bit) {
            QByteArray changed = telegram;
            changed[bit / 8] = char(changed.at(bit / 8) ^ (1 << (bit % 8)));
            const QStringList lines = Decode(Options(), {changed});
            EXPECT_FALSE(lines.contains("send 06")) << "bit " << bit;
            EXPECT_TRUE(lines.filter("alarm").isEmpty()) << "bit " << bit;
            // Flips in byte 0 (the STX) or byte 3 (the length) may give no answer at all, so only
            // the other bytes must give exactly one NAK.
            if (bit / 8 != 0 && bit / 8 != 3) {
                EXPECT_EQ(lines, QStringList{"send 15"}) << "bit " << bit;
            }
        }
    }
}

TEST(Rsm02DecoderTest, BufferStaysShorterThanTheLongestTelegram)
{
    // A frame with length byte ff and 240 code bytes, 257 bytes in all.
    const QByteArray longest = Frame("02 20 20 ff 50 18 03 0f 0a 14 33 31 00 00") + QByteArray(240, 'X') + Frame("54 bb 03");
    QByteArray left;
    // The 10000 garbage bytes are discarded, so only the 256 bytes of the unfinished telegram stay
    // waiting.
    const QStringList lines = Decode(Options(), {QByteArray(10000, 'x'), longest.left(256)}, &left);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(left, longest.left(256));
    EXPECT_EQ(Decode(Options(), {longest}),
              AckMark + QStringList{Alarm({GetText(2200), -1, QString(240, u'X'), PortText(), "", "", 1})});
}

// With ParseCLIDasProtocol the caller number becomes the code, the originator and the object,
// under its own protocol text and slot 23. Every caller kind gets the default alive-test type 43,
// and a withheld number gets the text 1060 in all three fields.
TEST(Rsm02DecoderTest, CallerIdentityAsItsOwnProtocol)
{
    Rsm02Options options = Options();
    options.ParseCLIDasProtocol = true;
    Check(options, {
                       {"B9999900 and [D", {CallerSia},
                        AckMark + QStringList{Alarm({GetText(2214), 43, "12345", "", "12345", "12345", 23})}},
                       {"lower-case [d, speech", {CallerContactId},
                        AckMark
                            + QStringList{Alarm(
                                {GetText(2214), 43, "12345", "", "12345", "12345", 23, "", "3", 1})}},
                       {"[B: number withheld", {Withheld},
                        AckMark
                            + QStringList{Alarm(
                                {GetText(2214), 43, GetText(1060), "", GetText(1060), GetText(1060), 23})}},
                   });
}

// A port whose protocol slots list translations, for the caller lookup.
class SlotPort : public EntryPort {
public:
    // Appends to the slot's list in the port's translation table.
    void Add(int slot, const std::shared_ptr<cTranslate>& translation) { m_Translations[slot].append(translation); }
};

// The translation is also appended to the global list, so the order of calls is the load order the
// lookup follows.
std::shared_ptr<cTranslate> Translation(const QString& name, std::initializer_list<cIDCode> idCodes)
{
    auto translation = std::make_shared<cTranslate>();
    translation->m_FileName = name;
    for (const cIDCode& idCode : idCodes)
        translation->m_IdCodes.Append(std::make_shared<cIDCode>(idCode));
    TranslationData().Translations.append(translation);
    return translation;
}

cIDCode IdCode(const QString& code, const QString& originator, bool aliveTest)
{
    cIDCode idCode;
    idCode.m_IdCode = code;
    idCode.m_Originator = originator;
    idCode.m_MatchCLIDForAliveTest = aliveTest;
    return idCode;
}

// Caller 12345 matches 1000 and 2000 only without the alive-test flag, so the expected object is
// 2001, the first flagged match on the port. 2002 is never reached, and Elsewhere's 9000 is
// skipped because the port does not list it.
class Rsm02CallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTranslationData();
        // Loaded first but not on the port: never searched.
        Translation("Elsewhere", {IdCode("9000", "12345", true)});
        // On the port, in a slot of its own; loaded before the SIA translation, so searched first.
        port.Add(3, Translation("First", {IdCode("1000", "12345", false), IdCode("1001", "555", true)}));
        port.Add(8, Translation("Sia", {IdCode("2000", "12345", false), IdCode("2001", "12345", true),
                                        IdCode("2002", "12345", true)}));
        options = Options();
        options.Port = &port;
    }
    // Clears the global translations so later tests start without these entries.
    void TearDown() override { ResetTranslationData(); }

    SlotPort port;
    Rsm02Options options;
};

// A known number gives an event under protocol "Quelvar", slot 0 and translation "Sia", with
// object 2001. SIA and Contact ID use their own alive-test types and drop the code and the speech
// flag. Other callers use type -1, a code made of ID code and default type (2001 + 43 = "200143"),
// and keep the speech flag.
TEST_F(Rsm02CallerTest, KnownNumberIsTheObjectsAliveTest)
{
    Check(options,
          {
              {"SIA: SIA alive-test type, no code, no speech", {CallerSia},
               AckMark + QStringList{Alarm({"Quelvar", 41, "", "", "12345", "2001", 0, "Sia"})}},
              {"Contact ID: its own type, no speech", {CallerContactId},
               AckMark + QStringList{Alarm({"Quelvar", 42, "", "", "12345", "2001", 0, "Sia"})}},
              {"other: code made of ID code and type, speech kept", {CallerOther},
               AckMark + QStringList{Alarm({"Quelvar", -1, "200143", "", "12345", "2001", 0, "Sia", "3", 1})}},
              {"withheld number: nobody matches", {Withheld}, AckMark},
          });
}

TEST_F(Rsm02CallerTest, UnknownNumberRaisesNothing)
{
    // The port still lists both translations, so this shows the lookup also needs them in the
    // loaded list.
    TranslationData().Translations.clear();
    Check(options, {{"no translation loaded", {CallerSia}, AckMark}});
    options.Port = nullptr;
    Check(options, {{"no port", {CallerSia}, AckMark}});
}

// Accounts are padded to six digits ("#1234" gives 001234). "#3456789" keeps six digits, 345678,
// and its seventh digit, 9, leads the code "9TA2". The modifier comes from "ri01", and a value
// behind "*" joins it after a slash, or stands alone without one. AT01 gets the default qualifier
// O, while "/A" followed by text is an ASCII block. PC-8 bytes come out as Ä and ö.
TEST(Rsm02DecoderTest, SiaEvents)
{
    const QString sia = GetText(2211);
    Check(Options(),
          {
              {"event with modifier, then an ASCII block as its own event", {SiaWithText},
               AckMark
                   + QStringList{Alarm({sia, -1, "NBA001", "", "", "001234", 8, "", "3", 0, "ri01"}),
                                 Alarm({sia, -1, "AHello", "", "", "001234", 8})}},
              {"AT01 is an event code, not ASCII text", {SiaEventCodeA},
               AckMark + QStringList{Alarm({sia, -1, "OAT01", "", "", "001234", 8})}},
              {"value and unit behind a modifier; a value alone", {SiaValue},
               AckMark
                   + QStringList{Alarm({sia, -1, "OBA001", "", "", "001234", 8, "", "3", 0, "ri01/12.5DC"}),
                                 Alarm({sia, -1, "OBA002", "", "", "001234", 8, "", "3", 0, "7"})}},
              {"control characters removed; a second account of six digits", {SiaControls},
               AckMark
                   + QStringList{Alarm({sia, -1, "OBA1", "", "", "000012", 8}),
                                 Alarm({sia, -1, "9TA2", "", "", "345678", 8})}},
              {"ASCII text from PC-8; qualifier @", {SiaPc8},
               AckMark
                   + QStringList{Alarm({sia, -1, "AÄö open", "", "", "000099", 8}),
                                 Alarm({sia, -1, "@BA3", "", "", "000099", 8, "", "3", 0, "ri2"})}},
          });
}

TEST(Rsm02DecoderTest, SiaAsciiBlockJoinsTheEventBeforeIt)
{
    Rsm02Options options = Options();
    // With 0, an ASCII block becomes the extra text of the event before it instead of an event of
    // its own.
    options.SIAAsciiBlockAsSeparateEvent = 0;
    const QString sia = GetText(2211);
    Check(options, {
                       {"text of the block behind", {SiaWithText},
                        AckMark + QStringList{Alarm({sia, -1, "NBA001", "Hello", "", "001234", 8, "", "3", 0, "ri01"})}},
                       // Nothing stands in front of it.
                       {"leading ASCII block stays an event", {SiaPc8},
                        AckMark
                            + QStringList{Alarm({sia, -1, "AÄö open", "", "", "000099", 8}),
                                          Alarm({sia, -1, "@BA3", "", "", "000099", 8, "", "3", 0, "ri2"})}},
                   });
}

TEST(Rsm02DecoderTest, UndecodableSiaIsReported)
{
    // Letter M maps to text 2231, which differs from the 2211 of letter C.
    const QString sia = GetText(2231);
    // The report uses "Quelvar", the configured decode error type 77, slot 8, and the whole SIA
    // text as its code.
    const QString report = Alarm({"Quelvar", 77, "#1234/BA001/|", "", "", "", 8});
    Check(Options(), {
                         {"events before the fault, then the report", {SiaUndecodable},
                          AckMark + QStringList{Alarm({sia, -1, "OBA001", "", "", "001234", 8}), report}},
                         // The second telegram counts its blocks from 0 again.
                         {"next telegram parsed on its own", {SiaUndecodable + SiaEventCodeA},
                          AckMark + QStringList{Alarm({sia, -1, "OBA001", "", "", "001234", 8}), report} + AckMark
                              + QStringList{Alarm({GetText(2211), -1, "OAT01", "", "", "001234", 8})}},
                     });
}

// 'M' and 'm' map alike, several letters share a slot, and unknown letters and NUL give an empty
// name with slot 0. '0' gives the literal "Quelvar" rather than a text number.
TEST(Rsm02DecoderTest, ProtocolTable)
{
    struct Entry {
        char letter;
        qint32 text;
        qint16 slot;
    };
    const Entry entries[] = {
        {'1', 2200, 1},  {'2', 2201, 22}, {'3', 2202, 4},  {'4', 2203, 4},  {'5', 2204, 12}, {'6', 2205, 19},
        {'7', 2220, 9},  {'8', 2207, 13}, {'9', 2208, 2},  {'A', 2209, 10}, {'B', 2210, 6},  {'C', 2211, 8},
        {'D', 2212, 3},  {'E', 2216, 26}, {'F', 2221, 9},  {'G', 2222, 9},  {'H', 2219, 29}, {'I', 2218, 28},
        {'J', 2217, 27}, {'K', 2215, 11}, {'L', 2213, 1},  {'M', 2231, 8},  {'N', 2224, 32}, {'P', 2227, 35},
        {'S', 2230, 36}, {'m', 2231, 8},  {'O', 0, 0},     {'Q', 0, 0},     {'Z', 0, 0},     {'\0', 0, 0},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::string(1, entry.letter));
        const TelegramProtocol protocol = Rsm02Decoder::ProtocolOf(entry.letter);
        EXPECT_EQ(protocol.ProtocolType, entry.text ? GetText(entry.text) : QString());
        EXPECT_EQ(protocol.Slot, entry.slot);
    }
    EXPECT_EQ(Rsm02Decoder::ProtocolOf('0').ProtocolType, "Quelvar");
    EXPECT_EQ(Rsm02Decoder::ProtocolOf('0').Slot, 0);
}

TEST(Rsm02DecoderTest, TimeTelegram)
{
    const auto at = [](int year, int month, int day, int hour, int minute, int second) {
        return DateValue::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
    };
    EXPECT_EQ(Rsm02TimeTelegram::Build(at(2024, 6, 1, 12, 0, 0)), Frame("02 00 00 0c 49 18 06 01 0c 00 00 00 80 03"));
    EXPECT_EQ(Rsm02TimeTelegram::Build(at(2255, 12, 31, 23, 59, 58)),
              Frame("02 00 00 0c 49 ff 0c 1f 17 3b 3a 02 0b 03"));
    // Build gives an empty array for 1999 and for 2256, while 2000 through 2255 are covered by the
    // cases above.
    EXPECT_TRUE(Rsm02TimeTelegram::Build(at(1999, 12, 31, 23, 59, 59)).isEmpty());
    EXPECT_TRUE(Rsm02TimeTelegram::Build(at(2256, 1, 1, 0, 0, 0)).isEmpty());
    // Outside those years an ENQ is still a sign of life.
    EntrySink sink(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    QByteArray buffer("\x05");
    Rsm02Decoder(Options()).Decode(buffer, sink);
    // The ENQ still gives its mark, but no send follows because the time telegram is empty.
    EXPECT_EQ(sink.lines, QStringList{"mark"});
}

}  // namespace
