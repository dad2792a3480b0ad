/*
 * Checks the binary event record format through Encode, Decode and LengthAt. A hand-written sample
 * record is matched in both directions. Other tests measure how sizes grow with the texts and the
 * fixed-width comment, round-trip every field and all 256 byte values, and cover the reserved
 * bytes and flags the reader tolerates. The rest cover cutting over-long texts to the maximum
 * length and rejecting data that ends early or dates that are not dates. TextField gives indexed
 * access to the 23 variable texts, so loops can cover each one.
 */
#include "core/events/EventRecord.h"

#include "TestSupport.h"
#include "core/events/cAlarm.h"
#include "platform/Ansi.h"
#include "platform/DateValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Written byte by byte from the record layout, not by the station's writer: status 5,
// repeated, time stamp 45000.5, no acknowledgement, arrival 1.25, code "A1", user three
// blanks, sent to Corvane, comment "Hi" in a width of 4, originator "Ö", alarm id
// 0x01020304, object information "€".
const QByteArray SampleRecord(
    "\x66\x00\x00\x00\x05\x00\xFF\xFF\x00\x00\x00\x00\x10\xF9\xE5\x40"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF4\x3F"
    "\x02\x00\x41\x31\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x03\x00\x20\x20\x20\xFF\xFF\x00\x04\x00\x48\x69\x20\x20"
    "\x01\x00\xD6\x00\x00\x00\x00\x00\x00\x00\x00\x04\x03\x02\x01\x01"
    "\x00\x80\x00\x00\x00\x00",
    102);

// Builds the alarm that SampleRecord encodes. m_User is left at its default, which the decoded
// sample shows as three blanks, and m_AckedTime is left zero.
cAlarm Sample()
{
    cAlarm alarm;
    alarm.m_Status = 5;
    alarm.m_Repeated = true;
    alarm.m_TimeStamp = DateValue(45000.5);
    alarm.m_ArrivedTime = DateValue(1.25);
    alarm.m_AlarmCodeToStore = "A1";
    alarm.m_SentToCorvane = true;
    alarm.m_SmallComment = "Hi";
    alarm.m_Originator = QString::fromUtf8("Ö");
    alarm.m_AlarmId = 0x01020304;
    alarm.m_ObjectInformation = QString::fromUtf8("€");
    return alarm;
}

// Number of variable-length texts in a record; m_SmallComment is not among them because it is
// stored at a fixed width instead.
constexpr int TextFieldCount = 23;

// index must be in 0..22. The static_assert keeps the pointer table and TextFieldCount the same
// size.
QString* TextField(cAlarm& alarm, int index)
{
    QString* fields[] = {&alarm.m_AlarmCodeToStore, &alarm.m_AlarmCode,       &alarm.m_ExtraText,
                         &alarm.m_ProtocolType,     &alarm.m_TranslatedPrio,  &alarm.m_TranslatedTypeCode,
                         &alarm.m_TranslatedIDCode, &alarm.m_TranslatedMapName, &alarm.m_TranslationFile,
                         &alarm.m_ResetTypeCode,    &alarm.m_Prio,            &alarm.m_TypeCode,
                         &alarm.m_IdCode,           &alarm.m_SIAStatus,       &alarm.m_SIAAddress,
                         &alarm.m_SIAModifier,      &alarm.m_Originator,      &alarm.m_User,
                         &alarm.m_PortDescription,  &alarm.m_Customer,        &alarm.m_LineCardNumber,
                         &alarm.m_ResetIdCode,      &alarm.m_ObjectInformation};
    static_assert(std::size(fields) == TextFieldCount);
    return fields[index];
}

qint32 LengthField(const QByteArray& record)
{
    return EventRecord::LengthAt(record);
}

