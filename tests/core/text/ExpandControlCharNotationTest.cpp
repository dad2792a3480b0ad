/*
 * Checks that ExpandControlCharNotation turns typed notation into the bytes to send, by encoding
 * its result with Ansi::Encode. Names in angle brackets match regardless of case. Bracketed
 * decimals, blanks allowed, are held to 0..255, and anything not recognised stays as typed.
 */
#include "core/text/ExpandControlCharNotation.h"

#include "platform/Ansi.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* typed;
    QByteArray bytes;
};

class Expand : public ::testing::TestWithParam<Case> {};

TEST_P(Expand, GivesTheBytesToSend)
{
    EXPECT_EQ(Ansi::Encode(ExpandControlCharNotation(QString::fromUtf8(GetParam().typed))), GetParam().bytes);
}

// In "[60]STX>" the bracketed code becomes "<" first, and the "<STX>" that results is then read as
// a name, giving byte 2.
INSTANTIATE_TEST_SUITE_P(
    Notation, Expand,
    ::testing::Values(Case{"<STX>TEST<ETX>", "\x02TEST\x03"}, Case{"<stx>a<Cr>", "\x02" "a\r"},
                      Case{"<SOH><EOT><ENQ><ACK><BEL><NAK><ESC><RS><US>", "\x01\x04\x05\x06\x07\x15\x1b\x1e\x1f"},
                      Case{"AT[13][10]", "AT\r\n"}, Case{"[0]", QByteArray(1, '\0')}, Case{"[-5]", QByteArray(1, '\0')},
                      Case{"[300]", "\xff"}, Case{"[128][255]", "\x80\xff"}, Case{"[ 65 ]", "A"},
                      Case{"[x]", "[x]"}, Case{"[]", "[]"}, Case{"[13", "[13"}, Case{"a]b", "a]b"},
                      Case{"[a[13]", "[a\r"}, Case{"<XYZ>", "<XYZ>"}, Case{"[60]STX>", "\x02"},
                      Case{"", ""}));

}  // namespace
