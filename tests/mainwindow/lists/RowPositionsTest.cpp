// The order of rows in fixed slots: insertions, moves and removals anywhere agree with a plain
// list over many steps, after a fill as after single appends, within one block of slots and over several.
#include "mainwindow/lists/RowPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Checks every view of the order against the plain list: the count, the whole slot list, each
// row's slot, and the way back from each slot to its row. A row just outside the range, -1 or
// Count(), gives -1.
void ExpectSameOrder(const RowPositions& positions, const std::vector<int>& expected)
{
    ASSERT_EQ(positions.Count(), int(expected.size()));
    EXPECT_EQ(positions.SlotsInOrder(), expected);
    for (int row = 0; row < int(expected.size()); ++row) {
        ASSERT_EQ(positions.SlotAt(row), expected[size_t(row)]) << row;
        ASSERT_EQ(positions.PositionOf(expected[size_t(row)]), row) << row;
    }
    EXPECT_EQ(positions.SlotAt(-1), -1);
    EXPECT_EQ(positions.SlotAt(int(expected.size())), -1);
}

TEST(RowPositions, InsertMoveAndRemoveAnywhereAgreeWithAPlainList)
{
    // The fill sizes cover the empty list, one and two slots, and sizes large enough to span
    // several blocks. After Fill(n), slot k sits at row k.
    for (const int filled : {0, 1, 2, 500, 2500}) {
        RowPositions positions;
        positions.Fill(filled);
        std::vector<int> expected(static_cast<size_t>(filled));
        for (int slot = 0; slot < filled; ++slot)
            expected[size_t(slot)] = slot;
        ExpectSameOrder(positions, expected);

        quint32 seed = 99u + quint32(filled);
        // A small linear congruential generator. next(bound) gives a value in [0, bound), and the
        // seed depends on the fill size, so each run differs by size but repeats exactly. The
        // bound must not be zero.
        auto next = [&seed](int bound) { return seed = seed * 1103515245u + 12345u, int((seed >> 8) % quint32(bound)); };
        for (int step = 0; step < 3000; ++step) {
            const int count = int(expected.size());
            const int what = next(10);
            // Of ten draws, four insert, one appends, three move and two remove. An empty list
            // always inserts, so next(count) is never called with zero. The insert row may equal
            // count, which means the end of the list.
            if (what < 4 || count == 0) {
                const int row = next(count + 1);
                // Insert returns the slot it used, and the plain list stores that slot at the same
                // row.
                expected.insert(expected.begin() + row, positions.Insert(row));
            } else if (what < 5) {
                expected.push_back(positions.Append());
            } else if (what < 8) {
                // The slot is taken out first and then put back among the count-1 that remain, so
                // `to` is its final row. Move(slot, to) must end with the same order.
                const int from = next(count);
                const int slot = expected[size_t(from)];
                expected.erase(expected.begin() + from);
                const int to = next(count);
                expected.insert(expected.begin() + to, slot);
                positions.Move(slot, to);
            } else {
                const int row = next(count);
                positions.Remove(expected[size_t(row)]);
                EXPECT_FALSE(positions.Present(expected[size_t(row)]));
                EXPECT_EQ(positions.PositionOf(expected[size_t(row)]), -1);
                expected.erase(expected.begin() + row);
            }
            // The full check is linear in the list's size, so it runs only every 250 steps.
            if (step % 250 == 0)
                ExpectSameOrder(positions, expected);
        }
        ExpectSameOrder(positions, expected);
        // Removed and unknown slots change nothing.
        positions.Remove(-1);
        // -1, SlotCount() and higher slots are none that Insert or Append gave out.
        positions.Remove(positions.SlotCount());
        positions.Move(positions.SlotCount() + 3, 0);
        ExpectSameOrder(positions, expected);
    }
}

}  // namespace