// With comment width 4 the encoder must give exactly the hand-written bytes. The decoder must
// report 102 as both the stored length and the bytes consumed, and recover every field set in
// Sample.
TEST(EventRecord, SampleRecordBothWays)
{
    EXPECT_EQ(EventRecord::Encode(Sample(), 4).bytes, SampleRecord);

    cAlarm read;
    const EventRecord::Decoded decoded = EventRecord::Decode(SampleRecord, read);
    ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
    EXPECT_EQ(decoded.storedLength, 102);
    EXPECT_EQ(decoded.size, 102);
    EXPECT_EQ(decoded.commentWidth, 4);
    EXPECT_EQ(read.m_Status, 5);
    EXPECT_TRUE(read.m_Repeated);
    EXPECT_EQ(read.m_TimeStamp, DateValue(45000.5));
    EXPECT_TRUE(read.m_AckedTime.IsZero());
    EXPECT_EQ(read.m_ArrivedTime, DateValue(1.25));
    EXPECT_EQ(read.m_AlarmCodeToStore, "A1");
    EXPECT_EQ(read.m_User, "   ");
    EXPECT_TRUE(read.m_SentToCorvane);
    EXPECT_EQ(read.m_SmallComment, "Hi");
    EXPECT_EQ(read.m_Originator, QString::fromUtf8("Ö"));
    EXPECT_EQ(read.m_AlarmId, 0x01020304);
    EXPECT_EQ(read.m_ObjectInformation, QString::fromUtf8("€"));
}

// A default alarm with comment width 0 gives 94 bytes, and the length field counts the whole
// record, itself included.
TEST(EventRecord, EmptyTextsButUserTake94Bytes)
{
    const QByteArray record = EventRecord::Encode(cAlarm(), 0).bytes;
    EXPECT_EQ(record.size(), 94);
    EXPECT_EQ(LengthField(record), 94);
}

// m_User is cleared so only the one field under test holds text. "ab€" is three Windows-1252
// bytes, so every field must add exactly 3 to EmptyLength, which by the 94-byte test above is
// three less than 94.
TEST(EventRecord, EachTextAddsItsByteCount)
{
    for (int field = 0; field < TextFieldCount; ++field) {
        cAlarm alarm;
        alarm.m_User.clear();
        *TextField(alarm, field) = QString::fromUtf8("ab€");  // three bytes in Windows-1252
        const QByteArray record = EventRecord::Encode(alarm, 0).bytes;
        EXPECT_EQ(record.size(), EventRecord::EmptyLength + 3) << "field " << field;
        EXPECT_EQ(LengthField(record), record.size()) << "field " << field;
    }
}

// The comment occupies exactly width bytes. It is cut when longer and padded with blanks when
// shorter, and blanks on both sides are trimmed on reading (" x " reads back as "x"). Width 0
// stores nothing.
TEST(EventRecord, CommentTakesExactlyItsWidth)
{
    struct Case {
        const char* comment;
        int width;
        const char* stored;
        const char* readBack;
    };
    const std::vector<Case> cases = {
        {"Hello world", 5, "Hello", "Hello"},
        {"Hi", 5, "Hi   ", "Hi"},
        {" x ", 5, " x   ", "x"},
        {"kept only in memory", 0, "", ""},
        {"", 3, "   ", ""},
    };
    for (const Case& c : cases) {
        cAlarm alarm;
        alarm.m_SmallComment = c.comment;
        const QByteArray record = EventRecord::Encode(alarm, c.width).bytes;
        EXPECT_EQ(record.size(), 94 + c.width) << c.comment;
        // 16 empty texts, User "   ", SentToCorvane and the reserved byte come before the comment.
        const QByteArray expected = QByteArray(1, char(c.width)) + '\0' + c.stored;
        // 32 + 16 * 2 + 5 + 3 = 72: the comment's count begins at offset 72 and spans 2 + width
        // bytes.
        EXPECT_EQ(record.mid(32 + 16 * 2 + 5 + 3, 2 + c.width), expected) << c.comment;
        cAlarm read;
        ASSERT_TRUE(EventRecord::Decode(record, read).ok);
        EXPECT_EQ(read.m_SmallComment, c.readBack) << c.comment;
        // Encoding cuts or pads only the stored copy; the alarm's own comment is not modified.
        EXPECT_EQ(alarm.m_SmallComment, c.comment) << "the event in memory keeps its comment";
    }
}

