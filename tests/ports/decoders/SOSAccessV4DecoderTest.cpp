/*
 * Tests SOSAccessV4Decoder on AlarmRequest and PingRequest XML. The helpers build request bytes
 * and the response strings expected back. Each row of the table test feeds its pieces through
 * DecodePieces into a RecordingXmlSink and compares two things: the recorded lines (alarm, mark
 * and send, in call order) and the bytes left undecoded. A second test checks which XML document
 * the decoder hands to the sink.
 */
#include "RecordingXmlSink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "ports/decoders/SOSAccessV4Decoder.h"

#include <gtest/gtest.h>

namespace {

const char* const Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// The default event code 130 is the type that Event() expects by default. A row passes another
// code, such as 7, when it needs two alarms with different types.
QByteArray AlarmContent(const char* reference, const char* eventCode = "130")
{
    return QByteArray("<Authentication>sos</Authentication><Reference>") + reference +
           "</Reference><TransmitterCode>4711</TransmitterCode><EventCode>" + eventCode +
           "</EventCode><EventText>Fire in hall</EventText><TransmitterTime>2024-03-05 14:07:09</TransmitterTime>";
}

QByteArray AlarmRequest(const char* reference, const char* eventCode = "130")
{
    return "<AlarmRequest>" + AlarmContent(reference, eventCode) + "</AlarmRequest>";
}

QByteArray PingRequest(const char* reference)
{
    return QByteArray("<PingRequest><Authentication>sos</Authentication><TransmitterCode>4711</TransmitterCode>"
                      "<Reference>") +
           reference + "</Reference></PingRequest>";
}

QString AlarmResponse(const QString& reference)
{
    return Declaration + ("<alarmresponse><reference>" + reference +
                          "</reference><status>0</status><info>OK</info></alarmresponse>");
}

// The arrival time is a fixed literal, so this comparison holds only while the decode runs against
// a clock that gives exactly that moment.
QString PingResponse(const QString& reference)
{
    return Declaration + ("<pingresponse><reference>" + reference +
                          "</reference><status>0</status><info>OK</info><arrivaltime>2024-06-01 12:00:00.666"
                          "</arrivaltime></pingresponse>");
}

QString Event(int type = 130)
{
    return QStringLiteral("alarm %1|%2|4711|Fire in hall|sos|33").arg(GetText(2225)).arg(type);
}

struct Row {
    const char* name;
    QList<QByteArray> pieces;
    QStringList expected;
    QByteArray left;
};

// SCOPED_TRACE tags every failure with the row name, because all rows run inside one TEST.
void Decode(const Row& row)
{
    SCOPED_TRACE(row.name);
    const DecodedPieces decoded = DecodePieces<RecordingXmlSink>(SOSAccessV4Decoder(), row.pieces);
    EXPECT_EQ(decoded.lines, row.expected);
    EXPECT_EQ(decoded.left, row.left);
}

TEST(SOSAccessV4DecoderTest, RequestsAndResponses)
{
    // In these rows, a ping on its own and a ping behind an alarm each get a mark, and their
    // responses go out in one send. A ping in front of an alarm request gets neither a mark nor a
    // response. An incomplete request is left in the buffer, and garbage with no tags is left
    // there untouched. An empty request still produces an event, with type 0 and an empty
    // reference.
    const Row rows[] = {
        {"alarm request with reference 42", {AlarmRequest("42")}, {Event(), "mark", "send " + AlarmResponse("42")}, {}},
        {"ping: response with arrival time, no event", {PingRequest("7")}, {"mark", "send " + PingResponse("7")}, {}},
        {"alarm then ping: both answered, alarm first, one send", {AlarmRequest("1") + PingRequest("2")},
         {Event(), "mark", "mark", "send " + AlarmResponse("1") + PingResponse("2")}, {}},
        {"ping in front of an alarm request is taken along unanswered", {PingRequest("2") + AlarmRequest("1")},
         {Event(), "mark", "send " + AlarmResponse("1")}, {}},
        {"two alarm requests", {AlarmRequest("1") + AlarmRequest("2", "7")},
         {Event(), "mark", Event(7), "mark", "send " + AlarmResponse("1") + AlarmResponse("2")}, {}},
        {"split request: answered with the piece that completes it", {AlarmRequest("3").left(50), AlarmRequest("3").mid(50)},
         {Event(), "mark", "send " + AlarmResponse("3")}, {}},
        {"complete request and half of the next", {AlarmRequest("1") + AlarmRequest("2").left(30)},
         {Event(), "mark", "send " + AlarmResponse("1")}, AlarmRequest("2").left(30)},
        {"lower-case tags", {AlarmRequest("5").toLower()},
         {QStringLiteral("alarm %1|130|4711|fire in hall|sos|33").arg(GetText(2225)), "mark", "send " + AlarmResponse("5")},
         {}},
        {"empty request: empty values, type 0", {"<AlarmRequest></AlarmRequest>"},
         {QStringLiteral("alarm %1|0||||33").arg(GetText(2225)), "mark", "send " + AlarmResponse("")}, {}},
        {"unfinished request: nothing sent", {"<AlarmRequest><Reference>1</Reference>"}, {},
         "<AlarmRequest><Reference>1</Reference>"},
        {"garbage alone stays", {"not xml at all"}, {}, "not xml at all"},
    };
    for (const Row& row : rows)
        Decode(row);
}

TEST(SOSAccessV4DecoderTest, EventCarriesTheRequestContentAsItsDocument)
{
    RecordingXmlSink sink;
    // The buffer starts with a bare XML prolog and ends with a ping. Only the text between the
    // AlarmRequest tags, without the tags themselves, reaches sink.documents, and the ping adds no
    // document.
    QByteArray buffer = "<?xml?>" + AlarmRequest("42") + PingRequest("1");
    ScanMemory memory;
    SOSAccessV4Decoder::Decode(buffer, sink, memory);
    EXPECT_EQ(sink.documents, QStringList{QString::fromLatin1(AlarmContent("42"))});
}

}  // namespace
