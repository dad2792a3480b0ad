#include "TestSupport.h"

#include "ports/decoders/CollapseBlanks.h"

#include <gtest/gtest.h>

namespace {

TEST(CollapseBlanksTest, RunsOfBlanksBecomeOneAndEndsAreTrimmed)
{
    const std::pair<QString, QString> rows[] = {
        {"  a   b  ", "a b"},
        {"a b", "a b"},
        {"", ""},
        {"    ", ""},
        // Only the blank counts.
        {"a\t\tb", "a\t\tb"},
        {"\ta  \t  b\t", "\ta \t b\t"},
        {"x  y   z", "x y z"},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(CollapseBlanks(text), expected) << text.toStdString();
}

}  // namespace
