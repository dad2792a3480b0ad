#pragma once

#include <vector>

// Positions of rows kept in append-only slots: a removed row leaves its slot empty, so no
// later slot moves. Position of a slot and slot at a position both cost O(log n).
class RowPositions {
public:
    void Clear();
    // A new slot at the end, counted as present; its number.
    int Append();
    void Remove(int slot);
    bool Present(int slot) const;
    // 0-based among present slots; -1 for an empty or unknown slot.
    int PositionOf(int slot) const;
    // -1 outside 0 .. Count() - 1.
    int SlotAt(int position) const;
    int Count() const { return m_count; }
    int SlotCount() const { return int(m_present.size()); }

private:
    int PrefixCount(int slotCount) const;

    std::vector<int> m_tree{0};  // Fenwick tree, 1-based
    std::vector<bool> m_present;
    int m_count = 0;
};
