#include "intake/translations/IDCodeCollection.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<cIDCode> Entry(const QString& code, const QString& originator = QString())
{
    auto entry = std::make_shared<cIDCode>();
    entry->m_IdCode = code;
    entry->m_Originator = originator;
    return entry;
}

}  // namespace

// Lookups must give what a scan in file order gives: the first of several equal entries.
TEST(IDCodeCollection, LookupsGiveTheFirstInOrder)
{
    IDCodeCollection codes;
    codes.Append(Entry("100", "A"));
    codes.Append(Entry("100"));
    codes.Append(Entry("200"));
    codes.Append(Entry("100"));

    EXPECT_EQ(codes.IndexOf("100", ""), 1);
    EXPECT_EQ(codes.IndexOf("100", "A"), 0);
    EXPECT_EQ(codes.IndexOf("100", "B"), -1);
    EXPECT_EQ(codes.IndexOfCode("100"), 0);
    EXPECT_EQ(codes.IndexOfCode("300"), -1);

    // An append after a lookup joins the index without moving earlier positions.
    codes.Append(Entry("300"));
    codes.Append(Entry("300"));
    EXPECT_EQ(codes.IndexOfCode("300"), 4);
}

TEST(IDCodeCollection, PositionsFollowRemovals)
{
    IDCodeCollection codes;
    for (const char* code : {"1", "2", "3", "2"})
        codes.Append(Entry(code));
    ASSERT_EQ(codes.IndexOf("2", ""), 1);

    codes.RemoveAt(1);
    EXPECT_EQ(codes.IndexOf("2", ""), 2);
    EXPECT_EQ(codes.IndexOf("3", ""), 1);
    codes.RemoveAt(0);
    codes.Append(Entry("1"));
    EXPECT_EQ(codes.IndexOfCode("1"), 2);
    EXPECT_EQ(codes.Count(), 3);

    codes.Clear();
    EXPECT_EQ(codes.IndexOfCode("3"), -1);
    EXPECT_TRUE(codes.IsEmpty());
}
