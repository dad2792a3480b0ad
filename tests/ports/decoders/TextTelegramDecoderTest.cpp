/*
 * Checks TextTelegramDecoder against tables of rows. Each Row feeds byte pieces to one decoder
 * built with the row's options, then compares the alarm lines it produced and the bytes it still
 * holds. Wrapped() and Lines() give the two framings, With() changes one option on a copy, and
 * Alarm() renders the expected line, so a row states only the code and the text after it. The
 * three tests cover STX/ETX framing, line-feed framing and character conversions.
 */
#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "ports/decoders/TextTelegramDecoder.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected decoded line. The prefix and the trailing fields are the same for every row
// here, so only the code and the extra text vary. An empty code leaves its field empty, as in
// Alarm("", "Fire in hall") when the first word is not a number.
QString Alarm(const QString& code, const QString& extraText)
{
    return QStringLiteral("alarm 2024-06-01 12:00:00|Text|%1|%2|21||0").arg(code, extraText);
}

// Default options. The rows show that they frame text between STX and ETX, need a numeric first
// word for the code, drop CR and turn LF into a blank.
TextTelegramOptions Wrapped()
{
    return {};
}

// With WrapWithSTXETX off, each LF ends a text and STX/ETX are plain bytes. The parameter lets a
// row accept any first word as the code.
TextTelegramOptions Lines(bool requireNumericIdCode = true)
{
    TextTelegramOptions options;
    options.WrapWithSTXETX = false;
    options.RequireNumericIdCode = requireNumericIdCode;
    return options;
}

// The options are taken by value, so the lambda alters a copy and other rows keep the untouched
// Wrapped() defaults.
template <typename Change>
TextTelegramOptions With(TextTelegramOptions options, Change change)
{
    change(options);
    return options;
}

// left holds the bytes the decoder still keeps after the last piece, so each row checks both what
// was emitted and what waits for more input.
struct Row {
    const char* name;
    TextTelegramOptions options;
    QList<QByteArray> pieces;
    QStringList expected;
    QByteArray left;
};

// All rows share the two EXPECT lines below, so SCOPED_TRACE puts the row's name on any failure.
void Decode(const Row& row)
{
    SCOPED_TRACE(row.name);
    // Rows that split one text over several pieces rely on the same decoder keeping its buffer
    // from piece to piece.
    const DecodedPieces decoded = DecodePieces(TextTelegramDecoder(row.options), row.pieces);
    EXPECT_EQ(decoded.lines, row.expected);
    EXPECT_EQ(decoded.left, row.left);
}

TEST(TextTelegramDecoderTest, WrappedInStxEtx)
{
    // Fields are name, options, input pieces, expected alarm lines and bytes left. A text is
    // emitted only when its ETX arrives. Bytes in front of an STX are dropped once the text is
    // complete, but kept while it still waits.
    const Row rows[] = {
        {"STX 1234 Fire in hall ETX, not answered", Wrapped(), {"\x02" "1234 Fire in hall\x03"},
         {Alarm("1234", "Fire in hall")}, {}},
        {"bytes in front of the STX dropped", Wrapped(), {"junk\r\n\x02" "12 Door\x03"}, {Alarm("12", "Door")}, {}},
        {"blanks around the text removed", Wrapped(), {"\x02   12 Door  \x03"}, {Alarm("12", "Door")}, {}},
        {"STX ETX: no event, removed", Wrapped(), {"\x02\x03"}, {}, {}},
        {"only blanks: no event", Wrapped(), {"\x02   \x03"}, {}, {}},
        {"split over two pieces: event with the end mark", Wrapped(), {"\x02" "12 Fi", "re\x03"}, {Alarm("12", "Fire")}, {}},
        {"two texts in one piece, in order", Wrapped(), {"\x02" "1 A\x03\x02" "2 B\x03"},
         {Alarm("1", "A"), Alarm("2", "B")}, {}},
        {"one text and the start of the next", Wrapped(), {"\x02" "1 A\x03\x02" "2 B"}, {Alarm("1", "A")}, "\x02" "2 B"},
        {"waiting text keeps what stands in front of its STX", Wrapped(), {"xy\x02" "1 A"}, {}, "xy\x02" "1 A"},
        {"an ETX without STX empties the buffer", Wrapped(), {"junk\x03"}, {}, {}},
        {"an ETX in front of the STX: the text waits for its own", Wrapped(), {"junk\x03\x02" "12 A"}, {}, "\x02" "12 A"},
        {"first word not a number: no code", Wrapped(), {"\x02" "Fire in hall\x03"}, {Alarm("", "Fire in hall")}, {}},
        {"any first word when numbers are not required",
         With(Wrapped(), [](TextTelegramOptions& o) { o.RequireNumericIdCode = false; }), {"\x02" "Fire in hall\x03"},
         {Alarm("Fire", "in hall")}, {}},
        {"form feeds and tabs removed, not replaced", Wrapped(), {"\x02" "1\t2 Fi\x0Cre\x03"}, {Alarm("12", "Fire")}, {}},
        {"CR removed and LF made a blank inside the text", Wrapped(), {"\x02" "12 Fire\r\nin hall\r\n\x03"},
         {Alarm("12", "Fire in hall")}, {}},
        {"LF replaced by the configured character",
         With(Wrapped(), [](TextTelegramOptions& o) { o.TextCrLfReplaceCharacter = 95; }), {"\x02" "12 Fire\nhall\x03"},
         {Alarm("12", "Fire_hall")}, {}},
        {"code alone", Wrapped(), {"\x02" "4711\x03"}, {Alarm("4711", "")}, {}},
    };
    // Each row builds its own decoder, so no buffer carries over from one row to the next.
    for (const Row& row : rows)
        Decode(row);
}

