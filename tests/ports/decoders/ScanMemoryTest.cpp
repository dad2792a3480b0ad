// A decoder that remembers how far its passes got must do exactly what a full pass over the
// whole held text does, however the text arrives: each input below is decoded once with one
// memory for all pieces and once with a fresh memory per piece, and both must agree after
// every piece.
#include "ports/decoders/LarmTelegramDecoder.h"
#include "ports/decoders/SOSAccessV4Decoder.h"
#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TextTelegramDecoder.h"
#include "platform/Ansi.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Decode = std::function<void(QByteArray&, TelegramSink&, ScanMemory&)>;

// Every call, in order.
class Recording : public TelegramSink {
public:
    // Each sink call is appended as one text line in call order, so two runs can be compared with
    // one list equality.
    QStringList lines;
    void SendBytes(const QByteArray& bytes) override { lines << "send " + Ansi::Decode(bytes); }
    void MarkTelegramReceived() override { lines << QStringLiteral("mark"); }
    void AppendAlarm(const AlarmEntryArguments& a) override
    {
        // The four fields of an alarm are joined with '|', so a change in any one of them shows up
        // as a changed line.
        lines << "alarm " + a.DefaultAlarmCode + u'|' + a.ExtraText + u'|' + a.Originator + u'|' + a.XMLDocument;
    }
    // A fixed time keeps anything that depends on the clock identical between the remembering run
    // and the full run.
    DateValue Now() override { return DateValue(45000.5); }
};

// Whole, byte by byte, and in random pieces of 1 to 40 bytes.
QList<QList<QByteArray>> Splits(const QByteArray& input)
{
    // Split 0 holds the whole input in one piece, split 1 one byte per piece, and split 2 random
    // pieces.
    QList<QList<QByteArray>> splits{{input}, {}, {}};
    for (char byte : input)
        splits[1] << QByteArray(1, byte);
    // The fixed seed 7 repeats the same random split on every run, so a failure can be reproduced.
    QRandomGenerator random(7);
    for (qsizetype at = 0; at < input.size();) {
        // bounded(1, 41) yields 1 to 40. mid() clips the last piece, so for a 100-byte input
        // drawing 30, 40 and 35 the pieces are 30, 40 and 30 bytes.
        const qsizetype size = random.bounded(1, 41);
        splits[2] << input.mid(at, size);
        at += size;
    }
    return splits;
}

void ExpectSameAsFullPasses(const char* name, const Decode& decode, const QByteArray& input)
{
    for (const QList<QByteArray>& pieces : Splits(input)) {
        SCOPED_TRACE(testing::Message() << name << ", " << pieces.size() << " pieces");
        Recording remembering;
        Recording full;
        QByteArray rememberingBuffer;
        QByteArray fullBuffer;
        // This one memory is shared by every piece of this split. It carries what earlier passes
        // found into later calls.
        ScanMemory memory;
        for (qsizetype index = 0; index < pieces.size(); ++index) {
            rememberingBuffer += pieces[index];
            fullBuffer += pieces[index];
            decode(rememberingBuffer, remembering, memory);
            // A fresh memory makes the decoder scan the whole held buffer again, which is the full
            // pass that the remembering run must match.
            ScanMemory fresh;
            decode(fullBuffer, full, fresh);
            ASSERT_EQ(remembering.lines, full.lines) << "piece " << index;
            // The decoders remove consumed text from the buffer, so the buffers must also match
            // piece by piece. ASSERT stops at the first piece where the runs differ.
            ASSERT_EQ(rememberingBuffer, fullBuffer) << "piece " << index;
        }
    }
}

QByteArray Larm(const char* id)
{
    return QByteArray("<LarmTelegram><Anvandare>u</Anvandare><LarmTyp>3</LarmTyp><LarmId>") + id +
           "</LarmId><TillaggsInfo>info</TillaggsInfo></LarmTelegram>";
}

QByteArray Alarm(const char* reference)
{
    return QByteArray("<AlarmRequest><Reference>") + reference + "</Reference><TransmitterCode>4711</TransmitterCode>"
                                                               "<EventCode>130</EventCode></AlarmRequest>";
}

QByteArray Ping(const char* reference)
{
    return QByteArray("<PingRequest><Reference>") + reference + "</Reference></PingRequest>";
}

