/*
 * Tests TranslationPayload, which sends a cTranslate as its file name followed by counted lists of
 * id code and type code records. Those records are written by LinkIdCodeRecord and
 * LinkTypeCodeRecord. Parse rebuilds both lists so the received codes can be looked up by code,
 * and it refuses any payload that ends early.
 */
#include "LinkBytes.h"
#include "LinkRecordSamples.h"
#include "TestSupport.h"

#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkIdCodeRecord.h"
#include "link/wire/LinkTypeCodeRecord.h"
#include "link/wire/TranslationPayload.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslationPayloadTest, TranslationWithoutCodesIsItsNameAndTwoZeroCounts)
{
    cTranslate translation;
    translation.m_FileName = "abc";
    // The name as a short string, then two 2-byte counts of zero.
    EXPECT_EQ(HexOf(TranslationPayload::Build(translation)), "00 03 61 62 63 00 00 00 00");
}

TEST(TranslationPayloadTest, RecordsStandInTheirFieldOrder)
{
    const auto idCode = SampleIdCode("1001");
    QByteArray idRecord;
    LinkIdCodeRecord::Append(idRecord, *idCode);
    // An id code record starts with the alive test interval as a Long and the exceeded flag,
    // followed by the code and two dates. A short string, an Integer, the two service-period dates
    // and six more short strings come after.
    QByteArray expected = Hex("00 00 00 5A FF FF") + PackShortString("1001") + PackDateTime(idCode->m_LastIncomingEvent)
                          + PackDateTime(idCode->m_NextAliveTestExpirationTime) + PackShortString("Hall.bmp/10/20")
                          + Hex("00 02") + PackDateTime(idCode->m_ServicePeriodBegin)
                          + PackDateTime(idCode->m_ServicePeriodEnd);
    for (const char* text : {"Object 1001", "ORIG", "A1", "5", "Customer", "R1001"})
        expected += PackShortString(text);
    EXPECT_EQ(HexOf(idRecord), HexOf(expected));

    QByteArray typeRecord;
    LinkTypeCodeRecord::Append(typeRecord, *SampleTypeCode("BR", -2));
    // A type code record is a name, the priority as an Integer with -2 giving FF FE, then two more
    // short strings, the last being the code.
    EXPECT_EQ(HexOf(typeRecord), HexOf(PackShortString("Name BR") + Hex("FF FE") + PackShortString("RBR")
                                       + PackShortString("BR")));
}

TEST(TranslationPayloadTest, RoundTripKeepsEveryCarriedField)
{
    const cTranslate sent = SampleTranslation();
    const QByteArray payload = TranslationPayload::Build(sent);
    cTranslate received;
    ASSERT_TRUE(TranslationPayload::Parse(payload, received));
    EXPECT_EQ(received.m_FileName, "Fire");
    ASSERT_EQ(received.m_IdCodes.Count(), 2);
    ASSERT_EQ(received.m_TypeCodes.Count(), 2);
    EXPECT_EQ(received.m_IdCodes.At(1)->m_ObjectName, "Object 1002");
    EXPECT_EQ(received.m_IdCodes.At(0)->m_ServicePeriodEnd, sent.m_IdCodes.At(0)->m_ServicePeriodEnd);
    // IndexOfCode finds 1002 at the position it was sent in.
    EXPECT_EQ(received.m_IdCodes.IndexOfCode("1002"), 1);
    EXPECT_EQ(received.m_TypeCodes.At(1)->m_Prio, -2);
    // The received type codes are found by their code, as the loaded ones are.
    EXPECT_EQ(received.m_TypeCodes.Find("BR"), received.m_TypeCodes.At(1).get());
    // Find matches the code exactly, so br finds nothing.
    EXPECT_EQ(received.m_TypeCodes.Find("br"), nullptr);
    // Rebuilding from what was received gives the same bytes.
    EXPECT_EQ(TranslationPayload::Build(received), payload);
}

TEST(TranslationPayloadTest, EveryTruncationIsRefused)
{
    const QByteArray payload = TranslationPayload::Build(SampleTranslation());
    // Every shorter prefix fails, wherever in the name, counts or records it ends.
    for (qsizetype length = 0; length < payload.size(); ++length) {
        cTranslate translation;
        EXPECT_FALSE(TranslationPayload::Parse(payload.left(length), translation)) << length;
    }
}

TEST(TranslationPayloadTest, MoreThan32767IdCodesStillArrive)
{
    // Translations hold tens of thousands of codes; a signed count would read negative.
    cTranslate translation;
    translation.m_FileName = "Big";
    for (int i = 0; i < 40000; ++i) {
        auto idCode = std::make_shared<cIDCode>();
        idCode->m_IdCode = QString::number(i);
        translation.m_IdCodes.Append(idCode);
    }
    translation.m_TypeCodes.Append(SampleTypeCode("BA", 1));
    cTranslate received;
    ASSERT_TRUE(TranslationPayload::Parse(TranslationPayload::Build(translation), received));
    // All 40000 arrive in their order, and the type code list after them still reads, so the count
    // was taken in full.
    EXPECT_EQ(received.m_IdCodes.Count(), 40000);
    EXPECT_EQ(received.m_IdCodes.At(39999)->m_IdCode, "39999");
    EXPECT_EQ(received.m_TypeCodes.Count(), 1);
}

TEST(TranslationPayloadTest, NegativeAliveTestIntervalTravelsAsNoAliveTest)
{
    cTranslate translation;
    translation.m_FileName = "Neg";
    auto idCode = SampleIdCode("7");
    // The negative interval is sent as 0, and the reset code later in the record still reads, so
    // the record stays in step.
    idCode->m_AliveTestInterval = -30;
    translation.m_IdCodes.Append(idCode);
    cTranslate received;
    ASSERT_TRUE(TranslationPayload::Parse(TranslationPayload::Build(translation), received));
    EXPECT_EQ(received.m_IdCodes.At(0)->m_AliveTestInterval, 0);
    EXPECT_EQ(received.m_IdCodes.At(0)->m_ResetIdCode, "R7");
}

}  // namespace
