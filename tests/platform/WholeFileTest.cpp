/*
 * Checks that ReadSmallFile replaces the buffer with a file's whole content, an empty file
 * included, and returns false for a missing path or a folder.
 */
#include "platform/WholeFile.h"

#include "TestBasics.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(ReadSmallFile, WholeFileOrFalse)
{
    TempFolder folder;
    // The explicit length keeps the NUL byte in the content.
    const QByteArray content("\x01\x00record\r\n", 10);
    folder.Write("event.eve", content);
    folder.Write("empty.eve", "");
    QDir().mkpath(folder.File("folder.eve"));

    QByteArray bytes("left over");
    ASSERT_TRUE(ReadSmallFile(folder.File("event.eve"), bytes));
    EXPECT_EQ(bytes, content);
    ASSERT_TRUE(ReadSmallFile(folder.File("empty.eve"), bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(ReadSmallFile(folder.File("missing.eve"), bytes));
    EXPECT_FALSE(ReadSmallFile(folder.File("folder.eve"), bytes));
}

}  // namespace
