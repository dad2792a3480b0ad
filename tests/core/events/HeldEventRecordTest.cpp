#include "core/events/HeldEventRecord.h"

#include "core/events/EventRecord.h"
#include "core/events/cAlarm.h"
#include "platform/DateValue.h"

#include <gtest/gtest.h>

namespace {

// A SIA restore as the entry holds it: the record's fields and those only the entry knows.
cAlarm HeldSample()
{
    cAlarm alarm;
    alarm.m_Status = 4;
    alarm.m_TimeStamp = DateValue(45000.5);
    alarm.m_ArrivedTime = DateValue(45000.75);
    alarm.m_AlarmCode = "#1234/NBR02";
    alarm.m_IdCode = "1234";
    alarm.m_ResetIdCode = QString::fromUtf8("Ö");
    alarm.m_AlarmId = 4711;
    alarm.m_TranslationNumberToUse = 8;
    alarm.m_SIADataCode = "BR";
    alarm.m_TranslationIsOk = true;
    alarm.m_MessageIsFollowedBySpeech = false;
    return alarm;
}

TEST(HeldEventRecord, IsTheEventRecordThenTheEntrysFieldsThenAChecksum)
{
    const cAlarm held = HeldSample();
    const QByteArray bytes = HeldEventRecord::Encode(held);
    const QByteArray record = EventRecord::Encode(held, 0).bytes;
    ASSERT_TRUE(bytes.startsWith(record));
    // Slot 8, "BR", an ID code matched, no speech; little-endian like the record.
    const QByteArray tail("\x08\x00" "\x02\x00" "BR" "\xFF\xFF" "\x00\x00", 10);
    EXPECT_EQ(bytes.mid(record.size(), tail.size()), tail);
    ASSERT_EQ(bytes.size(), record.size() + tail.size() + 2);
    const quint16 checksum = qChecksum(QByteArrayView(bytes).first(bytes.size() - 2), Qt::ChecksumIso3309);
    EXPECT_EQ(quint8(bytes[bytes.size() - 2]), checksum & 0xFF);
    EXPECT_EQ(quint8(bytes[bytes.size() - 1]), checksum >> 8);
}

TEST(HeldEventRecord, ReadsBackEveryFieldTheMatchingAndTheDispatchUse)
{
    const cAlarm held = HeldSample();
    cAlarm read;
    const HeldEventRecord::Decoded decoded = HeldEventRecord::Decode(HeldEventRecord::Encode(held), read);
    ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
    // Every field of the record, compared as the record.
    EXPECT_EQ(EventRecord::Encode(read, 0).bytes, EventRecord::Encode(held, 0).bytes);
    EXPECT_EQ(read.m_TranslationNumberToUse, held.m_TranslationNumberToUse);
    EXPECT_EQ(read.m_SIADataCode, held.m_SIADataCode);
    EXPECT_TRUE(read.m_TranslationIsOk);
    EXPECT_FALSE(read.m_MessageIsFollowedBySpeech);
}

// A file cut short by a crash, garbled, or grown is told from a sound one.
TEST(HeldEventRecord, RefusesEveryCutEverySingleBitChangeAndATrailingByte)
{
    const QByteArray bytes = HeldEventRecord::Encode(HeldSample());
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        cAlarm read;
        EXPECT_FALSE(HeldEventRecord::Decode(bytes.first(length), read).ok) << "cut to " << length;
    }
    for (qsizetype bit = 0; bit < bytes.size() * 8; ++bit) {
        QByteArray changed = bytes;
        changed[bit / 8] = char(changed[bit / 8] ^ (1 << (bit % 8)));
        cAlarm read;
        EXPECT_FALSE(HeldEventRecord::Decode(changed, read).ok) << "bit " << bit;
    }
    cAlarm read;
    const HeldEventRecord::Decoded longer = HeldEventRecord::Decode(bytes + '\0', read);
    EXPECT_FALSE(longer.ok);
    EXPECT_FALSE(longer.error.isEmpty());
}

}  // namespace
