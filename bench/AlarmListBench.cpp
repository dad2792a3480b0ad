// The alarm lists with 100,000 events: filling a list, one new event on a full list, unsorted
// and sorted (where it goes to its place), sorting by time and by text, and finding a row or
// an event by its key. Adding, removing and finding should not grow with the list; a sort
// grows as n log n. A new event on a sorted list and a sort also give the tenths of their own
// processor times (t010 .. t100: the time that a tenth, two tenths .. all of them stayed within).
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/templates/AlarmFieldKeys.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FullList = 100000;

std::vector<std::shared_ptr<const cAlarm>> Events(int count)
{
    QRandomGenerator random(count);
    std::vector<std::shared_ptr<const cAlarm>> events;
    events.reserve(size_t(count));
    for (int record = 1; record <= count; ++record) {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = record;
        alarm->m_AlarmId = record;
        alarm->m_Status = qint16(random.bounded(5));
        alarm->m_TimeStamp = DateValue(45000.0 + random.bounded(86400 * 30) / 86400.0);
        alarm->m_TranslatedPrio = QString::number(random.bounded(9));
        alarm->m_TranslatedIDCode = QStringLiteral("Object %1").arg(random.bounded(5000));
        alarm->m_TranslatedTypeCode = QStringLiteral("Burglary");
        events.push_back(alarm);
    }
    return events;
}

const QList<int> Columns = {AlarmFieldKeys::Number, AlarmFieldKeys::DateTime, AlarmFieldKeys::TrPrio,
                            AlarmFieldKeys::TrIdCode, AlarmFieldKeys::TrTypeCode};

struct FullModel {
    std::vector<std::shared_ptr<const cAlarm>> events = Events(FullList);
    AlarmListModel model;
    FullModel()
    {
        model.SetColumns(Columns);
        for (const auto& alarm : events)
            model.ShowEvent(alarm);
    }
};

// The processor time of this thread, the one the list lives in; others' use of the core (the
// machine is shared) does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Each call of step timed on its own, after an untimed call of prepare; the tenths of those
// times as counters, in units of perSecond (1e6: microseconds).
template <typename Prepare, typename Step>
void TimeTenths(benchmark::State& state, double perSecond, Prepare prepare, Step step)
{
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const double start = ThreadSeconds();
        step();
        times.push_back((ThreadSeconds() - start) * perSecond);
    }
    std::sort(times.begin(), times.end());
    for (int tenth = 1; tenth <= 10; ++tenth) {
        const size_t at = std::max<size_t>(1, times.size() * size_t(tenth) / 10) - 1;
        const std::string name = QStringLiteral("t%1").arg(tenth * 10, 3, 10, QChar(u'0')).toStdString();
        state.counters[name] = times.empty() ? 0.0 : times[at];
    }
}

void BM_FillList(benchmark::State& state)
{
    const auto events = Events(FullList);
    AlarmListModel model;
    model.SetColumns(Columns);
    for (auto _ : state) {
        model.Clear();
        for (const auto& alarm : events)
            model.ShowEvent(alarm);
    }
    state.SetItemsProcessed(state.iterations() * FullList);
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);

void BM_NewEventOnFullList(benchmark::State& state)
{
    FullModel full;
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_FilePointer = FullList + 1;
    for (auto _ : state) {
        full.model.ShowEvent(alarm);
        // Taken off again, so the list keeps its size.
        full.model.RemoveKey(alarm->ListKey());
    }
}
BENCHMARK(BM_NewEventOnFullList)->Unit(benchmark::kMicrosecond);

// A new event on a full list sorted by a column: each lands in its place and is taken off
// again. Its texts and times are drawn like the list's, so it lands anywhere.
void NewEventOnSortedList(benchmark::State& state, int column)
{
    FullModel full;
    full.model.sort(column, Qt::AscendingOrder);
    const auto arriving = Events(1000);
    size_t next = 0;
    std::shared_ptr<const cAlarm> shown;
    // Only the arrival is timed; the one before is taken off first, so the list keeps its size.
    TimeTenths(
        state, 1e6,
        [&] {
            if (shown)
                full.model.RemoveKey(shown->ListKey());
            // A copy of its own, since the list's events cannot be changed.
            auto copy = std::make_shared<cAlarm>(*arriving[next++ % arriving.size()]);
            copy->m_FilePointer = FullList + 1;
            shown = std::move(copy);
        },
        [&] { full.model.ShowEvent(shown); });
}

void BM_NewEventOnListSortedByTime(benchmark::State& state)
{
    NewEventOnSortedList(state, 2);
}
BENCHMARK(BM_NewEventOnListSortedByTime)->Unit(benchmark::kMicrosecond);

void BM_NewEventOnListSortedByText(benchmark::State& state)
{
    NewEventOnSortedList(state, 4);
}
BENCHMARK(BM_NewEventOnListSortedByText)->Unit(benchmark::kMicrosecond);

// Each sort starts from the order of another column, as when the operator clicks one header
// after another: the rows stand in no order of the sorted column.
void Sort(benchmark::State& state, int column, int before)
{
    FullModel full;
    bool ascending = true;
    TimeTenths(
        state, 1e3, [&] { full.model.sort(before, Qt::AscendingOrder); },
        [&] {
            full.model.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            ascending = !ascending;
        });
    state.SetItemsProcessed(state.iterations() * FullList);
}

void BM_SortByTime(benchmark::State& state)
{
    Sort(state, 2, 4);
}
BENCHMARK(BM_SortByTime)->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& state)
{
    Sort(state, 4, 2);
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

void BM_RowOfKey(benchmark::State& state)
{
    FullModel full;
    QRandomGenerator random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(full.model.RowOfKey(QStringLiteral("K%1").arg(random.bounded(1, FullList + 1))));
}
BENCHMARK(BM_RowOfKey);

// The event of a row: a walk over the store in its order.
void BM_FindAlarmByKey(benchmark::State& state)
{
    StoredEvents().Reload(Events(FullList));
    QRandomGenerator random(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindAlarmByKey(QStringLiteral("K%1").arg(random.bounded(1, FullList + 1))));
    StoredEvents().Reload({});
}
BENCHMARK(BM_FindAlarmByKey)->Unit(benchmark::kMicrosecond);

}  // namespace
