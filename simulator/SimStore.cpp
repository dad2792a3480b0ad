/*
 * A fixed array of 20 texts addressed by slot numbers 1 to 20, in which an empty text marks a free
 * slot.
 */
#include "SimStore.h"

std::optional<int> SimStore::Store(const QByteArray& text)
{
    for (int i = 0; i < SlotCount; ++i) {
        if (m_slots[i].isEmpty()) {
            m_slots[i] = text;
            // Array index i is returned as slot i + 1, so index 0 is slot 1.
            return i + 1;
        }
    }
    return std::nullopt;
}

QByteArray SimStore::Read(int slot) const
{
    if (slot < 1 || slot > SlotCount)
        return {};
    return m_slots[slot - 1];
}

void SimStore::Empty(int slot)
{
    if (slot >= 1 && slot <= SlotCount)
        m_slots[slot - 1].clear();
}
