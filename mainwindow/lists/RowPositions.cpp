#include "mainwindow/lists/RowPositions.h"

#include <cstddef>

using std::size_t;

namespace {
int LowBit(int i)
{
    return i & -i;
}
}  // namespace

void RowPositions::Clear()
{
    m_tree.assign(1, 0);
    m_present.clear();
    m_count = 0;
}

int RowPositions::PrefixCount(int slotCount) const
{
    int sum = 0;
    for (int i = slotCount; i > 0; i -= LowBit(i))
        sum += m_tree[size_t(i)];
    return sum;
}

int RowPositions::Append()
{
    const int index = int(m_tree.size());
    // The new node covers (index - lowbit, index]; all but itself are already counted.
    m_tree.push_back(1 + PrefixCount(index - 1) - PrefixCount(index - LowBit(index)));
    m_present.push_back(true);
    ++m_count;
    return index - 1;
}

void RowPositions::Remove(int slot)
{
    if (!Present(slot))
        return;
    m_present[size_t(slot)] = false;
    --m_count;
    for (int i = slot + 1; i < int(m_tree.size()); i += LowBit(i))
        --m_tree[size_t(i)];
}

bool RowPositions::Present(int slot) const
{
    return slot >= 0 && slot < int(m_present.size()) && m_present[size_t(slot)];
}

int RowPositions::PositionOf(int slot) const
{
    return Present(slot) ? PrefixCount(slot + 1) - 1 : -1;
}

int RowPositions::SlotAt(int position) const
{
    if (position < 0 || position >= m_count)
        return -1;
    int index = 0;
    int remaining = position + 1;
    int step = 1;
    while (step * 2 < int(m_tree.size()))
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = index + step;
        if (next < int(m_tree.size()) && m_tree[size_t(next)] < remaining) {
            index = next;
            remaining -= m_tree[size_t(next)];
        }
    }
    return index;  // the 1-based node index + 1, minus 1 for the slot
}
