/*
 * Checks PredefinedValues. Items turns a comma list into shown items, adding the trimmed
 * explanation in brackets and stopping at the first empty value. The selection is the item whose
 * value equals the current one in exact case. ValueOfItem takes the bare value back out of a shown
 * item.
 */
#include "editors/PredefinedValues.h"

#include <gtest/gtest.h>

TEST(PredefinedValuesTest, ListStopsAtAnEmptyValueAndSelectsOnlyTheSameLetterCase)
{
    const auto explain = [](const QString& v) { return v == "5" ? QString(" Five (5) ") : QString(); };
    PredefinedValues::List list = PredefinedValues::Items("1,5,,3", explain, "5");
    EXPECT_EQ(list.items, QStringList({"1", "5 (Five (5))"}));
    EXPECT_EQ(list.selected, 1);
    // Quotes keep a comma inside one value, and yes does not select Yes.
    list = PredefinedValues::Items("Yes,\"a,b\"", explain, "yes");
    EXPECT_EQ(list.items, QStringList({"Yes", "a,b"}));
    EXPECT_EQ(list.selected, -1);
}

TEST(PredefinedValuesTest, ValueOfAChosenItem)
{
    EXPECT_EQ(PredefinedValues::ValueOfItem("5 (Five (5))"), "5");
    // Without a closing bracket, the text stays whole.
    EXPECT_EQ(PredefinedValues::ValueOfItem("x (y"), "x (y");
    EXPECT_EQ(PredefinedValues::ValueOfItem("a(b) (text)"), "a");
    EXPECT_EQ(PredefinedValues::ValueOfItem(" plain "), "plain");
}
