#pragma once

#include <array>
#include <functional>
#include <memory>

// A control array of a window: elements 0 to Size - 1 of one control type, each made on
// first use. The creation hook runs once per element, so the owner can route the element's
// events with its index.
template <typename Control, int Size = 8>
class ControlArray {
public:
    using CreationHook = std::function<void(int index, Control& control)>;

    explicit ControlArray(CreationHook onCreate = {}) : m_onCreate(std::move(onCreate)) {}

    static constexpr int Count() { return Size; }

    // The element, made now when it does not exist yet; nullptr for an index outside the array.
    Control* At(int index)
    {
        if (index < 0 || index >= Size)
            return nullptr;
        if (!m_elements[index]) {
            m_elements[index] = std::make_unique<Control>();
            if (m_onCreate)
                m_onCreate(index, *m_elements[index]);
        }
        return m_elements[index].get();
    }

    // The element only when it exists.
    Control* Existing(int index) const
    {
        return index >= 0 && index < Size ? m_elements[index].get() : nullptr;
    }

private:
    CreationHook m_onCreate;
    std::array<std::unique_ptr<Control>, Size> m_elements;
};
