/*
 * Checks ControlArray, a fixed-size array whose elements are made on demand. At creates an element
 * on first use and calls the constructor's hook once with its index, while Existing only looks and
 * never creates.
 */
#include "platform/ControlArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Control {
    // State that shows At returns the same element each time.
    int events = 0;
};

TEST(ControlArray, ElementsAreMadeOnFirstUseAndTheHookSeesEachOnceWithItsIndex)
{
    std::vector<int> created;
    ControlArray<Control, 8> controls([&](int index, Control&) { created.push_back(index); });
    EXPECT_EQ(controls.Existing(3), nullptr);

    Control* third = controls.At(3);
    ASSERT_NE(third, nullptr);
    third->events = 5;
    EXPECT_EQ(controls.At(3), third);
    EXPECT_EQ(controls.Existing(3), third);
    EXPECT_EQ(controls.At(3)->events, 5);
    ASSERT_NE(controls.At(0), nullptr);
    ASSERT_NE(controls.At(7), nullptr);
    // Hook calls follow the order of first use, not index order.
    EXPECT_EQ(created, (std::vector<int>{3, 0, 7}));
}

TEST(ControlArray, IndexOutsideTheArrayHasNoElement)
{
    ControlArray<Control, 8> controls;
    EXPECT_EQ(controls.At(-1), nullptr);
    EXPECT_EQ(controls.At(8), nullptr);
    EXPECT_EQ(controls.Existing(8), nullptr);
    // Indices -1 and 8 fall outside 0 to 7 and give null, while Count reports the fixed size.
    EXPECT_EQ(controls.Count(), 8);
}

}  // namespace
