// Counting a text in a text: without regard to case, without overlap.
#include "core/text/CountSubstring.h"

#include <gtest/gtest.h>

namespace {

TEST(CountSubstring, Cases)
{
    struct Case { const char* text; const char* part; int count; };
    for (const Case& c : {Case{"[10]line two[10]line three", "[10]", 2}, Case{"AB and ab", "ab", 2},
                          Case{"anything", "", 0}, Case{"", "x", 0}, Case{"aaaa", "aa", 2}, Case{"aaa", "aa", 1},
                          Case{"text ending in x", "x", 2}, Case{"none here", "[10]", 0}}) {
        EXPECT_EQ(CountSubstring(QString::fromUtf8(c.text), QString::fromUtf8(c.part)), c.count)
            << c.text << " / " << c.part;
    }
}

}  // namespace
