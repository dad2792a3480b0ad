/*
 * Pins the telegram builders byte for byte: KDM600, GoogolT1, RSM-02, text, GSM announcement, XML
 * and the Command1 frame, together with the TelegramBytes helpers for byte escapes, the XOR check
 * character and type codes. Most tests compare with a fixed expected byte string. Others check
 * Refused() where a value cannot fit one byte, or check the GoogolT1 sequence that a builder keeps
 * from call to call. Builders that use a date get FixedNow or a fixed date text, so results never
 * depend on the clock.
 */
#include "SimulatorTestSupport.h"
#include "TestSupport.h"

#include "simulator/TelegramBuilder.h"
#include "simulator/TelegramBytes.h"

#include <gtest/gtest.h>

// Expected telegrams and their check values come from an independent implementation (a short
// Python script: XOR for KDM600, CRC-16/ARC for GoogolT1, the byte sum for RSM-02), or are
// the documented examples of the receiver formats.

namespace {

// Fills only the fields a KDM600 telegram uses here; speech defaults to off.
TelegramFields Kdm600Fields(const QString& expanded, const QString& lineCard, const QString& type,
                            const QString& code, int speech = 0)
{
    TelegramFields fields;
    fields.Expanded = expanded;
    fields.LineCard = lineCard;
    fields.Type = type;
    fields.AlarmCode = code;
    fields.Speech = speech;
    return fields;
}

// One table case: a label for SCOPED_TRACE, the input fields and the whole expected telegram.
struct Row {
    const char* name;
    TelegramFields fields;
    QByteArray expected;
};

TEST(TelegramBuilderTest, Kdm600TelegramsByteForByte)
{
    const Row rows[] = {
        {"T text ABC, line card 1:2, type 30, code 1234",
         Kdm600Fields("ABC", "1:2", "30/Robofon", "1234"),
         Hex("02 20 20 54 41 42 43 20 20 20 20 20 20 20 12 30 31 32 33 34 20 20 20 20 03 11")},
        {"P with the date text, rack 4 card 8 with speech (byte 80), type 4B, code cut to 8",
         Kdm600Fields("", "4:8", "4B/LinjeFel", "1234567890", 1),
         Hex("02 20 20 50 32 34 30 36 30 31 31 32 33 30 50 4B 31 32 33 34 35 36 37 38 03 41")},
        {"escape [1] in the code goes out as its three characters",
         Kdm600Fields("", "0:1", "53/Systemmeddelande", "[1]"),
         Hex("02 20 20 50 32 34 30 36 30 31 31 32 33 30 01 53 5B 31 5D 20 20 20 20 20 03 17")},
    };
    for (const Row& row : rows) {
        // Labels any failure in this iteration with the row's name.
        SCOPED_TRACE(row.name);
        const BuiltTelegram built = TelegramBuilder::Kdm600(row.fields, QStringLiteral("2406011230"));
        EXPECT_FALSE(built.Refused()) << built.Refusal.toStdString();
        EXPECT_EQ(built.Bytes, row.expected);
        // Every KDM600 telegram is 26 bytes whatever the input: the text is padded or cut to ten,
        // and the code to eight.
        EXPECT_EQ(built.Bytes.size(), 26);
    }
}

TEST(TelegramBuilderTest, Kdm600TextIsPaddedOrCutToTen)
{
    const QByteArray built =
        TelegramBuilder::Kdm600(Kdm600Fields("ABCDEFGHIJKLM", "0:1", "30", "1"), "2406011230").Bytes;
    // Offset 3 holds the marker T and then the text, here the first ten of thirteen letters.
    EXPECT_EQ(built.mid(3, 11), QByteArray("TABCDEFGHIJ"));
}

TEST(TelegramBuilderTest, Kdm600RefusesBytesOutsideARange)
{
    // A type code above FF or a line card above 255 cannot be one byte.
    EXPECT_TRUE(TelegramBuilder::Kdm600(Kdm600Fields("", "0:1", "100/x", "1"), "2406011230").Refused());
    EXPECT_TRUE(TelegramBuilder::Kdm600(Kdm600Fields("", "16:0", "30", "1"), "2406011230").Refused());
    EXPECT_TRUE(TelegramBuilder::Kdm600(Kdm600Fields("", "-1:0", "30", "1"), "2406011230").Refused());
    // 15:15 is accepted while 16:0 and -1:0 are refused, so the limit falls between 15:15 and
    // 16:0.
    EXPECT_FALSE(TelegramBuilder::Kdm600(Kdm600Fields("", "15:15", "FF", "1"), "2406011230").Refused());
}

// Fills the fields a GoogolT1 telegram uses here.
TelegramFields GoogolFields(const QString& code, const QString& type, int speech = 0)
{
    TelegramFields fields;
    fields.AlarmCode = code;
    fields.Type = type;
    fields.Speech = speech;
    return fields;
}

TEST(TelegramBuilderTest, GoogolT1TelegramsWithTheSupportLibrarysCrc)
{
    TelegramBuilder builder;
    // A new builder starts at sequence 0, which sits at offset 2.
    const BuiltTelegram first = builder.GoogolT1(GoogolFields("1234", "11/Robofon"), FixedNow());
    ASSERT_FALSE(first.Refused()) << first.Refusal.toStdString();
    EXPECT_EQ(first.Bytes, Hex("01 30 00 00 00 0F 18 06 01 0C 1E 2D 55 55 21 11 00 31 32 33 34 F3 62"));

    // [7]A: four characters typed give the length byte 15, two bytes expanded; speech on.
    const BuiltTelegram second = builder.GoogolT1(GoogolFields("[7]A", "15/Contact ID", 1), FixedNow());
    EXPECT_EQ(second.Bytes, Hex("01 30 01 00 00 0F 18 06 01 0C 1E 2D 55 55 21 15 01 07 41 95 E1"));
    EXPECT_EQ(second.Bytes.size(), 19 + 2);
}

TEST(TelegramBuilderTest, GoogolT1SequenceRunsTo127ThenStartsAgain)
{
    TelegramBuilder builder;
    for (int expected = 0; expected < 128; ++expected)
        ASSERT_EQ(static_cast<unsigned char>(builder.GoogolT1(GoogolFields("9", "31"), FixedNow()).Bytes.at(2)),
                  expected);
    EXPECT_EQ(builder.Sequence(), 0);
    EXPECT_EQ(builder.GoogolT1(GoogolFields("9", "31"), FixedNow()).Bytes.at(2), 0);

    TelegramBuilder at127;
    // After 127 telegrams the next one carries the last sequence value before the wrap.
    for (int i = 0; i < 127; ++i)
        at127.GoogolT1(GoogolFields("9", "31"), FixedNow());
    EXPECT_EQ(at127.GoogolT1(GoogolFields("9", "31/SIA 1"), FixedNow()).Bytes,
              Hex("01 30 7F 00 00 0C 18 06 01 0C 1E 2D 55 55 21 31 00 39 28 E8"));
}

TEST(TelegramBuilderTest, GoogolT1WithoutSupportLibraryIsRefusedAndKeepsTheSequence)
{
    // With a CRC function that returns an empty optional, the telegram is refused and empty, and
    // the sequence stays at 0, so no sequence number is used up.
    TelegramBuilder builder([](const QByteArray&) { return std::optional<quint16>(); });
    const BuiltTelegram built = builder.GoogolT1(GoogolFields("1", "11"), FixedNow());
    EXPECT_TRUE(built.Refused());
    EXPECT_TRUE(built.Bytes.isEmpty());
    EXPECT_EQ(builder.Sequence(), 0);
}

TEST(TelegramBuilderTest, GoogolT1RefusesALengthByteAbove255)
{
    TelegramBuilder builder;
    // Four characters give the length byte 15, so 11 count besides the code: 244 + 11 = 255 still
    // fits, while 245 would need 256.
    EXPECT_FALSE(builder.GoogolT1(GoogolFields(QString(244, u'x'), "11"), FixedNow()).Refused());
    EXPECT_TRUE(builder.GoogolT1(GoogolFields(QString(245, u'x'), "11"), FixedNow()).Refused());
}

TEST(TelegramBuilderTest, TextModeWrapsOrEndsTheLine)
{
    TelegramFields fields;
    fields.Text = "AB";
    fields.WrapWithStxEtx = 0;
    // Without wrapping the text ends in CR LF; with wrapping it sits between 02 and 03, and [27]
    // expands to its single byte.
    EXPECT_EQ(TelegramBuilder::Text(fields), Hex("41 42 0D 0A"));
    fields.WrapWithStxEtx = 1;
    EXPECT_EQ(TelegramBuilder::Text(fields), Hex("02 41 42 03"));
    fields.Text = "A[27]B";
    EXPECT_EQ(TelegramBuilder::Text(fields), Hex("02 41 1B 42 03"));
}

TEST(TelegramBuilderTest, GsmAnnouncementOfASlot)
{
    // The slot number is written in decimal, so slot 20 takes two characters.
    EXPECT_EQ(TelegramBuilder::GsmAnnouncement(3), Hex("0D 0A 2B 43 4D 54 49 3A 20 33 0D 0A"));
    EXPECT_EQ(TelegramBuilder::GsmAnnouncement(20), QByteArray("\r\n+CMTI: 20\r\n"));
}

TelegramFields Rsm02Fields(const QString& lineCard, const QString& type, int speech, int clid, const QString& code)
{
    TelegramFields fields;
    fields.LineCard = lineCard;
    fields.Type = type;
    fields.Speech = speech;
    fields.Clid = clid;
    fields.AlarmCode = code;
    return fields;
}

TEST(TelegramBuilderTest, Rsm02TelegramsByteForByte)
{
    // The receiver's worked example: 2009-10-12 14:19, line card 3, type M, speech, code 123.
    const BuiltTelegram example =
        TelegramBuilder::Rsm02(Rsm02Fields("3", "M/CLID", 1, 0, "123"), QDateTime(QDate(2009, 10, 12), QTime(14, 19, 59)));
    EXPECT_EQ(example.Bytes,
              Hex("02 20 20 1A 50 09 0A 0C 0E 13 33 4D 01 00 42 39 39 39 39 39 30 30 31 32 33 03 C0 03"));

    // Type 0 leaves out B9999900; the CLID flag is 64.
    const BuiltTelegram type0 = TelegramBuilder::Rsm02(Rsm02Fields("1", "0/Internt systemlarm", 0, 1, "55"), FixedNow());
    EXPECT_EQ(type0.Bytes, Hex("02 20 20 11 50 18 06 01 0C 1E 31 30 40 00 35 35 01 F5 03"));
}

TEST(TelegramBuilderTest, Rsm02CallerIdentityAddsEightToTheLength)
{
    const QByteArray withM = TelegramBuilder::Rsm02(Rsm02Fields("1", "M/CLID", 0, 0, "9"), FixedNow()).Bytes;
    const QByteArray withL = TelegramBuilder::Rsm02(Rsm02Fields("1", "L/Robofon utan paus", 0, 0, "9"), FixedNow()).Bytes;
    // Type M adds the eight characters B9999900 that L leaves out, and the length byte grows by
    // exactly that much.
    EXPECT_EQ(withM.at(3) - withL.at(3), 8);
    EXPECT_TRUE(withM.contains("B9999900"));
    EXPECT_FALSE(withL.contains("B9999900"));
}

TEST(TelegramBuilderTest, Rsm02RefusesALengthByteAbove255)
{
    // 17 bytes besides the code, 15 of them counted: 240 code bytes give the length byte 255.
    const BuiltTelegram longest = TelegramBuilder::Rsm02(Rsm02Fields("1", "1", 0, 0, QString(240, u'x')), FixedNow());
    EXPECT_FALSE(longest.Refused());
    EXPECT_EQ(static_cast<unsigned char>(longest.Bytes.at(3)), 255);
    // 241 code bytes would give a length byte of 256.
    EXPECT_TRUE(TelegramBuilder::Rsm02(Rsm02Fields("1", "1", 0, 0, QString(241, u'x')), FixedNow()).Refused());
}

TEST(TelegramBuilderTest, XmlTelegramHasRightQuotesAndTheValuesAsTyped)
{
    // Quotes go out as byte 0x94, six in all, and the one non-ASCII character of the extra info
    // goes out as the single byte E5, so one-character values give exactly 200 bytes.
    const QByteArray text = TelegramBuilder::XmlTelegram({"u", "p", "t", "i", QString(QChar(0xE5))});
    EXPECT_TRUE(text.startsWith(Hex("58 4D 4C 3D 3C 3F 78 6D 6C 20 76 65 72 73 69 6F 6E 3D 94 31 2E 30 94")));
    EXPECT_EQ(text.count('\x94'), 6);
    EXPECT_EQ(text.size(), 200);
    EXPECT_TRUE(text.endsWith("<larmid>i</larmid><tillaggsinfo>\xE5</tillaggsinfo></larmtelegram>"));
    EXPECT_TRUE(text.contains("<anvandare>u</anvandare><losen>p</losen><larmtyp>t</larmtyp>"));
}

TEST(TelegramBuilderTest, Command1Frame)
{
    // The same fixed bytes the simulator sends for SendCommand1 in the RSM-02 test.
    EXPECT_EQ(TelegramBuilder::Command1Frame(), Hex("02 00 00 17 50 07 0B 14 0B 1C 31 30 00 00"));
}

TEST(TelegramBuilderTest, DateTextOfTheSend)
{
    // Ten digits: year, month, day, hour and minute, two each, with no seconds.
    EXPECT_EQ(TelegramBuilder::DateText(FixedNow()), "2406011230");
}

struct EscapeRow {
    const char* typed;
    QByteArray expected;
};

TEST(TelegramBytesTest, ExpandByteEscapes)
{
    // A decimal or &H number in brackets becomes one byte, clamped to 0..255 and rounded half to
    // even; anything that isn't a closed number stays as typed, and bytes produced are never
    // scanned again.
    const EscapeRow rows[] = {
        {"AB[2]C[x]", Hex("41 42 02 43 5B 78 5D")},
        {"[0]", Hex("00")},
        {"[255][256][-3]", Hex("FF FF 00")},
        {"[2.5][3.5]", Hex("02 04")},  // half to even
        {"[&H41]", QByteArray("A")},
        {"[]", QByteArray("[]")},
        {"[12", QByteArray("[12")},
        {"[[5]]", Hex("5B 05 5D")},
        {"[91]5]", Hex("5B 35 5D")},  // the "[" it makes is not scanned again
        {"no escapes", QByteArray("no escapes")},
        {"", QByteArray()},
    };
    for (const EscapeRow& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(TelegramBytes::ExpandByteEscapes(QString::fromLatin1(row.typed)), row.expected);
    }
}

TEST(TelegramBytesTest, XorCheckChar)
{
    // XOR of all bytes: 0 for empty input, and any byte that appears twice cancels out.
    EXPECT_EQ(TelegramBytes::XorCheckChar(QByteArray()), 0);
    EXPECT_EQ(TelegramBytes::XorCheckChar(Hex("01 02 04 80")), 0x87);
    EXPECT_EQ(TelegramBytes::XorCheckChar(QByteArray("AA")), 0);
}

TEST(TelegramBytesTest, HexCodeOfATypeEntry)
{
    // The part before the slash is read as hex, in either case; M alone gives 0, and a long entry
    // gives a value above 255, which the KDM600 builder then refuses.
    EXPECT_EQ(TelegramBytes::HexCode("30/Robofon"), 48);
    EXPECT_EQ(TelegramBytes::HexCode("4B/LinjeFel"), 75);
    EXPECT_EQ(TelegramBytes::HexCode("4b"), 75);
    EXPECT_EQ(TelegramBytes::HexCode("M"), 0);
    EXPECT_EQ(TelegramBytes::HexCode("1G"), 16);  // a non-digit still takes its place
    EXPECT_EQ(TelegramBytes::HexCode(""), 0);
    EXPECT_GT(TelegramBytes::HexCode("FFFFFFFFFFFF"), 255);
}

}  // namespace
