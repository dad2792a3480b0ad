#include "core/text/StringHelpers.h"
#include "core/settings/StationState.h"
#include "platform/Ansi.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The text of the given Windows-1252 codes.
QString Codes(std::initializer_list<int> codes)
{
    QString text;
    for (int code : codes)
        text += Ansi::ToChar(static_cast<unsigned char>(code));
    return text;
}

struct FieldCase {
    QString text;
    int n;
    QString separator;
    QString expected;
};

}  // namespace

TEST(StringHelpers, GetFieldTable)
{
    const FieldCase cases[] = {
        {"a;b;c", 0, ";", "a"},
        {"a;b;c", 1, ";", "b"},
        {"a;b;c", 2, ";", "c"},
        {"a;b;c", 3, ";", ""},
        {"a;;c", 1, ";", ""},
        {"a;;c", 2, ";", "c"},
        {"", 0, ";", ""},
        {"a;b", 2, ";", ""},
        {"a;b", -1, ";", ""},
        {"abc", 0, ";", "abc"},
        {"abc", 1, ";", ""},
        {";a", 0, ";", ""},
        {"a;", 1, ";", ""},
        {" a ; b ", 1, ";", " b "},           // not trimmed
        {"AxBXc", 1, "x", "BXc"},             // case matters
        {"12=text=more", 1, "=", "text"},
        {QString("one") + QChar(0) + "two", 1, QString(QChar(0)), "two"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " #" + std::to_string(c.n));
        EXPECT_EQ(GetField(c.text, c.n, c.separator), c.expected);
    }
}

// Positions are not limited to 16 bits: a field beyond character 32767 is found.
TEST(StringHelpers, GetFieldOnLongText)
{
    const QString text = QString(40000, u'x') + ";tail;" + QString(40000, u'y');
    EXPECT_EQ(GetField(text, 1, ";"), "tail");
    EXPECT_EQ(GetField(text, 2, ";").size(), 40000);
}

TEST(StringHelpers, GetCsvFieldTable)
{
    const QString ff = Codes({255});
    const FieldCase cases[] = {
        {R"(a,"b,c",d)", 0, "", "a"},
        {R"(a,"b,c",d)", 1, "", "b,c"},
        {R"(a,"b,c",d)", 2, "", "d"},
        {R"(a,"b,c",d)", 3, "", ""},
        {R"(a,"b,c)", 1, "", "b,c"},         // quote never closed: the rest of the line
        {R"(a,"b,c)", 2, "", ""},
        {R"(x"y,z"w,v)", 0, "", "xy,zw"},    // a quote inside a field also protects commas
        {R"(x"y,z"w,v)", 1, "", "v"},
        {"a,,c", 1, "", ""},
        {"a" + ff + "b,c", 1, "", "b"},       // code 255 already in the line cuts too
        {"\"a" + ff + "b\",c", 1, "", "b"},   // even inside quotes
        {"", 0, "", ""},
        {"a,b", -1, "", ""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " #" + std::to_string(c.n));
        EXPECT_EQ(GetCsvField(c.text, c.n), c.expected);
    }
}

