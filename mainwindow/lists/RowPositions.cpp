/*
 * Keeps the row order as a treap stored in m_nodes by slot number, with parent links and subtree
 * sizes. Split cuts a subtree after a given number of rows, and Merge joins two subtrees, keeping
 * the higher priority above. Place and Detach use these two so a slot can be inserted, moved or
 * removed in place. A removed slot keeps its node with size 0, so slot numbers are never reused.
 * Fill builds the whole tree in linear time.
 */
#include "mainwindow/lists/RowPositions.h"

#include <cstddef>

using std::size_t;

namespace {

// A slot's priority: a hash of its number, so the tree's shape is random-like yet the same
// on every run.
quint32 PriorityOf(int slot)
{
    // Mixes the slot number so that neighbouring slots get unrelated priorities, while the same
    // slot always gets the same priority.
    auto x = quint32(slot) + 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

void RowPositions::Clear()
{
    m_nodes.clear();
    m_root = -1;
}

void RowPositions::Fill(int count)
{
    m_nodes.assign(size_t(count), Node());
    m_root = -1;
    // The tree of a sequence in one pass: a stack holds the right edge of the tree built so far.
    std::vector<int> rightEdge;
    for (int slot = 0; slot < count; ++slot) {
        Node& node = m_nodes[size_t(slot)];
        node.priority = PriorityOf(slot);
        node.size = 1;
        int last = -1;
        // Nodes on the right edge with a lower priority than the new slot are popped; the last one
        // popped becomes its left child. Example: with priorities 5 then 9, slot 1 pops slot 0 and
        // takes it as its left child.
        while (!rightEdge.empty() && m_nodes[size_t(rightEdge.back())].priority < node.priority) {
            last = rightEdge.back();
            rightEdge.pop_back();
            // Everything that will ever hang below last is there now.
            Update(last);
        }
        SetLeft(slot, last);
        if (!rightEdge.empty())
            SetRight(rightEdge.back(), slot);
        rightEdge.push_back(slot);
    }
    // The nodes still on the right edge are sized from the deepest up, because the back of the
    // stack lies lowest.
    while (!rightEdge.empty()) {
        Update(rightEdge.back());
        rightEdge.pop_back();
    }
    if (count > 0) {
        // The root is reached by climbing from slot 0.
        m_root = 0;
        while (m_nodes[size_t(m_root)].parent >= 0)
            m_root = m_nodes[size_t(m_root)].parent;
    }
}

int RowPositions::NewSlot()
{
    const int slot = int(m_nodes.size());
    // A new node has size 0 and so is not present until Place links it.
    m_nodes.push_back(Node());
    m_nodes.back().priority = PriorityOf(slot);
    return slot;
}

int RowPositions::Append()
{
    return Insert(Count());
}

int RowPositions::Insert(int position)
{
    const int slot = NewSlot();
    Place(slot, position);
    return slot;
}

void RowPositions::Move(int slot, int position)
{
    if (!Present(slot))
        return;
    Detach(slot);
    Place(slot, position);
}

void RowPositions::Remove(int slot)
{
    if (Present(slot))
        Detach(slot);
}

void RowPositions::Place(int slot, int position)
{
    Node& node = m_nodes[size_t(slot)];
    node.left = node.right = node.parent = -1;
    node.size = 1;
    // The position is clamped, so Insert(10) with 3 rows places the slot at position 3.
    const Halves halves = Split(m_root, qBound(0, position, Count()));
    m_root = Merge(Merge(halves.first, slot), halves.second);
    // The merged root may still carry a parent from an earlier link, so its parent is cleared.
    m_nodes[size_t(m_root)].parent = -1;
}

void RowPositions::Detach(int slot)
{
    Node& node = m_nodes[size_t(slot)];
    // The slot's two subtrees are merged into its place. Then each ancestor loses one row, and
    // their sizes stay correct without splitting the tree.
    const int joined = Merge(node.left, node.right);
    const int parent = node.parent;
    if (joined >= 0)
        m_nodes[size_t(joined)].parent = parent;
    if (parent < 0) {
        m_root = joined;
    } else {
        Node& above = m_nodes[size_t(parent)];
        (above.left == slot ? above.left : above.right) = joined;
        for (int up = parent; up >= 0; up = m_nodes[size_t(up)].parent)
            --m_nodes[size_t(up)].size;
    }
    // The node is reset to size 0, which marks it not present, but it keeps its priority for a
    // later Move.
    node = Node{-1, -1, -1, 0, node.priority};
}

bool RowPositions::Present(int slot) const
{
    return slot >= 0 && slot < int(m_nodes.size()) && m_nodes[size_t(slot)].size > 0;
}

int RowPositions::PositionOf(int slot) const
{
    if (!Present(slot))
        return -1;
    // The position is the left subtree's size plus, for each ancestor reached from its right side,
    // that ancestor's left size plus 1. Example: a leaf that is the right child of a root with 2
    // rows on the left is at position 3.
    int position = Size(m_nodes[size_t(slot)].left);
    for (int node = slot, parent = m_nodes[size_t(slot)].parent; parent >= 0;
         node = parent, parent = m_nodes[size_t(parent)].parent) {
        if (m_nodes[size_t(parent)].right == node)
            position += Size(m_nodes[size_t(parent)].left) + 1;
    }
    return position;
}

int RowPositions::SlotAt(int position) const
{
    if (position < 0 || position >= Count())
        return -1;
    int node = m_root;
    for (;;) {
        // At each step the position is taken as relative to the current subtree, dropping the left
        // rows and the node when it goes right.
        const int before = Size(m_nodes[size_t(node)].left);
        if (position == before)
            return node;
        if (position < before) {
            node = m_nodes[size_t(node)].left;
        } else {
            position -= before + 1;
            node = m_nodes[size_t(node)].right;
        }
    }
}

std::vector<int> RowPositions::SlotsInOrder() const
{
    std::vector<int> inOrder;
    inOrder.reserve(size_t(Count()));
    std::vector<int> path;
    // An in-order walk with an explicit stack instead of recursion, so a deep tree cannot exhaust
    // the call stack.
    for (int node = m_root; node >= 0 || !path.empty();) {
        if (node >= 0) {
            path.push_back(node);
            node = m_nodes[size_t(node)].left;
            continue;
        }
        node = path.back();
        path.pop_back();
        inOrder.push_back(node);
        node = m_nodes[size_t(node)].right;
    }
    return inOrder;
}

void RowPositions::SetLeft(int node, int child)
{
    m_nodes[size_t(node)].left = child;
    if (child >= 0)
        m_nodes[size_t(child)].parent = node;
}

void RowPositions::SetRight(int node, int child)
{
    m_nodes[size_t(node)].right = child;
    if (child >= 0)
        m_nodes[size_t(child)].parent = node;
}

void RowPositions::Update(int node)
{
    Node& n = m_nodes[size_t(node)];
    n.size = 1 + Size(n.left) + Size(n.right);
}

RowPositions::Halves RowPositions::Split(int node, int count)
{
    // The left half gets the first count rows of the subtree; each half's new root is cut loose by
    // setting its parent to -1.
    if (node < 0)
        return {-1, -1};
    const int before = Size(m_nodes[size_t(node)].left);
    if (count <= before) {
        const Halves below = Split(m_nodes[size_t(node)].left, count);
        SetLeft(node, below.second);
        Update(node);
        if (below.first >= 0)
            m_nodes[size_t(below.first)].parent = -1;
        return {below.first, node};
    }
    const Halves below = Split(m_nodes[size_t(node)].right, count - before - 1);
    SetRight(node, below.first);
    Update(node);
    if (below.second >= 0)
        m_nodes[size_t(below.second)].parent = -1;
    return {node, below.second};
}

int RowPositions::Merge(int first, int second)
{
    if (first < 0)
        return second;
    if (second < 0)
        return first;
    // Every row of first comes before every row of second; the root with the higher priority stays
    // on top, and the other tree is merged into its inner side.
    if (m_nodes[size_t(first)].priority > m_nodes[size_t(second)].priority) {
        SetRight(first, Merge(m_nodes[size_t(first)].right, second));
        Update(first);
        return first;
    }
    SetLeft(second, Merge(first, m_nodes[size_t(second)].left));
    Update(second);
    return second;
}
