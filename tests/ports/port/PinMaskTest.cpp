/*
 * Checks that PinMask::Apply shows the given PIN as three stars in port traffic. This holds for
 * the AT+CPIN command in either case, for its echo, for an echo cut inside the PIN and for the PIN
 * elsewhere in the text. Other commands and the +CPIN status answer pass unchanged.
 */
#include "ports/port/PinMask.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QByteArray traffic;
    QByteArray shown;
};

class Apply : public ::testing::TestWithParam<Case> {};

TEST_P(Apply, HidesThePin)
{
    EXPECT_EQ(PinMask::Apply(GetParam().traffic, "4711"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, Apply,
    ::testing::Values(Case{"Command", "AT+CPIN=\"4711\"\r", "AT+CPIN=\"***\"\r"},
                      Case{"EchoWithAnswer", "AT+CPIN=\"4711\"\r\r\nOK\r\n", "AT+CPIN=\"***\"\r\r\nOK\r\n"},
                      Case{"EchoCutInsideThePin", "AT+CPIN=\"47", "AT+CPIN=\"***"},
                      Case{"LowerCaseCommand", "at+cpin=4711\r", "at+cpin=***\r"},
                      Case{"PinElsewhere", "+CMGR: x\r\n4711 Fire\r\n", "+CMGR: x\r\n*** Fire\r\n"},
                      Case{"OtherTrafficUntouched", "AT+CMGR=1\r", "AT+CMGR=1\r"},
                      Case{"StatusAnswerUntouched", "+CPIN: READY\r\n", "+CPIN: READY\r\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With an empty PIN nothing is masked, so the empty quoted value stays as sent.
TEST(PinMask, NoPinShowsEverything)
{
    EXPECT_EQ(PinMask::Apply("AT+CPIN=\"\"\r", QString()), "AT+CPIN=\"\"\r");
}

}  // namespace
