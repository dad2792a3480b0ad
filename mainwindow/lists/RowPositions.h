#pragma once

#include "mainwindow/lists/BlockVector.h"

#include <QtGlobal>

#include <vector>

// The order of rows kept in slots that never move: a row's slot is fixed from its insertion to
// its removal, whatever is inserted or removed before it. The slots hang in a balanced tree
// (a treap on hashed slot numbers) that counts the rows below each node, so the position of a
// slot, the slot at a position, an insertion anywhere and a removal all cost O(log n).
class RowPositions {
public:
    void Clear();
    // count slots, all present, in slot order, built at once.
    void Fill(int count);
    // A new slot at the end, counted as present; its number.
    int Append();
    // A new slot at position (0 .. Count()), the rows from there on one further down; its number.
    int Insert(int position);
    // A present slot taken out and put back at position, counted among the other rows.
    void Move(int slot, int position);
    void Remove(int slot);
    bool Present(int slot) const;
    // 0-based among present slots; -1 for an empty or unknown slot.
    int PositionOf(int slot) const;
    // -1 outside 0 .. Count() - 1.
    int SlotAt(int position) const;
    int Count() const { return m_root < 0 ? 0 : Size(m_root); }
    int SlotCount() const { return int(m_nodes.size()); }
    // The present slots in row order.
    std::vector<int> SlotsInOrder() const;

private:
    struct Node {
        int left = -1;
        int right = -1;
        int parent = -1;
        // Rows in this subtree; 0 for a slot that is not present.
        int size = 0;
        quint32 priority = 0;
    };
    struct Halves {
        int first;
        int second;
    };

    int Size(int node) const { return node < 0 ? 0 : m_nodes[size_t(node)].size; }
    int NewSlot();
    void Place(int slot, int position);
    void Detach(int slot);
    void SetLeft(int node, int child);
    void SetRight(int node, int child);
    void Update(int node);
    // The first count rows of a subtree and the rest.
    Halves Split(int node, int count);
    int Merge(int first, int second);

    BlockVector<Node> m_nodes;
    int m_root = -1;
};
