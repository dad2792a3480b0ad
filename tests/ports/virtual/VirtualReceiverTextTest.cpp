/*
 * Tests the text helpers behind a virtual receiver. They cover how a settings line becomes a
 * cVirtualReceiver, how many section lines fit the section limit, how the polling address is built
 * with an MD5 pass value, how a reply is classified and its last event read, and how rocip100
 * elements are taken from an event reply. Every test is self-contained, and the table-driven ones
 * stream the input text into each failure message. Md5Lower is the reference digest that cMD5's
 * output must equal once lowercased.
 */
#include "TestSupport.h"

#include "ports/virtual/VirtualReceiverText.h"
#include "ports/virtual/cMD5.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

using namespace VirtualReceiverText;

// Qt's toHex already gives lowercase digits, the form the pass value in the request address is
// expected to take.
QString Md5Lower(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

TEST(VirtualReceiverTextTest, SettingsLines)
{
    // The rows show the split: text before the first '=' is the CSID, text up to the next comma is
    // the password, and the rest is the description. Each part is trimmed. A later '=' stays in
    // the password, later commas stay in the description, and a line with no '=' is all CSID.
    const struct {
        const char* line;
        const char* csid;
        const char* password;
        const char* description;
    } rows[] = {
        {"A=p1,first", "A", "p1", "first"},
        {" 1234 = secret , Shop, back door ", "1234", "secret", "Shop, back door"},
        {"B=p=2", "B", "p=2", ""},
        {"  lonely  ", "lonely", "", ""},
        {"C=,", "C", "", ""},
    };
    for (const auto& row : rows) {
        const cVirtualReceiver receiver = ReceiverFromLine(row.line);
        EXPECT_EQ(receiver.m_CSID, row.csid) << row.line;
        EXPECT_EQ(CSIDOfLine(row.line), row.csid) << row.line;
        EXPECT_EQ(receiver.m_Password, row.password) << row.line;
        EXPECT_EQ(receiver.m_Description, row.description) << row.line;
        // Every parsed receiver starts with last event 0, whatever the line holds.
        EXPECT_EQ(receiver.m_LastEvent, 0);
    }
}

// 4096 characters, each line with its terminator and one more at the end: whole lines only.
TEST(VirtualReceiverTextTest, SectionLinesThatFit)
{
    const QString line99(99, u'x');
    const QStringList lines(41, line99);
    // Each 99-character line costs 100 with its terminator, so 40 lines plus the final character
    // make 4001, which fits. A 41st line would reach 4101.
    EXPECT_EQ(LinesThatFit(lines).size(), 40);
    // 4094 + 1 + 1 = 4096 fits exactly.
    EXPECT_EQ(LinesThatFit({QString(4094, u'a')}).size(), 1);
    // 4095 + 1 + 1 = 4097 is too long. "B=b" is not taken after it either, so the result stops at
    // the first line that does not fit.
    EXPECT_EQ(LinesThatFit({QString(4095, u'a'), "B=b"}).size(), 0);
}

TEST(VirtualReceiverTextTest, RequestAddressCarriesTheDigest)
{
    cMD5 md5;
    cVirtualReceiver receiver;
    receiver.m_CSID = "1234";
    receiver.m_LastEvent = 17;
    receiver.m_Password = "P";
    // The pass value is the lowercase MD5 of "CSID", the CSID, "Event", the last event and "Pass",
    // the password, joined with no separators.
    EXPECT_EQ(RequestAddress("http://host/roc", receiver, md5),
              "http://host/roc?csid=1234&event=17&pass=" + Md5Lower("CSID1234Event17PassP"));
    // With the extra argument true, the digest is replaced by *** and the rest of the address is
    // unchanged.
    EXPECT_EQ(RequestAddress("http://host/roc", receiver, md5, true), "http://host/roc?csid=1234&event=17&pass=***");
}

// A CSID cannot add query keys or cut the address; the digest is of the text as it stands.
TEST(VirtualReceiverTextTest, QueryValuesArePercentEncoded)
{
    cMD5 md5;
    cVirtualReceiver receiver;
    receiver.m_CSID = QString::fromUtf8("a&event=9#x y\xC3\xA5");
    receiver.m_Password = "pw";
    receiver.m_LastEvent = -3;
    // The CSID's '&', '=', '#' and space are percent-encoded, and å becomes %E5, its Latin-1 byte
    // rather than its UTF-8 pair. The negative event goes in as "-3". The reference literal is
    // split after \xE5 so the following 'E' is not read as part of the hex escape.
    EXPECT_EQ(RequestAddress("https://h/", receiver, md5),
              "https://h/?csid=a%26event%3D9%23x%20y%E5&event=-3&pass=" + Md5Lower("CSIDa&event=9#x y\xE5" "Event-3Passpw"));
}

TEST(VirtualReceiverTextTest, ReplyKinds)
{
    // Events needs "OK:[" at the very start, in any letter case. A closing bracket is optional, an
    // empty bracket reads as 0, and a number beyond qint32 is clamped to 2147483647. A blank
    // before the bracket, or no bracket at all, is Other. The queue-empty text matches in any
    // case, with a trailing line feed allowed.
    const struct {
        const char* reply;
        ReplyKind kind;
        qint32 lastEvent;
    } rows[] = {
        {"OK:[42]<rocip100></rocip100>", ReplyKind::Events, 42},
        {"ok:[7", ReplyKind::Events, 7},
        {"OK:[]", ReplyKind::Events, 0},
        {"OK:[99999999999]", ReplyKind::Events, 2147483647},
        {"OK:", ReplyKind::Other, 0},
        {"OK: [5]", ReplyKind::Other, 0},
        {"ERROR: EVENT QUEUE EMPTY", ReplyKind::QueueEmpty, 0},
        {"error: event queue empty\n", ReplyKind::QueueEmpty, 0},
        {"ERROR: bad pass", ReplyKind::Other, 0},
        {"", ReplyKind::Other, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(KindOf(row.reply), row.kind) << row.reply;
        if (row.kind == ReplyKind::Events) {
            EXPECT_EQ(LastEventOf(row.reply), row.lastEvent) << row.reply;
        }
    }
    // The detail is the text between the first and second colon, with line feeds removed and the
    // carriage return kept.
    EXPECT_EQ(QueueEmptyDetail("ERROR: EVENT QUEUE\n EMPTY\r\n: more"), " EVENT QUEUE EMPTY\r");
}

TEST(VirtualReceiverTextTest, Rocip100Elements)
{
    const QString reply =
        "OK:[42]<ROCIP100><EventCode>130</EventCode><site>0099</site><EventText>Fire</EventText></ROCIP100>\r\n"
        "<rocip100><eventcode>1</eventcode><SITE>12</SITE></rocip100><rocip100><EventCode>5</EventCode>";
    // Tag names match in any case and CR LF between elements is skipped. The third element has no
    // closing tag, so it is not counted.
    const QList<Rocip100Event> events = Rocip100Events(reply);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].EventCode, "130");
    EXPECT_EQ(events[0].Site, "0099");
    EXPECT_EQ(events[0].EventText, "Fire");
    // Element holds the inner text of the element, without its own tags.
    EXPECT_EQ(events[0].Element, "<EventCode>130</EventCode><site>0099</site><EventText>Fire</EventText>");
    EXPECT_EQ(events[1].EventCode, "1");
    EXPECT_EQ(events[1].Site, "12");
    // A missing child element gives an empty field.
    EXPECT_EQ(events[1].EventText, "");
    EXPECT_TRUE(Rocip100Events("OK:[1]").isEmpty());
    // An element with no event code is left out, whether it is empty or holds only a site.
    EXPECT_TRUE(Rocip100Events("OK:[1]<rocip100></rocip100><rocip100><site>1</site></rocip100>").isEmpty());
}

}  // namespace
