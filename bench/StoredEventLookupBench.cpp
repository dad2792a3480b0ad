// Finding the stored events that a new event repeats or resets, in stores of 10,000 and 100,000
// events with ten events to an object, half of them waiting for their reset. Both lookups are
// made for every new event the station takes.
#include "core/events/EventMatchKeys.h"
#include "core/events/EventStatus.h"
#include "core/events/StoredEventList.h"
#include "core/events/cAlarm.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int EventsPerObject = 10;

QString ObjectCode(int object)
{
    return QString::number(100000 + object);
}

cAlarm Event(int object, const char* typeCode)
{
    cAlarm event;
    event.m_IdCode = ObjectCode(object);
    event.m_TranslationFile = QStringLiteral("Objects");
    event.m_ProtocolType = QStringLiteral("Text");
    event.m_TypeCode = QString::fromLatin1(typeCode);
    return event;
}

// The objects' events mixed as they arrive at a station.
StoredEventList::Events Store(int events)
{
    const int objects = events / EventsPerObject;
    StoredEventList::Events stored;
    stored.reserve(std::size_t(events));
    for (int index = 0; index < events; ++index) {
        auto event = std::make_shared<cAlarm>(Event(index % objects, "12"));
        event->m_ResetTypeCode = QStringLiteral("13");
        event->m_Status = index % 2 ? EventStatus::WaitingForReset : EventStatus::New;
        event->m_FilePointer = index;
        stored.push_back(std::move(event));
    }
    return stored;
}

// One lookup for each object in turn; keyOf gives an object's keys, lookup asks the list.
template <typename KeyOf, typename Lookup>
void MeasureLookup(benchmark::State& state, KeyOf keyOf, Lookup lookup)
{
    const int events = int(state.range(0));
    StoredEventList list;
    list = Store(events);
    std::vector<decltype(keyOf(0))> keys;
    for (int object = 0; object < events / EventsPerObject; ++object)
        keys.push_back(keyOf(object));
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup(list, keys[next++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_FirstOpen(benchmark::State& state)
{
    const std::function<bool(const cAlarm&)> any = [](const cAlarm&) { return true; };
    MeasureLookup(
        state, [](int object) { return EventMatchKeys::RepeatOf(Event(object, "12")); },
        [&](const StoredEventList& list, EventMatchKeys::Key key) { return list.FirstOpen(key, any); });
}

void BM_Waiting(benchmark::State& state)
{
    MeasureLookup(
        state, [](int object) { return EventMatchKeys::ResetOf(Event(object, "13")); },
        [](const StoredEventList& list, const EventMatchKeys::Keys& keys) { return list.Waiting(keys); });
}

}  // namespace

BENCHMARK(BM_FirstOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Waiting)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);
