#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A vector kept in blocks of a fixed size: growing never moves the elements there are (a plain
// vector copies them all to a larger block once per doubling, a pause a list of 100,000 rows
// feels), and an index costs a shift and a mask.
template <typename T>
class BlockVector {
public:
    T& operator[](std::size_t index) { return m_blocks[index >> Shift][index & Mask]; }
    const T& operator[](std::size_t index) const { return m_blocks[index >> Shift][index & Mask]; }
    std::size_t size() const { return m_size; }
    T& back() { return (*this)[m_size - 1]; }

    void push_back(T value)
    {
        if (m_size == m_blocks.size() * BlockSize)
            m_blocks.push_back(std::make_unique<T[]>(BlockSize));
        (*this)[m_size++] = std::move(value);
    }
    void assign(std::size_t count, const T& value)
    {
        clear();
        for (std::size_t index = 0; index < count; ++index)
            push_back(value);
    }
    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }
    // Gives back the blocks beyond the last element.
    void shrink_to_fit()
    {
        m_blocks.resize((m_size + Mask) >> Shift);
        m_blocks.shrink_to_fit();
    }

private:
    // 1024 elements: a new block is a few pages, quickly touched.
    static constexpr int Shift = 10;
    static constexpr std::size_t BlockSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = BlockSize - 1;

    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};