TEST(TextTelegramDecoderTest, LinesEndedByLineFeed)
{
    // Here CR is removed as it arrives, so an unfinished line waits without it. An empty line,
    // whether CR LF or a lone LF, gives no event.
    const Row rows[] = {
        {"Fire alarm CR LF: numbers required, no code", Lines(), {"Fire alarm\r\n"}, {Alarm("", "Fire alarm")}, {}},
        {"Fire alarm CR LF: numbers not required", Lines(false), {"Fire alarm\r\n"}, {Alarm("Fire", "alarm")}, {}},
        {"two lines in one piece, in order", Lines(), {"1 A\n2 B\r\n"}, {Alarm("1", "A"), Alarm("2", "B")}, {}},
        {"split line: event with the line feed", Lines(), {"12 Do", "or\r", "\n"}, {Alarm("12", "Door")}, {}},
        {"unfinished line waits, its CR already gone", Lines(), {"12 Do\r"}, {}, "12 Do"},
        {"empty line: no event", Lines(), {"\r\n\n"}, {}, {}},
        {"STX and ETX are text here", Lines(false), {"\x02" "12 A\n"}, {Alarm("\x02" "12", "A")}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(TextTelegramDecoderTest, Conversions)
{
    // Conversions act on the text between the marks. AdjustTabAndSpace shrinks runs of blanks and
    // tabs to one blank, and the two DOS options remap letters. Without those options the bytes
    // are read as Windows-1252, so byte 0xF6 gives ö.
    const Row rows[] = {
        {"runs of blanks shrink with AdjustTabAndSpace",
         With(Wrapped(), [](TextTelegramOptions& o) { o.AdjustTabAndSpace = true; }), {"\x02" "12  Fire \t  in   hall\x03"},
         {Alarm("12", "Fire in hall")}, {}},
        {"runs of blanks stay without it", Wrapped(), {"\x02" "12 Fire   hall\x03"}, {Alarm("12", "Fire   hall")}, {}},
        {"Swedish 7-bit letters", With(Wrapped(), [](TextTelegramOptions& o) { o.DOS7bitASCIItoISOLatin1 = true; }),
         {"\x02" "12 M|rk d}rr\x03"}, {Alarm("12", QStringLiteral("Mörk dårr"))}, {}},
        {"PC-8 letters", With(Wrapped(), [](TextTelegramOptions& o) { o.DOS8bitASCIItoISOLatin1 = true; }),
         {"\x02" "12 Gr\x94n\x03"}, {Alarm("12", QStringLiteral("Grön"))}, {}},
        {"bytes are Windows-1252 text", Wrapped(), {"\x02" "12 Gr\xF6n\x03"}, {Alarm("12", QStringLiteral("Grön"))}, {}},
    };
    for (const Row& row : rows)
        Decode(row);
}

}  // namespace
