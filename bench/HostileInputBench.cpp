// What a hostile peer can send each decoder: 4 MiB of STX floods, long texts with and without
// their end, and garbage, in one piece and in pieces of one TCP segment (1460 bytes). Every
// run must stay linear in the input: bytes per second do not fall as the input grows.
#include "bench/CountingTelegramSink.h"
#include "ports/decoders/ExportAnswerDecoder.h"
#include "ports/decoders/GoogolT1Decoder.h"
#include "ports/decoders/Kdm600Decoder.h"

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
