/*
 * Tests LinkReceiveBuffer, which collects bytes as they arrive and cuts whole frames off its
 * front. A frame is a one-byte code, a 4-byte big-endian payload length and the payload, as
 * StationLinkFrame::Build writes it. CutFrame answers Frame, NeedMore or Oversized, and Oversized
 * comes as soon as the header announces more than MaxPayload. AnnouncedLength, WantsMore and
 * Overflows tell the reading loop what is pending, whether to read more, and when the buffer holds
 * more than the largest frame plus one read-ahead.
 */
#include "LinkBytes.h"
#include "TestSupport.h"

#include "link/wire/LinkReceiveBuffer.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Feeds the pieces one by one and cuts after each, as the data-arrival handler does.
QStringList CutAll(const QList<QByteArray>& pieces, LinkReceiveBuffer& buffer)
{
    QStringList frames;
    for (const QByteArray& piece : pieces) {
        buffer.Append(piece);
        StationLinkFrame frame;
        // Cuts until the buffer no longer holds a whole frame, so one piece may yield several
        // frames or none.
        while (buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame)
            frames << QStringLiteral("%1:%2").arg(frame.Code).arg(QString::fromLatin1(frame.Payload));
    }
    return frames;
}

TEST(LinkReceiveBufferTest, FramesAreCutWhenWholeAndInOrder)
{
    const QByteArray login = StationLinkFrame::Build(16, "abc");
    const QByteArray keepAlive = StationLinkFrame::Build(0, {});
    // The login frame is 8 bytes, so the fourth row keeps 7 bytes, the third frame's header and
    // two of its payload bytes.
    const struct {
        const char* name;
        QList<QByteArray> pieces;
        QStringList frames;
        qsizetype left;
    } rows[] = {
        {"empty payload is five bytes", {Hex("00 00 00 00 00")}, {"0:"}, 0},
        {"split inside the header", {login.left(2), login.mid(2, 2), login.mid(4)}, {"16:abc"}, 0},
        {"split inside the payload", {login.left(6), login.mid(6)}, {"16:abc"}, 0},
        {"two frames and the start of a third", {login + keepAlive + login.left(7)}, {"16:abc", "0:"}, 7},
        {"byte by byte", [&] {
             QList<QByteArray> bytes;
             for (const char c : login + keepAlive)
                 bytes << QByteArray(1, c);
             return bytes;
         }(), {"16:abc", "0:"}, 0},
    };
    // Each row gets a fresh buffer; after cutting, Size is what waits for the next arrival.
    for (const auto& row : rows) {
        LinkReceiveBuffer buffer;
        EXPECT_EQ(CutAll(row.pieces, buffer), row.frames) << row.name;
        EXPECT_EQ(buffer.Size(), row.left) << row.name;
    }
}

TEST(LinkReceiveBufferTest, OversizedLengthIsRefusedAsSoonAsTheHeaderIsIn)
{
    // 07 04 00 00 00 announces 0x04000000 bytes, exactly 64 MiB, which is allowed and only waits
    // for its payload. One byte more, any larger length or a first length byte of 128 is refused
    // before any payload arrives. Four bytes are not yet a whole header.
    const struct {
        const char* name;
        const char* header;
        LinkReceiveBuffer::Cut cut;
    } rows[] = {
        {"64 MiB is allowed and waits", "07 04 00 00 00", LinkReceiveBuffer::Cut::NeedMore},
        {"one byte over 64 MiB", "07 04 00 00 01", LinkReceiveBuffer::Cut::Oversized},
        {"2 GiB less one", "07 7F FF FF FF", LinkReceiveBuffer::Cut::Oversized},
        {"corrupt length, first byte 128", "07 80 00 00 00", LinkReceiveBuffer::Cut::Oversized},
        {"header not complete", "07 FF FF FF", LinkReceiveBuffer::Cut::NeedMore},
    };
    for (const auto& row : rows) {
        LinkReceiveBuffer buffer;
        buffer.Append(Hex(row.header));
        StationLinkFrame frame;
        EXPECT_EQ(buffer.CutFrame(frame), row.cut) << row.name;
        // Neither a refusal nor a wait fills the payload.
        EXPECT_TRUE(frame.Payload.isEmpty()) << row.name;
    }
}

