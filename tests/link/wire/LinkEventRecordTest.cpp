/*
 * Tests LinkEventRecord, which writes a cAlarm as one fixed order of fields and reads it back.
 * Build packs numbers, three dates and a run of short strings. Parse fills only the fields the
 * record carries, and only once the whole record has been read.
 */
#include "LinkBytes.h"
#include "LinkRecordSamples.h"
#include "TestSupport.h"

#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkEventRecordTest, EmptyEventIsOneHundredBytes)
{
    cAlarm alarm;
    // With the user cleared, every string is empty and the size is fixed. 12 bytes of numbers and
    // 36 of dates give the 48 checked below; 24 empty short strings add 48 and one more Long adds
    // 4, making 100.
    alarm.m_User.clear();
    const QByteArray record = LinkEventRecord::Build(alarm);
    ASSERT_EQ(record.size(), 100);
    const QString emptyDate = "07 6B 00 0C 00 1E 00 00 00 00 00 00";
    // The numbers are all zero, and an empty date still packs as a full 12-byte date.
    EXPECT_EQ(HexOf(record.left(48)), "00 00 00 00 00 00 00 00 00 00 00 00 " + emptyDate + " " + emptyDate + " " + emptyDate);
}

TEST(LinkEventRecordTest, FieldsStandInTheirOrder)
{
    const cAlarm alarm = SampleAlarm();
    const QByteArray record = LinkEventRecord::Build(alarm);
    QByteArray expected;
    LongToBytes(4711, expected);
    expected += Hex("FF FF 00 03 FF FF FF FF") + PackDateTime(alarm.m_TimeStamp) + PackDateTime(alarm.m_AckedTime)
                + PackDateTime(alarm.m_ArrivedTime);
    // Between the dates and the last Long come 22 short strings, and two more follow it; the é in
    // each shows that non-ASCII characters travel.
    for (int n = 1; n <= 22; ++n)
        expected += PackShortString(QStringLiteral("t%1 \u00e9").arg(n));
    // The Long between the strings is the alarm id, which the parse test reads back as 123456.
    LongToBytes(123456, expected);
    expected += PackShortString(QStringLiteral("t23 \u00e9")) + PackShortString(QStringLiteral("t24 \u00e9"));
    EXPECT_EQ(HexOf(record), HexOf(expected));
}

TEST(LinkEventRecordTest, ParseRestoresCarriedFieldsAndLeavesTheOthers)
{
    const cAlarm sent = SampleAlarm();
    cAlarm received;
    // These fields are not carried, so the values set here must survive Parse.
    received.m_TranslationNumberToUse = 7;
    received.m_MessageIsFollowedBySpeech = true;
    received.m_SIADataCode = "own";
    ASSERT_TRUE(LinkEventRecord::Parse(LinkEventRecord::Build(sent), received));
    // Rebuilding from the parsed alarm gives the sent bytes, so every carried field came back.
    EXPECT_EQ(LinkEventRecord::Build(received), LinkEventRecord::Build(sent));
    EXPECT_EQ(received.m_AlarmId, 123456);
    EXPECT_EQ(received.m_TimeStamp, sent.m_TimeStamp);
    EXPECT_EQ(received.m_ObjectInformation, sent.m_ObjectInformation);
    EXPECT_EQ(received.m_TranslationNumberToUse, 7);
    EXPECT_TRUE(received.m_MessageIsFollowedBySpeech);
    EXPECT_EQ(received.m_SIADataCode, "own");
}

TEST(LinkEventRecordTest, EveryTruncationIsRefusedAndChangesNothing)
{
    const QByteArray record = LinkEventRecord::Build(SampleAlarm());
    // For every prefix Parse fails and the fields keep their defaults, a file pointer of 0 and a
    // user of three spaces, so nothing is written before the whole record is read.
    for (qsizetype length = 0; length < record.size(); ++length) {
        cAlarm alarm;
        ASSERT_FALSE(LinkEventRecord::Parse(record.left(length), alarm)) << length;
        EXPECT_EQ(alarm.m_FilePointer, 0) << length;
        EXPECT_EQ(alarm.m_User, "   ") << length;
    }
}

TEST(LinkEventRecordTest, NegativeNumbersWithoutEncodingTravelAsZero)
{
    cAlarm alarm;
    // The negative file pointer and alarm id are sent as zero, and the 9 set in the receiver is
    // overwritten with that zero.
    alarm.m_FilePointer = -1;
    alarm.m_AlarmId = -5;
    cAlarm received;
    received.m_FilePointer = 9;
    ASSERT_TRUE(LinkEventRecord::Parse(LinkEventRecord::Build(alarm), received));
    EXPECT_EQ(received.m_FilePointer, 0);
    EXPECT_EQ(received.m_AlarmId, 0);
}

}  // namespace
