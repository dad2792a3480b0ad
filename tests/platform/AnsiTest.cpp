/*
 * Checks Ansi's single-byte code page conversion: single bytes to characters and back, whole
 * arrays in both directions, and the '?' that stands for characters the page has no byte for.
 */
#include "platform/Ansi.h"
#include "TestBasics.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    // Holds all 256 byte values in order.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));

    const QString text = Ansi::Decode(all);
    // Each byte decodes to exactly one character.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Ansi::Encode(text), all);

    QSet<char16_t> distinct;
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = Ansi::ToChar(static_cast<unsigned char>(byte));
        EXPECT_EQ(c, text.at(byte)) << "byte " << byte;
        EXPECT_EQ(Ansi::ToByte(c), byte) << "byte " << byte;
        distinct.insert(c.unicode());
    }
    // 256 distinct characters make the mapping one-to-one, which Encode needs in order to invert
    // Decode.
    EXPECT_EQ(distinct.size(), 256);
}

TEST(Ansi, KnownMappingsBothWays)
{
    const struct {
        unsigned char byte;
        char16_t unicode;
    } rows[] = {
        {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
        {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x94, 0x201D},
        {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xC5, u'Å'},
        {0xE4, u'ä'},   {0xFF, u'ÿ'},
    };
    // Each pair must hold in both directions.
    for (const auto& row : rows) {
        EXPECT_EQ(Ansi::ToChar(row.byte).unicode(), row.unicode) << "byte " << int(row.byte);
        EXPECT_EQ(Ansi::ToByte(QChar(row.unicode)), row.byte) << "byte " << int(row.byte);
    }
    EXPECT_EQ(Ansi::Decode(QByteArray("\x80 \xE4", 3)), QString::fromUtf16(u"€ ä"));
    EXPECT_EQ(Ansi::Encode(QString::fromUtf16(u"Größe: 5 €")), QByteArray("Gr\xF6\xDF" "e: 5 \x80"));
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 and U+009E are C1 controls whose bytes carry other characters.
    for (const char16_t unicode : {u'\u0080', u'\u009E', u'\u0100', u'\u20AD', u'\u4E2D'})
        EXPECT_EQ(Ansi::ToByte(QChar(unicode)), '?') << "U+" << std::hex << int(unicode);

    // Only the unmapped character becomes '?'; its neighbours convert as usual.
    EXPECT_EQ(Ansi::Encode(QString::fromUtf16(u"a\u0100b\u20ACc")), QByteArray("a?b\x80" "c"));
    // A character beyond the 16-bit range is one character.
    EXPECT_EQ(Ansi::Encode(QString::fromUtf16(u"x\U0001F600y")), QByteArray("x?y"));
    // A lone surrogate with no partner also yields a single '?', and the 'z' after it is kept.
    EXPECT_EQ(Ansi::Encode(QString(QChar(0xD800)) + u'z'), QByteArray("?z"));
    // Empty text gives an empty array.
    EXPECT_EQ(Ansi::Encode(QString()), QByteArray());
}
