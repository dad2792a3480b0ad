/*
 * Checks how KDM600 export telegrams are built from queued events. Build is compared with fixed
 * byte strings, and ProtocolByte with a table of protocol texts. A round trip feeds each built
 * telegram through Kdm600Decoder, then builds it again from the decoded event, and expects the
 * same bytes. At and Queued supply the timestamp and a queued telegram that holds only a code and
 * a protocol text.
 */
#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "ports/decoders/Kdm600ExportTelegram.h"

#include <gtest/gtest.h>

namespace {

// Turns a local date and time into a DateValue through QDateTime.
DateValue At(int year, int month, int day, int hour, int minute, int second)
{
    return DateValue::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Only the alarm code and the protocol text are set; every other field keeps its default.
c26ByteTelegram Queued(const QString& code, const QString& protocol)
{
    c26ByteTelegram telegram;
    telegram.m_AlarmCode = code;
    telegram.m_ProtocolType = protocol;
    return telegram;
}

// Check characters from an independent implementation.
TEST(Kdm600ExportTelegramTest, Build)
{
    struct Row {
        const char* name;
        c26ByteTelegram telegram;
        QByteArray expected;
    };
    // The seconds are 59, yet every expected telegram holds "2403151020", so the seconds are
    // dropped rather than rounded up to the next minute.
    const DateValue now = At(2024, 3, 15, 10, 20, 59);
    // A code shorter than eight characters is padded with blanks to eight, and a longer one keeps
    // its first eight. "4A" gives 'J', "30" gives '0', and "1FF" is out of range, so it gives '0'
    // as well.
    const Row rows[] = {
        {"code 1234, protocol 30", Queued("1234", "30"), Bytes("\x02  P2403151020\x00" "0" "1234    " "\x03" "\x65")},
        {"ten-character code cut to eight", Queued("ABCDEFGHIJ", "4A"),
         Bytes("\x02  P2403151020\x00" "J" "ABCDEFGH" "\x03" "\x13")},
        {"code 12345 padded", Queued("12345", "1FF"), Bytes("\x02  P2403151020\x00" "0" "12345   " "\x03" "\x70")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Kdm600ExportTelegram::Build(row.telegram, now), row.expected);
    }
}

TEST(Kdm600ExportTelegramTest, ProtocolByteIsTheHexadecimalValueOrZeroOutsideTheByteRange)
{
    struct Row {
        const char* text;
        char byte;
    };
    // Values above 0xFF give the character '0' (0x30), while an empty text or one with no value
    // gives 0x00. A non-hexadecimal character still takes a digit place worth zero, so "1G" reads
    // as 0x10.
    const Row rows[] = {
        {"4A", 0x4A}, {"4a", 0x4A}, {"30", '0'}, {"ff", char(0xFF)}, {"0", 0x00},
        {"1FF", '0'}, {"100", '0'}, {"FFFFFFFFFF", '0'},
        // Letters that are no hexadecimal digit add nothing to the value.
        {"XY", 0x00}, {"1G", 0x10}, {"", 0x00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Kdm600ExportTelegram::ProtocolByte(row.text), row.byte);
    }
}

// What the station exports, a KDM600 station reads back as the same event, and that
// event builds the same bytes again.
TEST(Kdm600ExportTelegramTest, BuiltTelegramDecodesAndBuildsTheSameBytes)
{
    for (const c26ByteTelegram& queued : {Queued("1234", "30"), Queued("AB 7", "42"), Queued("X", "53")}) {
        const QByteArray bytes = Kdm600ExportTelegram::Build(queued, At(2031, 12, 24, 18, 5, 0));
        RecordingTelegramSink sink;
        QByteArray buffer = bytes;
        // The decoder consumes the buffer, so it works on a copy and bytes stays intact for the
        // final comparison.
        Kdm600Decoder(true).Decode(buffer, sink);
        ASSERT_EQ(sink.alarms.size(), 1);
        const AlarmEntryArguments& event = sink.alarms.first();
        EXPECT_EQ(RecordingTelegramSink::Time(event), "2031-12-24 18:05:00");
        // The line card byte Build writes decodes as "0:0".
        EXPECT_EQ(event.LineCardNumber, "0:0");
        EXPECT_EQ(event.TranslationNumberToUse,
                  Kdm600Decoder::ProtocolOf(Kdm600ExportTelegram::ProtocolByte(queued.m_ProtocolType)).Slot);
        // The decoded code goes back in with the original protocol text and the decoded time, so
        // equal bytes show that code, time and protocol byte all survive the trip.
        const c26ByteTelegram again = Queued(event.DefaultAlarmCode, queued.m_ProtocolType);
        EXPECT_EQ(Kdm600ExportTelegram::Build(again, event.AlarmTime.value<DateValue>()), bytes);
    }
}

}  // namespace
