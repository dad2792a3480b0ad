// The type-code lookup of one event with a translation of 10 and of 10,000 type codes. An
// event must not cost more with the larger type-code file (goal: within 1.5 times).
#include "bench/TextPortStation.h"
#include "intake/lookup/LookupRules.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ObjectCount = 100;
// One event in ten names a type code that no entry has, so a walk would see every entry.
constexpr int UnknownEvery = 10;

QByteArray TypeCode(int index)
{
    return QByteArray::number(10000 + index).right(5);
}

QByteArray TypeCodeFile(int count)
{
    QByteArray text = "; generated\r\n";
    for (int index = 0; index < count; ++index)
        text += TypeCode(index) + ";" + QByteArray::number(index % 5) + ";Kind " + QByteArray::number(index) +
                (index % 2 ? ";\r\n" : ";" + TypeCode(index + 1) + "\r\n");
    return text;
}

QByteArray IDCodeFile()
{
    QByteArray idCodes = "FORMAT=1,6,7,1,8,5\r\n";
    for (int index = 0; index < ObjectCount; ++index)
        idCodes += QByteArray::number(100000 + index) + ";Object " + QByteArray::number(index) + ";0;;;;;;;\r\n";
    return idCodes;
}

// Type codes from all over the file, and some that it lacks.
QStringList EventCodes(int count)
{
    QStringList codes;
    for (int event = 0; event < 997; ++event) {
        const QByteArray type =
            event % UnknownEvery == 0 ? QByteArray("ZZZZZ") : TypeCode(int(qint64(event) * 7919 % count));
        codes.append(QString::fromLatin1(QByteArray::number(100000 + event % ObjectCount) + "3" + type));
    }
    return codes;
}

// The translation stage of the alarm entry, ID-code and type-code lookup included.
void BM_TranslateEventTypeCodes(benchmark::State& state)
{
    const int count = int(state.range(0));
    TextPortStation station("Kinds", IDCodeFile(), TypeCodeFile(count));
    const QStringList codes = EventCodes(count);
    int next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(station.Translate(codes.at(next++ % codes.size())).alarm->m_TranslatedTypeCode);
    state.SetItemsProcessed(state.iterations());
}

// The type-code step alone.
void BM_ApplyTypeCode(benchmark::State& state)
{
    const int count = int(state.range(0));
    TextPortStation station("Kinds", IDCodeFile(), TypeCodeFile(count));
    const std::shared_ptr<cTranslate> translation = TranslationData().Translations.value(0);
    if (!translation)
        qFatal("no translation loaded");
    const QStringList codes = EventCodes(count);
    int next = 0;
    cAlarm alarm;
    for (auto _ : state) {
        const QString& code = codes.at(next++ % codes.size());
        alarm.m_TypeCode.clear();
        const LookupRules::TypeCodeInput input{code, code, ProtocolSlots::Text, QString(), true, QString()};
        benchmark::DoNotOptimize(LookupRules::ApplyTypeCode(alarm, *translation, input));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_TranslateEventTypeCodes)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyTypeCode)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
