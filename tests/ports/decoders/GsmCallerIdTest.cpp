#include "ports/decoders/GsmCallerId.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* line;
    const char* number;
};

class Number : public ::testing::TestWithParam<Case> {};

TEST_P(Number, InTheStationsForm)
{
    EXPECT_EQ(GsmCallerId::Number(GetParam().line, "0046"), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Lines, Number,
                         ::testing::Values(Case{"+CLIP: \"0701234567\",129", "0046701234567"},
                                           Case{"+CLIP: \"+46701234567\",145,,,,0", "0046701234567"},
                                           Case{"+CLIP: \"0046701234567\",129", "0046701234567"},
                                           Case{"+CLIP: \"0701234567\",145", "0701234567"},
                                           Case{"+CLIP: \"0701234567\"", "0701234567"},
                                           Case{"+CLIP:  \"112\" ,129", "112"},
                                           Case{"+CLIP: \"\",128", ""}));

TEST(GsmCallerId, OnlyCallerLinesAreTaken)
{
    EXPECT_TRUE(GsmCallerId::IsCallerLine("+CLIP: \"1\",129"));
    EXPECT_FALSE(GsmCallerId::IsCallerLine("RING"));
    EXPECT_FALSE(GsmCallerId::IsCallerLine("+clip: \"1\",129"));
}

}  // namespace
