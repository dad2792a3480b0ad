#include "ports/decoders/GsmMessageText.h"

#include <gtest/gtest.h>

namespace {

const QByteArray Header = "\r\n+CMGR: \"REC UNREAD\",\"+46701234567\",,\"24/03/05,12:00:00+04\"\r\n";

struct Case {
    const char* name;
    QByteArray captured;
    GsmMessageText::Options options;
    QString sender;
    QString code;
    QString extraText;
};

GsmMessageText::Options Numeric()
{
    GsmMessageText::Options options;
    options.parseNumericIdCodeFieldUsingSpace = true;
    return options;
}

GsmMessageText::Options Adjusted()
{
    GsmMessageText::Options options;
    options.adjustTabAndSpace = true;
    return options;
}

GsmMessageText::Options ReplaceBy(qint16 character)
{
    GsmMessageText::Options options;
    options.crLfReplaceCharacter = character;
    return options;
}

GsmMessageText::Options Converted(qint16 ia5, bool pc8)
{
    GsmMessageText::Options options;
    options.ia5ToIsoLatin1 = ia5;
    options.dos8BitAsciiToIsoLatin1 = pc8;
    return options;
}

class Take : public ::testing::TestWithParam<Case> {};

TEST_P(Take, GivesSenderCodeAndExtraText)
{
    const Case& c = GetParam();
    const GsmMessageText::Message message = GsmMessageText::Take(c.captured, c.options);
    EXPECT_EQ(message.sender, c.sender);
    EXPECT_EQ(message.code, c.code);
    EXPECT_EQ(message.extraText, c.extraText);
}

const QString Sender = "0046701234567";

INSTANTIATE_TEST_SUITE_P(
    Answers, Take,
    ::testing::Values(
        Case{"NumericCodeSplitAtTheBlank", Header + "1234 Fire\r\n\r\nOK\r\n", Numeric(), Sender, "1234", "Fire"},
        Case{"WholeTextWithoutTheOption", Header + "1234 Fire\r\n\r\nOK\r\n", {}, Sender, "1234 Fire", ""},
        Case{"TextBeforeNumberStaysWhole", Header + "Fire 1234\r\n\r\nOK\r\n", Numeric(), Sender, "Fire 1234", ""},
        Case{"NumberWithoutBlankIsTheCode", Header + "1234\r\n\r\nOK\r\n", Numeric(), Sender, "1234", ""},
        Case{"TwoLinesJoinedByTab", Header + "A\r\nB\r\n\r\nOK\r\n", ReplaceBy(9), Sender, "A\tB", ""},
        Case{"TwoLinesJoinedByBlankWhenAdjusted", Header + "A\r\nB\r\n\r\nOK\r\n", Adjusted(), Sender, "A B", ""},
        Case{"BlanksCollapsedWhenAdjusted", Header + "A  \t B\r\n\r\nOK\r\n", Adjusted(), Sender, "A B", ""},
        Case{"LowerCaseFinalOkCutToo", Header + "Text\r\n\r\nok\r\n", {}, Sender, "Text", ""},
        Case{"EchoBeforeTheHeaderDropped", "AT+CMGR=1\r" + Header + "X\r\n\r\nOK\r\n", {}, Sender, "X", ""},
        Case{"EmptyLocationOkOnly", "AT+CMGR=1\r\r\nOK\r\n", {}, "", "", ""},
        Case{"EmptyHeaderGivesNothing", "\r\n+CMGR: 0,,0\r\n\r\nOK\r\n", {}, "", "", ""},
        Case{"HeaderWithoutLineEnd", "\r\n+CMGR: \"REC READ\",\"+4670\"", {}, "", "", ""},
        Case{"SenderNotNumericDropped", "\r\n+CMGR: \"REC READ\",\"Operator\",,\"x\"\r\nHello\r\n\r\nOK\r\n", {},
             "", "Hello", ""},
        Case{"SenderZeroDropped", "\r\n+CMGR: \"REC READ\",\"+\",,\"x\"\r\nHello\r\n\r\nOK\r\n", {}, "", "Hello",
             ""},
        Case{"GsmAlphabetConverted", Header + "{|}\r\n\r\nOK\r\n", Converted(1, false), Sender,
             QString::fromUtf8("äöñ"), ""},
        Case{"Pc8Converted", Header + "\x84\x94\r\n\r\nOK\r\n", Converted(0, true), Sender, QString::fromUtf8("äö"),
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(GsmMessageText, EventOnlyWithSenderCodeOrExtraText)
{
    EXPECT_FALSE(GsmMessageText::Take("\r\n+CMGR: 0,,0\r\n\r\nOK\r\n", {}).IsEvent());
    EXPECT_TRUE(GsmMessageText::Take(Header + "\r\n\r\nOK\r\n", {}).IsEvent());
}

}  // namespace
