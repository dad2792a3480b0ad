/*
 * Tests the wire encoders and decoders of LinkEncoding. Numbers go big-endian, with an Integer and
 * a flag in 2 bytes and a Long in 4. Short strings follow a 2-byte length, long strings a 4-byte
 * length, and a date travels as six Integers. Each Get function reads at pos and moves pos past
 * the field only on success; on failure it returns false with pos unmoved. At builds a date as the
 * date serial plus the time serial, and Long wraps LongToBytes and fails the test if it refuses.
 */
#include "LinkBytes.h"
#include "TestSupport.h"

#include "link/wire/LinkEncoding.h"

#include <gtest/gtest.h>

namespace {

DateValue At(int y, int m, int d, int h, int n, int s)
{
    return DateValue(DateValue::DateSerial(y, m, d).Serial() + DateValue::TimeSerial(h, n, s).Serial());
}

QByteArray Long(qint64 value)
{
    QByteArray bytes;
    EXPECT_TRUE(LongToBytes(value, bytes));
    return bytes;
}

TEST(LinkEncodingTest, EncodersWriteTheWireBytes)
{
    // 65541 is 0x10005, so its low 16 bits give 00 05. å and € are each written as the single ANSI
    // byte E5 and 80. The 2024 row reads as year 07 E8, month 00 02, day 00 1D, then 00 17 00 3B
    // 00 3A for the time.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* expected;
    } rows[] = {
        {"code 99", CodeToChar(99), "63"},
        {"Integer -1", IntToBytes(-1), "FF FF"},
        {"Integer 300", IntToBytes(300), "01 2C"},
        {"Integer 32767", IntToBytes(32767), "7F FF"},
        {"Integer -32768", IntToBytes(-32768), "80 00"},
        {"Integer 65541 keeps its low 16 bits", IntToBytes(65541), "00 05"},
        {"Long 0", Long(0), "00 00 00 00"},
        {"Long 17666", Long(17666), "00 00 45 02"},
        {"Long 2^31 - 1", Long(0x7FFFFFFF), "7F FF FF FF"},
        {"short string abc", PackShortString("abc"), "00 03 61 62 63"},
        {"short string empty", PackShortString(""), "00 00"},
        {"short string of ANSI characters", PackShortString(QStringLiteral("\u00e5\u20ac")), "00 02 E5 80"},
        {"long string empty", PackLongString(QString()), "00 00 00 00"},
        {"long string of raw bytes", PackLongString(QByteArray("\x00\xff", 2)), "00 00 00 02 00 FF"},
        {"empty date", PackDateTime(DateValue()), "07 6B 00 0C 00 1E 00 00 00 00 00 00"},
        {"2024-02-29 23:59:58", PackDateTime(At(2024, 2, 29, 23, 59, 58)), "07 E8 00 02 00 1D 00 17 00 3B 00 3A"},
        {"negative Long as zero", LongOrZero(-1), "00 00 00 00"},
        {"flag true", FlagToBytes(true), "FF FF"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HexOf(row.bytes), QString::fromLatin1(row.expected)) << row.name;
}

TEST(LinkEncodingTest, LongRefusesWhatItCannotCarry)
{
    // A Long carries only 0 to 2^31 - 1: -1, 2^31 and -2^31 are each refused, and the buffer keeps
    // its x, so nothing is appended on refusal.
    for (const qint64 value : {qint64(-1), qint64(0x80000000LL), qint64(-0x80000000LL)}) {
        QByteArray bytes("x");
        EXPECT_FALSE(LongToBytes(value, bytes)) << value;
        EXPECT_EQ(bytes, "x") << value;
    }
}

TEST(LinkEncodingTest, ShortStringLongerThanItsLengthCanSayIsCut)
{
    // A wrapped length would put the reader out of step for every later frame.
    const QByteArray packed = PackShortString(QString(40000, u'a'));
    // The 40000 characters are cut to MaxShortStringBytes, so the 2-byte length still matches the
    // bytes that follow it.
    EXPECT_EQ(packed.size(), 2 + MaxShortStringBytes);
    qsizetype pos = 0;
    QString text;
    ASSERT_TRUE(GetShortString(packed, pos, text));
    EXPECT_EQ(text.size(), MaxShortStringBytes);
    // The reader ends exactly at the end of the packed bytes, in step for whatever field would
    // come next.
    EXPECT_EQ(pos, packed.size());
}

TEST(LinkEncodingTest, DecodersReadBackAndAdvance)
{
    const DateValue date = At(2024, 6, 1, 12, 34, 56);
    const QByteArray buffer = IntToBytes(-2) + Long(17666) + PackShortString("abc") + PackLongString(QString("xy"))
                              + PackDateTime(date) + PackDateTime(DateValue());
    qsizetype pos = 0;
    qint16 integer = 0;
    qint32 number = 0;
    QString shortText;
    QString longText;
    DateValue readDate;
    // Starts at 5.0 so the check below shows that reading an empty date sets the value to zero
    // rather than leaving it.
    DateValue emptyDate(5.0);
    ASSERT_TRUE(GetIntFromBytes(buffer, pos, integer));
    ASSERT_TRUE(GetLongFromBytes(buffer, pos, number));
    ASSERT_TRUE(GetShortString(buffer, pos, shortText));
    ASSERT_TRUE(GetLongString(buffer, pos, longText));
    ASSERT_TRUE(GetDateTimeFromBytes(buffer, pos, readDate));
    ASSERT_TRUE(GetDateTimeFromBytes(buffer, pos, emptyDate));
    EXPECT_EQ(integer, -2);
    EXPECT_EQ(number, 17666);
    EXPECT_EQ(shortText, "abc");
    EXPECT_EQ(longText, "xy");
    EXPECT_EQ(readDate, date);
    EXPECT_TRUE(emptyDate.IsZero());
    // Each read advanced by its own field's size, and together they used up the whole buffer.
    EXPECT_EQ(pos, buffer.size());
}

TEST(LinkEncodingTest, MalformedOrShortFieldsAreRefusedWithoutMoving)
{
    // Each row holds one field that is too short or has an impossible length. A Long whose first
    // byte is 128 would be negative, and a short-string length of FF FF is negative. A long string
    // announcing 7F FF FF FF bytes has only one byte behind it.
    const struct {
        const char* name;
        const char* bytes;
        bool (*read)(const QByteArray&, qsizetype&);
    } rows[] = {
        {"Integer of one byte", "01", [](const QByteArray& b, qsizetype& p) { qint16 v; return GetIntFromBytes(b, p, v); }},
        {"Long of three bytes", "00 00 01", [](const QByteArray& b, qsizetype& p) { qint32 v; return GetLongFromBytes(b, p, v); }},
        {"Long with first byte 128", "80 00 00 00", [](const QByteArray& b, qsizetype& p) { qint32 v; return GetLongFromBytes(b, p, v); }},
        {"short string cut short", "00 04 61 62 63", [](const QByteArray& b, qsizetype& p) { QString v; return GetShortString(b, p, v); }},
        {"short string with negative length", "FF FF 61", [](const QByteArray& b, qsizetype& p) { QString v; return GetShortString(b, p, v); }},
        {"short string without length", "00", [](const QByteArray& b, qsizetype& p) { QString v; return GetShortString(b, p, v); }},
        {"long string announcing 2 GiB", "7F FF FF FF 61", [](const QByteArray& b, qsizetype& p) { QByteArray v; return GetLongString(b, p, v); }},
        {"long string with corrupt length", "FF 00 00 01 61", [](const QByteArray& b, qsizetype& p) { QByteArray v; return GetLongString(b, p, v); }},
        {"date of eleven bytes", "07 6B 00 0C 00 1E 00 00 00 00 00", [](const QByteArray& b, qsizetype& p) { DateValue v; return GetDateTimeFromBytes(b, p, v); }},
        {"flag of one byte", "FF", [](const QByteArray& b, qsizetype& p) { bool v; return GetFlagFromBytes(b, p, v); }},
    };
    for (const auto& row : rows) {
        qsizetype pos = 0;
        EXPECT_FALSE(row.read(Hex(row.bytes), pos)) << row.name;
        // pos stays 0 after every refusal.
        EXPECT_EQ(pos, 0) << row.name;
    }
}

// The year travels as an Integer and is read through the two-digit window, so only years
// 100 to 9999 arrive as they left; any other year is refused, not read as another date.
TEST(LinkEncodingTest, DatesTravelOnlyWithYearsFrom100To9999)
{
    // The lowest and highest carried years come back unchanged and take 12 bytes, and so does a
    // date in 1899.
    for (const DateValue& date : {At(100, 1, 1, 0, 0, 0), At(9999, 12, 31, 23, 59, 59), At(1899, 12, 30, 0, 0, 1)}) {
        qsizetype pos = 0;
        DateValue read;
        ASSERT_TRUE(GetDateTimeFromBytes(PackDateTime(date), pos, read)) << date.Serial();
        EXPECT_EQ(read, date);
        EXPECT_EQ(pos, 12);
    }
    // 00 63 is 99 and 27 10 is 10000, just outside each end of the range. 00 00, 00 01, the
    // negative Integers and the largest Integer are refused too, each leaving pos and the 5.0
    // value untouched.
    for (const char* year : {"00 63", "00 00", "00 01", "FF FF", "80 00", "27 10", "7F FF"}) {
        qsizetype pos = 0;
        DateValue read(5.0);
        EXPECT_FALSE(GetDateTimeFromBytes(Hex(QByteArray(year) + " 00 01 00 01 00 00 00 00 00 00"), pos, read)) << year;
        EXPECT_EQ(pos, 0) << year;
        EXPECT_EQ(read, DateValue(5.0)) << year;
    }
}

TEST(LinkEncodingTest, DateFieldsOutOfRangeRollOverAsTheDateArithmeticDoes)
{
    qsizetype pos = 0;
    DateValue date;
    // 2023-13-01 25:00:00 is 2024-01-02 01:00:00.
    ASSERT_TRUE(GetDateTimeFromBytes(Hex("07 E7 00 0D 00 01 00 19 00 00 00 00"), pos, date));
    EXPECT_EQ(date, At(2024, 1, 2, 1, 0, 0));
}

// Whatever field rolls a date out of the carried years, the date is refused, so no record
// is passed on that the next station would refuse.
TEST(LinkEncodingTest, DatesRolledOutOfTheCarriedYearsAreRefused)
{
    // Each row starts at an edge of the carried years, and one field steps past it by a value just
    // beyond its range or by an extreme Integer. Rolling over would then land before year 100 or
    // after 9999.
    const struct {
        const char* name;
        const char* bytes;
    } rows[] = {
        {"9999-13-01", "27 0F 00 0D 00 01 00 00 00 00 00 00"},
        {"9999-12-32", "27 0F 00 0C 00 20 00 00 00 00 00 00"},
        {"9999-12-31 24:00:00", "27 0F 00 0C 00 1F 00 18 00 00 00 00"},
        {"9999-12-31 23:60:00", "27 0F 00 0C 00 1F 00 17 00 3C 00 00"},
        {"9999-12-31 23:59:60", "27 0F 00 0C 00 1F 00 17 00 3B 00 3C"},
        {"0100-01-01 -1:00:00", "00 64 00 01 00 01 FF FF 00 00 00 00"},
        {"0100-00-01", "00 64 00 00 00 01 00 00 00 00 00 00"},
        {"0100-01-00", "00 64 00 01 00 00 00 00 00 00 00 00"},
        {"0100-01-01 00:00:-1", "00 64 00 01 00 01 00 00 00 00 FF FF"},
        {"9000 with month 32767", "23 28 7F FF 00 01 00 00 00 00 00 00"},
        {"9999 with hour 32767", "27 0F 00 01 00 01 7F FF 00 00 00 00"},
        {"0150 with day -32768", "00 96 00 01 80 00 00 00 00 00 00 00"},
    };
    for (const auto& row : rows) {
        qsizetype pos = 0;
        DateValue read(5.0);
        EXPECT_FALSE(GetDateTimeFromBytes(Hex(row.bytes), pos, read)) << row.name;
        EXPECT_EQ(pos, 0) << row.name;
        EXPECT_EQ(read, DateValue(5.0)) << row.name;
    }
    // Rolled over, but still inside the carried years.
    qsizetype pos = 0;
    DateValue read;
    // The last second of 9999, written with in-range fields, still reads.
    ASSERT_TRUE(GetDateTimeFromBytes(Hex("27 0F 00 0C 00 1F 00 17 00 3B 00 3B"), pos, read));
    EXPECT_EQ(read, At(9999, 12, 31, 23, 59, 59));
    pos = 0;
    // Year 101 with month 0 rolls back to 0100-12-01, which is inside the range, so it is
    // accepted.
    ASSERT_TRUE(GetDateTimeFromBytes(Hex("00 65 00 00 00 01 00 00 00 00 00 00"), pos, read));
    EXPECT_EQ(read, At(100, 12, 1, 0, 0, 0));
}

}  // namespace
