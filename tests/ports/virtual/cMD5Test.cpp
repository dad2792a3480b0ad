/*
 * Checks cMD5 against fixed digests and against QCryptographicHash. DigestStrToHexStr returns
 * uppercase hex, so Qt's lowercase output is uppercased before comparing, or cMD5's result is
 * lowercased. The low-level path is also exercised in its needed order: MD5Init, one or more
 * MD5Update pieces, MD5Final, then GetValues and the register readers.
 */
#include "TestSupport.h"

#include "ports/virtual/cMD5.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// RFC 1321, appendix A.5.
TEST(cMD5Test, Rfc1321TestSuite)
{
    const struct {
        const char* text;
        const char* digest;
    } rows[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One instance serves every row, so each DigestStrToHexStr call has to start from fresh state.
    cMD5 md5;
    for (const auto& row : rows)
        EXPECT_EQ(md5.DigestStrToHexStr(row.text), row.digest) << row.text;
}

// From 56 bytes in the last block on, fill and length need a second block.
TEST(cMD5Test, BlockBoundaries)
{
    cMD5 md5;
    // 55 bytes plus the fill byte and the 8-byte length make exactly 64, one block. 56 needs a
    // second block. 63, 64 and 65 sit around a full block, and 120 is 64 + 56, which spills into a
    // third.
    for (const int length : {55, 56, 57, 63, 64, 65, 120}) {
        const QByteArray text(length, 'x');
        EXPECT_EQ(md5.DigestStrToHexStr(QString::fromLatin1(text)),
                  QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper()))
            << length;
    }
}

// Text goes by its ANSI bytes: the euro sign is byte 0x80, not its UTF-8 form.
TEST(cMD5Test, TextGoesByAnsiBytes)
{
    cMD5 md5;
    // å, U+00E5, stays the single byte 0xE5.
    EXPECT_EQ(md5.DigestStrToHexStr(QString(QChar(0x20AC)) + u'\xE5'),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray("\x80\xE5"), QCryptographicHash::Md5).toHex().toUpper()));
}

TEST(cMD5Test, VirtualReceiverPassText)
{
    cMD5 md5;
    // Lowercased to match the form RequestAddress puts into the query.
    EXPECT_EQ(md5.DigestStrToHexStr("CSID1234Event17PassP").toLower(),
              QString::fromLatin1(QCryptographicHash::hash("CSID1234Event17PassP", QCryptographicHash::Md5).toHex()));
}

// The state words: the initial ones after MD5Init, the digest's after MD5Final, low byte first.
TEST(cMD5Test, StateWordsAndPieceFeeding)
{
    cMD5 md5;
    // Before any data, GetValues shows the four initial state words, each written low byte first.
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");
    // Only the first 2 characters of "abXXX" are fed, so the two pieces together hash "abc" and
    // must give the "abc" row's digest.
    md5.MD5Update(2, "abXXX");
    md5.MD5Update(1, "c");
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
    // RegisterA reads the first state word as signed decimal. After MD5Final it equals the
    // digest's first four bytes taken low byte first: 90 01 50 98 gives 0x98500190.
    EXPECT_EQ(md5.RegisterA(), QString::number(qint32(0x98500190u)));
}

TEST(cMD5Test, LongLeftRotate)
{
    // The rotate works on 32 bits, with bit 31 wrapping into bit 0.
    EXPECT_EQ(cMD5::LongLeftRotate(1, 31), qint32(0x80000000u));
    // 0x80000001 rotated by 1 moves the top bit to bit 0, giving 3.
    EXPECT_EQ(cMD5::LongLeftRotate(qint32(0x80000001u), 1), 3);
    // The count is taken modulo 32: 32 leaves the value unchanged, and 36 acts as 4.
    EXPECT_EQ(cMD5::LongLeftRotate(0x12345678, 32), 0x12345678);
    EXPECT_EQ(cMD5::LongLeftRotate(0x12345678, 36), 0x23456781);
}

}  // namespace
