// What a hostile peer can send each decoder: 4 MiB of STX floods, long texts with and without
// their end, and garbage, in one piece and in pieces of one TCP segment (1460 bytes). Every
// run must stay linear in the input: bytes per second do not fall as the input grows.
// The text and XML decoders are also fed one telegram that never ends, as much of it as a port
// holds (64 KiB), one byte at a time; each such run must take less than 50 ms.
#include "bench/CountingTelegramSink.h"
#include "ports/port/PortTables.h"
#include "ports/decoders/ExportAnswerDecoder.h"
#include "ports/decoders/GoogolT1Decoder.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "ports/decoders/LarmTelegramDecoder.h"
#include "ports/decoders/SOSAccessV4Decoder.h"
#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TextTelegramDecoder.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype InputSize = 4 * 1024 * 1024;
constexpr qsizetype Segment = 1460;

enum Input { StxFlood, LongTexts, EndlessTexts, Garbage };

QByteArray Hostile(Input kind)
{
    QByteArray input;
    input.reserve(InputSize);
    QRandomGenerator random(31);
    while (input.size() < InputSize) {
        switch (kind) {
        case StxFlood:
            input += '\x02';
            break;
        case LongTexts:
            input += '\x02' + QByteArray(4000, 'a') + '\x03';
            break;
        case EndlessTexts:
            input += '\x02' + QByteArray(4000, 'a');
            break;
        case Garbage:
            input += char(random.bounded(256));
            break;
        }
    }
    input.truncate(InputSize);
    return input;
}

// piece 0: the whole input in one piece.
template <typename DecodeOne>
void Feed(benchmark::State& state, DecodeOne decode)
{
    const QByteArray input = Hostile(Input(state.range(0)));
    const qsizetype piece = state.range(1) == 0 ? input.size() : state.range(1);
    for (auto _ : state) {
        QByteArray buffer;
        for (qsizetype at = 0; at < input.size(); at += piece) {
            buffer.append(input.constData() + at, qMin(piece, input.size() - at));
            decode(buffer);
        }
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

void HostileKdm600(benchmark::State& state)
{
    const Kdm600Decoder decoder(false);
    CountingTelegramSink sink;
    Feed(state, [&](QByteArray& buffer) { decoder.Decode(buffer, sink); });
}

void HostileGoogolT1(benchmark::State& state)
{
    const GoogolT1Decoder decoder{GoogolT1Options{}};
    CountingTelegramSink sink;
    Feed(state, [&](QByteArray& buffer) { decoder.Decode(buffer, sink); });
}

void HostileExportAnswers(benchmark::State& state)
{
    QList<c26ByteTelegram> queue;
    Feed(state, [&](QByteArray& buffer) { ExportAnswerDecoder::Decode(buffer, queue); });
}

// The start of a telegram, then filler up to a full port buffer, each byte a piece of its own.
template <typename DecodeOne>
void Drip(benchmark::State& state, const QByteArray& start, DecodeOne decode)
{
    const QByteArray input = start + QByteArray(PortTables::AlarmBufferLimit - start.size(), 'a');
    for (auto _ : state) {
        QByteArray buffer;
        ScanMemory memory;
        for (const char byte : input) {
            buffer.append(byte);
            decode(buffer, memory);
        }
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

// range(0): 1 texts in STX and ETX, 0 lines ended by LF.
void DrippedText(benchmark::State& state)
{
    TextTelegramOptions options;
    options.WrapWithSTXETX = state.range(0) != 0;
    const TextTelegramDecoder decoder(options);
    CountingTelegramSink sink;
    Drip(state, options.WrapWithSTXETX ? "\x02" "1001 " : "1001 ",
         [&](QByteArray& buffer, ScanMemory& memory) { decoder.Decode(buffer, sink, memory); });
}

void DrippedXmlAlarmTelegram(benchmark::State& state)
{
    const LarmTelegramDecoder decoder(LarmTelegramDecoder::Format::SOSAccessMini);
    CountingTelegramSink sink;
    Drip(state, "<LarmTelegram><LarmId>1001</LarmId><TillaggsInfo>",
         [&](QByteArray& buffer, ScanMemory& memory) { decoder.Decode(buffer, sink, memory); });
}

void DrippedXmlAlarmRequest(benchmark::State& state)
{
    CountingTelegramSink sink;
    Drip(state, "<AlarmRequest><Reference>1</Reference><EventText>",
         [&](QByteArray& buffer, ScanMemory& memory) { SOSAccessV4Decoder::Decode(buffer, sink, memory); });
}

void Inputs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"input", "piece"});
    for (const int input : {StxFlood, LongTexts, EndlessTexts, Garbage}) {
        for (const int piece : {0, int(Segment)})
            bench->Args({input, piece});
    }
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(HostileKdm600)->Apply(Inputs);
BENCHMARK(HostileGoogolT1)->Apply(Inputs);
BENCHMARK(HostileExportAnswers)->Apply(Inputs);
BENCHMARK(DrippedText)->ArgName("stxEtx")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(DrippedXmlAlarmTelegram)->Unit(benchmark::kMillisecond);
BENCHMARK(DrippedXmlAlarmRequest)->Unit(benchmark::kMillisecond);