// Negative status and id, a leap-day time, and texts with Windows-1252 letters, semicolons and
// line breaks must all decode to the same values.
TEST(EventRecord, EveryRecordFieldRoundTrips)
{
    cAlarm alarm;
    alarm.m_Status = -1;
    alarm.m_Repeated = true;
    alarm.m_SentToCorvane = true;
    alarm.m_TimeStamp = DateValue::DateSerial(2024, 2, 29).AddSeconds(23 * 3600 + 59 * 60 + 59);
    alarm.m_AckedTime = DateValue::DateSerial(1899, 12, 29).AddSeconds(6 * 3600);  // before the base date
    alarm.m_ArrivedTime = DateValue::DateSerial(2030, 1, 1);
    for (int field = 0; field < TextFieldCount; ++field)
        *TextField(alarm, field) = QString::fromUtf8("f%1 äöü €ŠŸ ‰™ ÿ;\r\n").arg(field);
    alarm.m_AlarmId = -123456;

    cAlarm read;
    ASSERT_TRUE(EventRecord::Decode(EventRecord::Encode(alarm, 0).bytes, read).ok);
    EXPECT_EQ(read.m_Status, alarm.m_Status);
    EXPECT_EQ(read.m_Repeated, alarm.m_Repeated);
    EXPECT_EQ(read.m_SentToCorvane, alarm.m_SentToCorvane);
    EXPECT_EQ(read.m_TimeStamp, alarm.m_TimeStamp);
    EXPECT_EQ(read.m_AckedTime, alarm.m_AckedTime);
    EXPECT_EQ(read.m_ArrivedTime, alarm.m_ArrivedTime);
    EXPECT_EQ(read.m_AlarmId, alarm.m_AlarmId);
    for (int field = 0; field < TextFieldCount; ++field)
        EXPECT_EQ(*TextField(read, field), *TextField(alarm, field)) << "field " << field;
    // Width 0 stores no comment, so it reads back empty.
    EXPECT_EQ(read.m_SmallComment, "");

    // Every one of the 256 byte values survives as a text.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    cAlarm bytes;
    bytes.m_ExtraText = Ansi::Decode(everyByte);
    cAlarm back;
    ASSERT_TRUE(EventRecord::Decode(EventRecord::Encode(bytes, 0).bytes, back).ok);
    EXPECT_EQ(Ansi::Encode(back.m_ExtraText), everyByte);
}

// The reader accepts any nonzero Repeated value as true and ignores the reserved bytes. The writer
// always emits the sample's canonical bytes.
TEST(EventRecord, ReservedBytesAndFlagValuesAsRead)
{
    QByteArray record = SampleRecord;
    record[6] = 1;  // Repeated 1 instead of -1
    record[7] = 0;
    record[73] = char(0xAB);  // reserved byte after SentToCorvane
    record.replace(98, 4, "\xFF\xFF\xFF\xFF");  // the four reserved bytes at the end
    cAlarm read;
    ASSERT_TRUE(EventRecord::Decode(record, read).ok);
    EXPECT_TRUE(read.m_Repeated);
    EXPECT_EQ(read.m_ObjectInformation, QString::fromUtf8("€"));
    EXPECT_EQ(EventRecord::Encode(read, 4).bytes, SampleRecord) << "written back as -1 and zero bytes";
}

// The 20000-character text is cut so the record is exactly MaxLength. The 94 base bytes, the 4
// bytes of "1234" and the 128-byte comment stay whole, leaving 10000 - 94 - 4 - 128 = 9774
// characters of ExtraText.
TEST(EventRecord, LongestTextsCutToTheLimit)
{
    cAlarm alarm;
    alarm.m_ExtraText = QString(20000, u'e');
    alarm.m_IdCode = "1234";
    alarm.m_SmallComment = "comment";
    EventRecord::Encoded encoded = EventRecord::Encode(alarm, 128);
    EXPECT_TRUE(encoded.textsCut);
    EXPECT_EQ(encoded.bytes.size(), EventRecord::MaxLength);
    EXPECT_EQ(LengthField(encoded.bytes), EventRecord::MaxLength);
    cAlarm read;
    ASSERT_TRUE(EventRecord::Decode(encoded.bytes, read).ok);
    EXPECT_EQ(read.m_IdCode, "1234");
    EXPECT_EQ(read.m_SmallComment, "comment");
    EXPECT_EQ(read.m_ExtraText, QString(10000 - 94 - 4 - 128, u'e'));

    // Two long texts share the room; the short ones stay whole.
    alarm.m_ExtraText = QString(8000, u'e');
    alarm.m_ObjectInformation = QString(6000, u'o');
    encoded = EventRecord::Encode(alarm, 0);
    EXPECT_EQ(encoded.bytes.size(), EventRecord::MaxLength);
    ASSERT_TRUE(EventRecord::Decode(encoded.bytes, read).ok);
    EXPECT_EQ(read.m_IdCode, "1234");
    EXPECT_EQ(read.m_ExtraText.size(), read.m_ObjectInformation.size());
    EXPECT_EQ(read.m_ExtraText.size() + read.m_ObjectInformation.size(), 10000 - 94 - 4);

    // Exactly at the limit nothing is cut.
    alarm.m_ObjectInformation.clear();
    alarm.m_ExtraText = QString(10000 - 94 - 4, u'e');
    encoded = EventRecord::Encode(alarm, 0);
    EXPECT_FALSE(encoded.textsCut);
    EXPECT_EQ(encoded.bytes.size(), EventRecord::MaxLength);
}