TEST(ScanMemoryTest, XmlDecodersFindWhatAFullPassFinds)
{
    // A new decoder is built on every call, so only the ScanMemory can carry state from one piece
    // to the next.
    const Decode larm = [](QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) {
        LarmTelegramDecoder(LarmTelegramDecoder::Format::SOSAccessMini).Decode(buffer, sink, memory);
    };
    const Decode v4 = [](QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) {
        SOSAccessV4Decoder::Decode(buffer, sink, memory);
    };
    // Each row holds a reference to the larm or v4 lambda, which stay alive for the loop. The byte
    // row gives an explicit length of 8 so that its NUL bytes are kept rather than cut off at the
    // first one.
    const struct {
        const char* name;
        const Decode& decode;
        QByteArray input;
    } rows[] = {
        {"telegrams back to back, then one unfinished", larm, Larm("1") + Larm("2") + Larm("3").left(70)},
        {"stray end tags and tags in any case", larm,
         "</LarmTelegram>junk" + Larm("1") + "</larmtelegram><LARMTELEGRAM><LarmId>2</LarmId></LarmTelegram>" +
             "<LarmTelegram" + Larm("3")},
        {"a start tag inside an unfinished telegram", larm, "<LarmTelegram><LarmId>1" + Larm("2") + Larm("3")},
        {"bytes of every value between telegrams", larm,
         QByteArray("\x00\xff\xc5<\xe5</", 8) + Larm("1") + QByteArray("\xb5\x8a<<", 4) + Larm("2")},
        {"pings before, between and after alarm requests", v4,
         Ping("1") + Alarm("2") + Ping("3") + Alarm("4") + Ping("5") + Ping("6").left(30)},
        {"an unfinished alarm request with pings behind it", v4, Alarm("1").left(40) + Ping("2") + Ping("3") + Alarm("4")},
        {"stray and lower-case tags", v4,
         "</PingRequest></AlarmRequest>" + Alarm("1").toLower() + "<pingrequest>" + Ping("2") + Alarm("3")},
    };
    for (const auto& row : rows)
        ExpectSameAsFullPasses(row.name, row.decode, row.input);
}

TEST(ScanMemoryTest, TextDecoderFindsWhatAFullPassFinds)
{
    TextTelegramOptions stxEtx;
    TextTelegramOptions lines;
    lines.WrapWithSTXETX = false;
    // With STX/ETX wrapping off, each line is a telegram, and with RequireNumericIdCode off, a
    // line need not start with a numeric code.
    lines.RequireNumericIdCode = false;
    // The options are captured by value, so each Decode owns its own copy of them.
    const auto decoder = [](const TextTelegramOptions& options) -> Decode {
        return [options](QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) {
            TextTelegramDecoder(options).Decode(buffer, sink, memory);
        };
    };
    const struct {
        const char* name;
        // Here the row holds Decode by value, because decoder() returns temporaries that a
        // reference would outlive.
        Decode decode;
        QByteArray input;
    } rows[] = {
        {"STX ETX with noise, tabs and form feeds", decoder(stxEtx),
         "noise\x02" "1001 Fire\tin\x0c hall\x03junk\x03\x02" "2002 Door\x03\x02" "3003 unfinished"},
        {"ETX without STX drops all", decoder(stxEtx), "no start\x03\x02" "1001 Fire\x03tail"},
        {"lines with CR, tabs and an unfinished one", decoder(lines),
         "1001 Fire\r\nline\ttwo\n\r\n\x0c\n1002 partial"},
    };
    for (const auto& row : rows)
        ExpectSameAsFullPasses(row.name, row.decode, row.input);
}

// Searches resume behind what earlier searches saw, and forget what was dropped.
TEST(ScanMemoryTest, SearchResumesAndForgetsDroppedText)
{
    ResumableSearch search("</End>");
    QByteArray text = "abc</E";
    // Not found: the text ends in "</E", which is only the start of the tag.
    EXPECT_EQ(search.IndexIn(text, 0), -1);
    text += "ND>";
    // The partial tag from the previous call, completed by the new bytes, is found at 3. The match
    // ignores case, since "</END>" matches "</End>".
    EXPECT_EQ(search.IndexIn(text, 0), 3);
    EXPECT_EQ(search.IndexIn(text, 4), -1);
    text += "</end>";
    // The text is "abc</END></end>". The search starts at 4, past the first tag, and finds the
    // lower-case one at 9.
    EXPECT_EQ(search.IndexIn(text, 4), 9);
    // DropFront must be called together with each removal from the text, so that positions the
    // search remembers stay aligned with the shortened text.
    search.DropFront(9);
    text.remove(0, 9);
    EXPECT_EQ(search.IndexIn(text, 0), 0);
    search.DropFront(6);
    // After dropping everything, replacement text is searched from scratch, which finds the tag at
    // 1.
    text = "x</END>";
    EXPECT_EQ(search.IndexIn(text, 0), 1);
}

}  // namespace
