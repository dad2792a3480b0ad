/*
 * Collects events in ascending order of their timestamps, in blocks of entries; m_starts holds the
 * overall index of each block's first entry and m_size the total. Insert binary-searches with
 * TimeAt, then InsertAt places the entry in its block and splits the block when it grows too
 * large. Take moves every event out in order and leaves the collection empty.
 */
#include "core/events/EventTimeOrder.h"

#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace {
constexpr qsizetype BlockSize = 512;
}  // namespace

void EventTimeOrder::Insert(std::shared_ptr<cAlarm> alarm)
{
    const double time = alarm->m_TimeStamp.Serial();
    if (m_size == 0) {
        InsertAt(0, Entry{time, std::move(alarm)});
        return;
    }
    // Positions counted from 0; the first probe is the middle rounded half to even.
    bool after = true;
    qsizetype high = m_size;
    qsizetype low = 0;
    // Example: times 1, 2, 3 and a new 2.5: middle 2 probes 3, high becomes 2; middle 1 probes 2,
    // low becomes 1; middle 1 again, low equals middle, so the event goes to index 2.
    qsizetype middle = CLng(double(high) / 2.0);
    for (;;) {
        const double probe = TimeAt(middle);
        if (time < probe) {
            after = false;
            if (high == middle)
                break;
            high = middle;
        } else if (time > probe) {
            after = true;
            if (low == middle)
                break;
            low = middle;
        } else {
            // An equal time goes right after the equal entry probed.
            low = middle;
            after = true;
            break;
        }
        middle = low + (high - low) / 2;
    }
    InsertAt(after ? low + 1 : high, Entry{time, std::move(alarm)});
}

std::vector<std::shared_ptr<cAlarm>> EventTimeOrder::Take()
{
    std::vector<std::shared_ptr<cAlarm>> events;
    events.reserve(size_t(m_size));
    for (std::vector<Entry>& block : m_blocks) {
        for (Entry& entry : block)
            events.push_back(std::move(entry.alarm));
    }
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
    return events;
}

qsizetype EventTimeOrder::BlockOf(qsizetype index) const
{
    // The last block whose start is not past index: with starts 0, 512, 1024 an index of 512 finds
    // 1024 at position 2, so block 1.
    return qsizetype(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
}

double EventTimeOrder::TimeAt(qsizetype index) const
{
    const qsizetype block = BlockOf(index);
    return m_blocks[size_t(block)][size_t(index - m_starts[size_t(block)])].time;
}

void EventTimeOrder::InsertAt(qsizetype index, Entry entry)
{
    // The first insert makes the first block; its reserve covers a block's growth up to the split,
    // so inserts never reallocate it.
    if (m_blocks.empty()) {
        m_starts.push_back(0);
        m_blocks.emplace_back().reserve(2 * BlockSize);
    }
    // The end of the collection belongs to the last block.
    const qsizetype block = index == m_size ? qsizetype(m_blocks.size()) - 1 : BlockOf(index);
    std::vector<Entry>& entries = m_blocks[size_t(block)];
    entries.insert(entries.begin() + (index - m_starts[size_t(block)]), std::move(entry));
    ++m_size;
    // Every later block now starts one index further on.
    for (size_t later = size_t(block) + 1; later < m_starts.size(); ++later)
        ++m_starts[later];

    // A block that reaches 1024 entries splits into two of 512, the upper starting 512 after the
    // lower.
    if (qsizetype(entries.size()) >= 2 * BlockSize) {
        std::vector<Entry> upper;
        upper.reserve(2 * BlockSize);
        std::move(entries.begin() + BlockSize, entries.end(), std::back_inserter(upper));
        entries.resize(size_t(BlockSize));
        m_blocks.insert(m_blocks.begin() + block + 1, std::move(upper));
        m_starts.insert(m_starts.begin() + block + 1, m_starts[size_t(block)] + BlockSize);
    }
}