TEST(LinkReceiveBufferTest, ManySmallFramesInOneArrivalAreAllCut)
{
    QByteArray arrival;
    // 20000 frames arriving at once must all be cut, in order, and leave the buffer empty.
    for (int i = 0; i < 20000; ++i)
        arrival += StationLinkFrame::Build(0, QByteArray::number(i % 10));
    LinkReceiveBuffer buffer;
    buffer.Append(arrival);
    StationLinkFrame frame;
    int count = 0;
    while (buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
        ASSERT_EQ(frame.Payload, QByteArray::number(count % 10));
        ++count;
    }
    EXPECT_EQ(count, 20000);
    EXPECT_EQ(buffer.Size(), 0);
}

TEST(LinkReceiveBufferTest, RandomBytesNeverYieldAFrameOverTheCap)
{
    // A fixed seed repeats the same 2000 rounds, each of 1 to 8 random pieces of 0 to 63 bytes.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 2000; ++round) {
        LinkReceiveBuffer buffer;
        const int pieces = 1 + int(random.bounded(8));
        for (int p = 0; p < pieces; ++p) {
            QByteArray piece(int(random.bounded(64)), '\0');
            for (char& c : piece)
                c = char(random.bounded(256));
            buffer.Append(piece);
            StationLinkFrame frame;
            LinkReceiveBuffer::Cut cut;
            while ((cut = buffer.CutFrame(frame)) == LinkReceiveBuffer::Cut::Frame)
                ASSERT_LE(frame.Payload.size(), StationLinkFrame::MaxPayload);
            // Once the buffer refuses, the announced length is the one over the cap, and the round
            // stops feeding that buffer.
            if (cut == LinkReceiveBuffer::Cut::Oversized) {
                EXPECT_GT(buffer.AnnouncedLength(), StationLinkFrame::MaxPayload);
                break;
            }
            // What waits is at most a header or the start of an allowed frame.
            ASSERT_TRUE(buffer.AnnouncedLength() < 0 || buffer.AnnouncedLength() <= StationLinkFrame::MaxPayload);
        }
    }
}

// More is taken from the socket only while a frame is still coming or whole frames fill less
// than the read-ahead; the cap is the largest frame with a read-ahead behind it.
TEST(LinkReceiveBufferTest, MoreIsWantedUntilWholeFramesFillTheReadAhead)
{
    // A header is 5 bytes, so frameOf(ahead - 6) is one byte short of the read-ahead and more is
    // wanted, while frameOf(ahead - 5) fills it exactly and nothing more is wanted. A partial
    // frame larger than the read-ahead still wants more, and an oversized header wants nothing.
    constexpr qint64 ahead = LinkReceiveBuffer::ReadAhead;
    const auto frameOf = [](qint64 payload) { return StationLinkFrame::Build(8, QByteArray(payload, 'x')); };
    const struct {
        const char* name;
        QByteArray bytes;
        bool wantsMore;
    } rows[] = {
        {"empty", {}, true},
        {"a header", Hex("08 00 00 00 10"), true},
        {"whole frames below the read-ahead", frameOf(ahead - 6), true},
        {"whole frames filling the read-ahead", frameOf(ahead - 5), false},
        {"most of a frame larger than the read-ahead", frameOf(2 * ahead).left(2 * ahead), true},
        {"a frame announcing too much", Hex("08 04 00 00 01"), false},
    };
    for (const auto& row : rows) {
        LinkReceiveBuffer buffer;
        buffer.Append(row.bytes);
        EXPECT_EQ(buffer.WantsMore(), row.wantsMore) << row.name;
        // None of these rows holds more than the largest frame plus a read-ahead.
        EXPECT_FALSE(buffer.Overflows()) << row.name;
    }
    // The cap is the largest frame, 5 header bytes plus MaxPayload, and then ReadAhead bytes; one
    // byte past it overflows.
    LinkReceiveBuffer full;
    full.Append(StationLinkFrame::Build(8, QByteArray(StationLinkFrame::MaxPayload, 'x')));
    full.Append(QByteArray(ahead, 'x'));
    EXPECT_FALSE(full.Overflows()) << "the largest frame and a read-ahead";
    full.Append("x");
    EXPECT_TRUE(full.Overflows()) << "one byte more";
}

TEST(LinkReceiveBufferTest, BuiltFrameIsHeaderThenPayload)
{
    // Code 17 is 11 and code 16 is 10 in hex; the 4-byte length 0 or 2 follows, then the payload.
    EXPECT_EQ(HexOf(StationLinkFrame::Build(17, {})), "11 00 00 00 00");
    EXPECT_EQ(HexOf(StationLinkFrame::Build(16, "ab")), "10 00 00 00 02 61 62");
}

}  // namespace