TEST(StringHelpers, GetXmlTagValueTable)
{
    struct Case {
        QString text;
        QString tag;
        QString expected;
    };
    const Case cases[] = {
        {"<a>1</A>", "A", "1"},
        {"<a>1", "a", ""},                                      // no closing tag
        {"<b>1</b>", "a", ""},
        {"</a>x<a>", "a", ""},                                  // closing tag only before the opening one
        {"<?xml version=\"1.0\"?><Site>12 </Site>", "site", "12 "},
        {"<a x=\"1\">v</a>", "a", ""},                          // attributes hide the tag
        {"<a>&amp; b</a>", "a", "&amp; b"},                     // no entity decoding
        {"<a>1<a>2</a>3</a>", "a", "1<a>2"},                    // first closing tag ends it
        {"<a></a>", "a", ""},
        {"<ab>no</ab><a>yes</a>", "a", "yes"},
        {"<EventCode>E130</EventCode><EventCode>R130</EventCode>", "eventcode", "E130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(GetXmlTagValue(c.text, c.tag), c.expected);
    }
}

TEST(StringHelpers, HexToLongTable)
{
    const std::pair<QString, qint32> cases[] = {
        {"ff", 255},
        {"FF", 255},
        {"FFFFFF", 16777215},
        {"0000FF", 255},
        {"1G", 16},              // G adds nothing but keeps its place
        {"G1", 1},
        {"1 0", 256},            // so does a blank
        {"", 0},
        {"zz", 0},
        {"7FFFFFFF", 2147483647},
        {"80000000", 2147483647},  // from 2^31 up the value stays at the largest
        {"FFFFFFFFFF", 2147483647},
        {QString(400, u'0'), 0},   // zeros far beyond double range still add nothing
        {QString(399, u'0') + "1", 1},
        {"1" + QString(399, u'0'), 2147483647},
        {"aBc", 2748},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_EQ(HexToLong(text), expected);
    }
}

TEST(StringHelpers, XorChecksumOverAnsiCodes)
{
    EXPECT_EQ(XorChecksum(QString("abc")), 96);
    EXPECT_EQ(XorChecksum(QString()), 0);
    EXPECT_EQ(XorChecksum(QByteArray()), 0);
    EXPECT_EQ(XorChecksum(QByteArray("abc")), 96);
    // Above 127 the code is the Windows-1252 byte, not the Unicode value.
    EXPECT_EQ(XorChecksum(QString::fromUtf8("€")), 0x80);
    EXPECT_EQ(XorChecksum(QString::fromUtf8("€") + "A"), 0x80 ^ 0x41);
    EXPECT_EQ(XorChecksum(QByteArray("\x80\xff\x01", 3)), 0x80 ^ 0xff ^ 0x01);
    // Every byte value survives as text, so both forms agree on any received bytes.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(XorChecksum(Ansi::Decode(all)), XorChecksum(all));
    EXPECT_EQ(XorChecksum(Ansi::Decode(all.mid(0x70))), XorChecksum(all.mid(0x70)));
}

TEST(StringHelpers, MakeSafeFileNameReplacesExactlyThe32Characters)
{
    const QString unsafe = QString::fromUtf8("½§!\"#@£$¤%&/=?+\\´`{[]}^¨~'*;-:<>");
    ASSERT_EQ(unsafe.size(), 32);
    EXPECT_EQ(MakeSafeFileName(unsafe), QString(32, u'_'));
    for (int code = 1; code < 256; ++code) {
        const QChar character = Ansi::ToChar(static_cast<unsigned char>(code));
        if (unsafe.contains(character))
            continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(MakeSafeFileName(QString(character)), QString(character));
    }
    EXPECT_EQ(MakeSafeFileName("Object 12. A|B"), "Object 12. A|B");
    EXPECT_EQ(MakeSafeFileName("Bank: Main-St 5/7"), "Bank_ Main_St 5_7");
    EXPECT_EQ(MakeSafeFileName(""), "");
}

TEST(StringHelpers, WinToPC8Table)
{
    const std::pair<QString, QString> cases[] = {
        {QString::fromUtf8("ÄÅÖäåö°³"), Codes({142, 143, 153, 132, 134, 148, 248, 252})},
        {QString::fromUtf8("é"), "~"},
        {"A~ z", "A~ z"},
        {QString::fromUtf8("€ü\x7f"), "~~~"},  // DEL is above "~" too
        {QString::fromUtf8("Åsa 5°C"), Codes({143}) + "sa 5" + Codes({248}) + "C"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WinToPC8(text), expected);
    }
    // The printer gets the code page 437 bytes.
    EXPECT_EQ(Ansi::Encode(WinToPC8(QString::fromUtf8("Ä°"))), QByteArray("\x8e\xf8"));
}

TEST(StringHelpers, PC8ToWinTable)
{
    const std::pair<QString, QString> cases[] = {
        {Codes({142, 143, 153, 132, 134, 148, 248, 252}), QString::fromUtf8("ÄÅÖäåö°³")},
        {Codes({129, 130, 255}), Codes({129, 130, 255})},  // no "~" rule this way
        {"A~z", "A~z"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(PC8ToWin(text), expected);
    }
    const QString word = QString::fromUtf8("Åö°");
    EXPECT_EQ(PC8ToWin(WinToPC8(word)), word);
    EXPECT_EQ(PC8ToWin(Ansi::Decode("Larm \x8e\x99 \xf8")), QString::fromUtf8("Larm ÄÖ °"));
}

TEST(StringHelpers, Swedish7BitToWin)
{
    EXPECT_EQ(Swedish7BitToWin("[]\\{}|"), QString::fromUtf8("ÄÅÖäåö"));
    EXPECT_EQ(Swedish7BitToWin("G{vle <1>"), QString::fromUtf8("Gävle <1>"));
    EXPECT_EQ(Swedish7BitToWin(""), "");
}

TEST(StringHelpers, GsmToWinTable)
{
    const std::pair<int, const char*> converted[] = {
        {0, "@"},  {1, "£"},  {2, "$"},  {3, "¥"},  {4, "è"},  {5, "é"},  {6, "ù"},   {7, "ì"},
        {8, "ò"},  {9, "Ç"},  {10, "\\"}, {11, "Ø"}, {12, "ø"}, {14, "Å"}, {15, "å"},  {17, "_"},
        {28, "Æ"}, {29, "æ"}, {30, "ß"}, {31, "É"}, {64, "¡"}, {91, "Ä"}, {92, "Ö"},  {93, "Ñ"},
        {94, "Ü"}, {95, "§"}, {96, "¿"}, {123, "ä"}, {124, "ö"}, {125, "ñ"}, {126, "ü"}, {127, "à"},
    };
    QString source;
    QString expected;
    for (const auto& [code, character] : converted) {
        source += QChar(code);
        expected += QString::fromUtf8(character);
    }
    EXPECT_EQ(GsmToWin(source), expected);

    // Carriage return, the Greek letters and escape, and "$" itself stay as they are.
    for (int code : {13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 36, 65, 97, 128, 255}) {
        SCOPED_TRACE(code);
        const QString character = Codes({code});
        EXPECT_EQ(GsmToWin(character), character);
    }
    EXPECT_EQ(GsmToWin("Line one\nLine two\r"), "Line one\\Line two\r");
}

TEST(StringHelpers, ConversionsKeepTheLength)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Ansi::Decode(all) + QString::fromUtf8("漢€");
    for (const QString& converted :
         {WinToPC8(text), PC8ToWin(text), Swedish7BitToWin(text), GsmToWin(text), MakeSafeFileName(text)})
        EXPECT_EQ(converted.size(), text.size());
}

namespace {

// The main window's 100 ms timer, and a rescue that ends a Pause that would hang (by the
// timer's countdown, as pauses once ended, and by the station's end).
class PauseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ticker.setInterval(100);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            ++ticks;
            LowerWaitSeconds(100);
        });
        rescue.setSingleShot(true);
        rescue.setInterval(10000);
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            rescued = true;
            State().WaitSecondsLeft = 0.0f;
            State().ShuttingDown = true;
        });
        rescue.start();
    }
    void TearDown() override { State().ShuttingDown = false; }

    TempDataFolder folder;
    QTimer ticker;
    QTimer rescue;
    int ticks = 0;
    bool rescued = false;
};

}  // namespace

TEST_F(PauseFixture, ZeroOrBelowReturnsAtOnce)
{
    bool eventRan = false;
    // The context ends the timer with the test, so it never fires into a later one.
    QObject context;
    QTimer::singleShot(0, &context, [&] { eventRan = true; });
    Pause(0.0f);
    Pause(-1.0f);
    EXPECT_FALSE(eventRan);
    EXPECT_EQ(State().WaitSecondsLeft, 0.0f);
}

TEST_F(PauseFixture, EndsOnItsOwnClockWithOrWithoutTheTimer)
{
    for (const bool timerRuns : {true, false}) {
        if (timerRuns)
            ticker.start();
        else
            ticker.stop();
        QElapsedTimer elapsed;
        elapsed.start();
        Pause(0.25f);
        EXPECT_GE(elapsed.elapsed(), 250) << timerRuns;
        EXPECT_FALSE(rescued) << timerRuns;
    }
}

// Where the timers have stopped, the station's end must still end a pause.
TEST_F(PauseFixture, EndsWhenTheStationShutsDown)
{
    QObject context;
    QTimer::singleShot(50, &context, [] { State().ShuttingDown = true; });
    Pause(3600.0f);
    EXPECT_FALSE(rescued);
}