TEST(EventRecord, DataEndingInsideTheRecordIsAnError)
{
    // Every prefix shorter than the full 102 bytes must fail with a message, from an empty view up
    // to one byte short.
    for (int size = 0; size < SampleRecord.size(); ++size) {
        cAlarm read;
        const EventRecord::Decoded decoded = EventRecord::Decode(QByteArrayView(SampleRecord).first(size), read);
        EXPECT_FALSE(decoded.ok) << size;
        EXPECT_FALSE(decoded.error.isEmpty()) << size;
    }
    // A text whose byte count runs past the data.
    QByteArray record = SampleRecord;
    // Offset 32 holds the first text's byte count, as the comment-offset test also shows. Raising
    // it past the data must fail and name AlarmCodeToStore.
    record[32] = char(0xFF);
    cAlarm read;
    const EventRecord::Decoded decoded = EventRecord::Decode(record, read);
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.error.contains("AlarmCodeToStore")) << decoded.error.toStdString();
}

// A date is eight bytes of a double: a damaged or hand-made record can hold any of them. What
// no date value takes is refused with the field's name, and the reader still learns where the
// record ends.
TEST(EventRecord, DateThatIsNoDateRefusesTheRecord)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        DateValue cAlarm::*field;
        double value;
        const char* reason;
    } rows[] = {
        {"TimeStampNaN", &cAlarm::m_TimeStamp, nan, "TimeStamp holds no date (nan)"},
        {"AckedTimeInfinite", &cAlarm::m_AckedTime, infinity, "AckedTime holds no date (inf)"},
        {"ArrivedTimeMinusInfinite", &cAlarm::m_ArrivedTime, -infinity, "ArrivedTime holds no date (-inf)"},
        {"TimeStampHuge", &cAlarm::m_TimeStamp, 1e300, "TimeStamp holds no date (1.0000000000000001e+300)"},
        {"AckedTimeJustPastTheRange", &cAlarm::m_AckedTime, -1.0000001e9, "AckedTime holds no date"},
    };
    for (const auto& row : rows) {
        cAlarm alarm = Sample();
        alarm.*row.field = DateValue(row.value);
        const QByteArray record = EventRecord::Encode(alarm, 4).bytes;
        cAlarm read;
        const EventRecord::Decoded decoded = EventRecord::Decode(record, read);
        EXPECT_FALSE(decoded.ok) << row.name;
        EXPECT_TRUE(decoded.error.contains(row.reason)) << row.name << ": " << decoded.error.toStdString();
        // Even when a date is refused, size still gives the record's full length, so a reader can
        // step over it to the next record.
        EXPECT_EQ(decoded.size, record.size()) << row.name;
    }
    // The edges of the range are dates.
    for (const double edge : {1e9, -1e9, 0.0}) {
        cAlarm alarm = Sample();
        alarm.m_AckedTime = DateValue(edge);
        cAlarm read;
        EXPECT_TRUE(EventRecord::Decode(EventRecord::Encode(alarm, 4).bytes, read).ok) << edge;
    }
}

TEST(EventRecord, LengthFieldWithMissingBytesCountsThemAsZero)
{
    // Up to four little-endian bytes are read as a signed value, and missing bytes count as zero:
    // 0x5E, 0x00 gives 94, 0x10 alone gives 16, no bytes give 0, and four 0xFF bytes give -1.
    EXPECT_EQ(EventRecord::LengthAt(QByteArray("\x5E\x00", 2)), 94);
    EXPECT_EQ(EventRecord::LengthAt(QByteArray("\x10", 1)), 16);
    EXPECT_EQ(EventRecord::LengthAt(QByteArray()), 0);
    EXPECT_EQ(EventRecord::LengthAt(QByteArray("\xFF\xFF\xFF\xFF", 4)), -1);
}

}  // namespace
