/*
 * Tests PortTreePayload, which sends named nodes with levels as one short string per node. The
 * level is written as backslashes before the name: none for level 0, one for level 1 and two for
 * any deeper level. Parse turns the strings back into nodes and fails on a payload that ends
 * inside a node.
 */
#include "LinkBytes.h"
#include "TestSupport.h"

#include "link/wire/LinkEncoding.h"
#include "link/wire/PortTreePayload.h"

#include <gtest/gtest.h>

namespace {

using Node = PortTreePayload::Node;

TEST(PortTreePayloadTest, LevelMarksStandInFrontOfEachNode)
{
    const QList<Node> tree = {{"Port A", 0}, {"B", 1}, {"C", 2}, {"Port D", 0}};
    const QByteArray payload = PortTreePayload::Build(tree);
    // The level-2 literal holds two backslashes before C.
    EXPECT_EQ(HexOf(payload), HexOf(PackShortString("Port A") + PackShortString("\\B") + PackShortString("\\\\C")
                                    + PackShortString("Port D")));
    QList<Node> read;
    ASSERT_TRUE(PortTreePayload::Parse(payload, read));
    EXPECT_EQ(read, tree);
}

TEST(PortTreePayloadTest, DeeperNodesShareTheSecondMark)
{
    QList<Node> read;
    ASSERT_TRUE(PortTreePayload::Parse(PortTreePayload::Build({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}), read));
    // Level 3 also gets two backslashes, so it comes back as level 2.
    EXPECT_EQ(read.last(), (Node{"D", 2}));
}

TEST(PortTreePayloadTest, EmptyTreeAndCutNodes)
{
    QList<Node> read;
    // An empty payload is a valid empty tree.
    EXPECT_TRUE(PortTreePayload::Parse({}, read));
    EXPECT_TRUE(read.isEmpty());
    const QByteArray payload = PortTreePayload::Build({{"Port A", 0}, {"B", 1}});
    for (qsizetype length = 1; length < payload.size(); ++length) {
        // Port A packs as 2 length bytes and 6 characters, so a cut at 8 ends on a node boundary
        // and parses; every other cut lands inside a node.
        if (length == 8)  // whole first node: a valid tree of one
            continue;
        QList<Node> cut;
        EXPECT_FALSE(PortTreePayload::Parse(payload.left(length), cut)) << length;
    }
}

}  // namespace
