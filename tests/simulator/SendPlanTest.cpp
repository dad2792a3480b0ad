/*
 * Tests how SendPlan turns data into the pieces a link writes. The options are, in order,
 * doubling, a byte delay and splitting. TcpPieces applies all three, while ComPieces honours only
 * the byte delay. Sizes reduces a piece list to its lengths for the table rows.
 */
#include "TestSupport.h"

#include "simulator/SendPlan.h"

#include <gtest/gtest.h>

namespace {

QList<int> Sizes(const QList<QByteArray>& pieces)
{
    QList<int> sizes;
    for (const QByteArray& piece : pieces)
        sizes.append(static_cast<int>(piece.size()));
    return sizes;
}

struct SplitRow {
    int length;
    QList<int> sizes;
};

TEST(SendPlanTest, SplitInFourPieces)
{
    // The rows fit a piece size of length / 4 + 1 rounded half to even, with the remainder in the
    // last of four pieces. For 26: 7.5 gives 8, so the pieces are 8, 8, 8, 2. For 6: 2.5 gives 2,
    // so 2, 2, 2, 0. Empty data gives size 1 but four empty pieces.
    const SplitRow rows[] = {
        {26, {8, 8, 8, 2}}, {6, {2, 2, 2, 0}}, {10, {4, 4, 2, 0}}, {1, {1, 0, 0, 0}},
        {2, {2, 0, 0, 0}},  // 1.5 rounds to 2
        {0, {1 - 1, 0, 0, 0}}, {12, {4, 4, 4, 0}}, {52, {14, 14, 14, 10}},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.length);
        QByteArray data;
        for (int i = 0; i < row.length; ++i)
            data += char('a' + i % 26);
        const QList<QByteArray> pieces = SendPlan::SplitInFour(data);
        EXPECT_EQ(Sizes(pieces), row.sizes);
        // However the data is cut, the pieces join back to it.
        EXPECT_EQ(pieces.join(), data);
    }
}

TEST(SendPlanTest, TcpOptions)
{
    const QByteArray data = "ABCDEF";
    EXPECT_EQ(SendPlan::TcpPieces(data, {}), QList<QByteArray>{data});
    EXPECT_EQ(SendPlan::TcpPieces(data, {1, 0, 0}), QList<QByteArray>{"ABCDEFABCDEF"});
    // 6 / 4 + 1 = 2.5 rounds to 2, giving three pieces of 2 and an empty fourth.
    EXPECT_EQ(SendPlan::TcpPieces(data, {0, 0, 1}), (QList<QByteArray>{"AB", "CD", "EF", ""}));
    // Doubled before it is split: 12 bytes in pieces of 4.
    EXPECT_EQ(SendPlan::TcpPieces(data, {1, 0, 1}), (QList<QByteArray>{"ABCD", "EFAB", "CDEF", ""}));
    // With the byte delay the data goes byte by byte and is not split.
    EXPECT_EQ(SendPlan::TcpPieces("ABC", {0, 1, 1}), (QList<QByteArray>{"A", "B", "C"}));
    // Doubling still applies with the byte delay: 4 bytes, one piece each.
    EXPECT_EQ(SendPlan::TcpPieces("AB", {1, 1, 0}).size(), 4);
}

TEST(SendPlanTest, SerialIgnoresDoublingAndSplitting)
{
    // Doubling and splitting leave the serial data whole.
    EXPECT_EQ(SendPlan::ComPieces("ABC", {1, 0, 1}), QList<QByteArray>{"ABC"});
    EXPECT_EQ(SendPlan::ComPieces("ABC", {1, 1, 1}), (QList<QByteArray>{"A", "B", "C"}));
}

}  // namespace
