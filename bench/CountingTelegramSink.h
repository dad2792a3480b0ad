#pragma once

#include "ports/decoders/TelegramSink.h"

#include <benchmark/benchmark.h>

// Counts what a decoder does, at the cost of a counter.
class CountingTelegramSink : public TelegramSink {
public:
    qint64 events = 0;
    qint64 replies = 0;
    void SendBytes(const QByteArray&) override { ++replies; }
    void MarkTelegramReceived() override {}
    void AppendAlarm(const AlarmEntryArguments& arguments) override
    {
        benchmark::DoNotOptimize(arguments.DefaultAlarmCode.constData());
        ++events;
    }
    DateValue Now() override { return DateValue(45356.5); }
};

// A stream decoded as it arrives in pieces of state.range(0) bytes: bytes and events per second.
template <typename Decoder>
void DecodeInPieces(benchmark::State& state, const Decoder& decoder, const QByteArray& stream)
{
    const qsizetype pieceSize = state.range(0);
    CountingTelegramSink sink;
    for (auto _ : state) {
        QByteArray buffer;
        for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
            buffer.append(stream.constData() + at, qMin(pieceSize, stream.size() - at));
            decoder.Decode(buffer, sink);
        }
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.SetItemsProcessed(sink.events);
}
