/*
 * Feeds the bytes that TelegramBuilder produces to the station's Kdm600Decoder and GoogolT1Decoder
 * through DecodePieces. It checks the decoded lines for the acknowledgement sent back, an alarm
 * line carrying the typed code, and no bytes left over. The last test flips every bit of each
 * telegram in turn and expects that no damaged copy gives an alarm line.
 */
#include "SimulatorTestSupport.h"
#include "TestSupport.h"
#include "RecordingTelegramSink.h"

#include "ports/decoders/GoogolT1Decoder.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "simulator/TelegramBuilder.h"

#include <gtest/gtest.h>

// Both ends must agree on every byte: what the simulator builds, the station's decoders of the
// same formats take as one telegram, answer, and turn into the alarm code that was typed.

namespace {

// True when any decoder output line begins with "alarm "; answer lines such as "send 06" don't
// count.
bool AnyAlarm(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("alarm ")))
            return true;
    }
    return false;
}

TEST(StationAgreementTest, Kdm600TelegramIsAcknowledgedAndGivesItsCode)
{
    TelegramFields fields;
    fields.AlarmCode = "4711";
    fields.LineCard = "1:3";
    fields.Type = "30/Robofon";
    fields.Speech = 1;
    const QByteArray telegram = TelegramBuilder::Kdm600(fields, "2406011230").Bytes;
    // Three output lines are expected, the acknowledgement first and the alarm line third.
    const DecodedPieces decoded = DecodePieces(Kdm600Decoder(true), {telegram});
    ASSERT_EQ(decoded.lines.size(), 3);
    EXPECT_EQ(decoded.lines[0], "send 06");
    EXPECT_TRUE(decoded.lines[2].startsWith("alarm 2024-06-01 12:30:00|"));
    EXPECT_TRUE(decoded.lines[2].contains("|4711|"));
    // The alarm line ends with the typed line card and the speech flag 1.
    EXPECT_TRUE(decoded.lines[2].endsWith("|1:3|1"));
    EXPECT_TRUE(decoded.left.isEmpty());
}

TEST(StationAgreementTest, GoogolT1TelegramsPassTheStationsCrcCheckWithTheirSequence)
{
    TelegramBuilder builder;
    TelegramFields fields;
    fields.AlarmCode = "1234 Door open";
    fields.Type = "12/Googol";
    const QByteArray first = builder.GoogolT1(fields, FixedNow()).Bytes;
    const QByteArray second = builder.GoogolT1(fields, FixedNow()).Bytes;
    // Both telegrams arrive as one piece, so the decoder must find the boundary between them,
    // giving three lines each.
    const DecodedPieces decoded = DecodePieces(GoogolT1Decoder(GoogolT1Options{}), {first + second});
    ASSERT_EQ(decoded.lines.size(), 6);
    EXPECT_EQ(decoded.lines[0], "send 06");
    EXPECT_TRUE(decoded.lines[2].contains("|1234|Door open|"));
    // The second acknowledgement differs from the first, so the answer follows each telegram's own
    // sequence.
    EXPECT_EQ(decoded.lines[3], "send 06 81");
    EXPECT_TRUE(decoded.left.isEmpty());

}

// Every single changed bit of a built telegram is refused by the station's check.
TEST(StationAgreementTest, EverySingleBitChangeIsRefused)
{
    TelegramFields fields;
    fields.AlarmCode = "4711";
    fields.LineCard = "1:3";
    fields.Type = "30/Robofon";
    const QByteArray kdm600 = TelegramBuilder::Kdm600(fields, "2406011230").Bytes;
    fields.Type = "12/Googol";
    const QByteArray googol = TelegramBuilder().GoogolT1(fields, FixedNow()).Bytes;
    // Both undamaged telegrams must give an alarm first; otherwise the loop below could pass
    // without testing anything.
    ASSERT_TRUE(AnyAlarm(DecodePieces(Kdm600Decoder(false), {kdm600}).lines));
    ASSERT_TRUE(AnyAlarm(DecodePieces(GoogolT1Decoder(GoogolT1Options{}), {googol}).lines));
    for (const QByteArray& telegram : {kdm600, googol}) {
        for (qsizetype at = 0; at < telegram.size(); ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray damaged = telegram;
                // XOR with 1 << bit flips exactly one bit of the copy and leaves the original
                // telegram intact.
                damaged[at] = static_cast<char>(damaged.at(at) ^ (1 << bit));
                // The two telegrams differ, so comparing with kdm600 picks the decoder of the
                // telegram's own format.
                const QStringList lines = telegram == kdm600
                                              ? DecodePieces(Kdm600Decoder(false), {damaged}).lines
                                              : DecodePieces(GoogolT1Decoder(GoogolT1Options{}), {damaged}).lines;
                EXPECT_FALSE(AnyAlarm(lines)) << "byte " << at << " bit " << bit;
            }
        }
    }
}

}  // namespace
