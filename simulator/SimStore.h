#pragma once

#include <QByteArray>
#include <array>
#include <optional>

// `SimStore`: the 20 slots of stored SMS texts, numbered 1 to 20 as the modem counts them;
// all empty at start, kept in memory only. A slot holding the empty text is empty, so an
// empty SMS is announced but cannot be read.
class SimStore {
public:
    static constexpr int SlotCount = 20;

    // Stores the text in the first empty slot; its number, or nothing when all are taken.
    std::optional<int> Store(const QByteArray& text);
    // The text of a slot; empty for an empty slot or a number outside 1 to 20.
    QByteArray Read(int slot) const;
    void Empty(int slot);

private:
    std::array<QByteArray, SlotCount> m_slots;
};
