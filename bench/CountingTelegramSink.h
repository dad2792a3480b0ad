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
