/*
 * Tests IdCodeUpdatePayload, which carries a translation name and one id code. Build writes the
 * name, then the code, then the rest of the id code record as LinkIdCodeRecord writes it with the
 * code taken out, and Parse reverses this. Parse fills the name and id code only when the whole
 * payload reads.
 */
#include "LinkBytes.h"
#include "LinkRecordSamples.h"
#include "TestSupport.h"

#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkIdCodeRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(IdCodeUpdatePayloadTest, IdCodeMovesToSecondPlaceAndTheRestIsTheSame)
{
    const auto idCode = SampleIdCode("1001");
    QByteArray inTranslation;
    LinkIdCodeRecord::Append(inTranslation, *idCode);
    const QByteArray code = PackShortString("1001");
    // Inside TRANSLATION the code follows the interval (4 bytes) and the exceeded flag (2).
    ASSERT_EQ(inTranslation.mid(6, code.size()), code);
    // The record with the code cut out: its first 6 bytes, then whatever follows the packed code.
    const QByteArray withoutCode = inTranslation.left(6) + inTranslation.mid(6 + code.size());
    EXPECT_EQ(HexOf(IdCodeUpdatePayload::Build("Fire", *idCode)), HexOf(PackShortString("Fire") + code + withoutCode));
}

TEST(IdCodeUpdatePayloadTest, ParseGivesTranslationNameAndIdCode)
{
    const auto sent = SampleIdCode("1001");
    const QByteArray payload = IdCodeUpdatePayload::Build("Fire", *sent);
    QString name;
    cIDCode received;
    // Set before parsing to show that Parse leaves this field, which the payload does not carry,
    // as it was.
    received.m_MatchCLIDToAcceptMessage = true;
    ASSERT_TRUE(IdCodeUpdatePayload::Parse(payload, name, received));
    EXPECT_EQ(name, "Fire");
    EXPECT_EQ(received.m_IdCode, "1001");
    EXPECT_EQ(received.m_NextAliveTestExpirationTime, sent->m_NextAliveTestExpirationTime);
    EXPECT_TRUE(received.m_MatchCLIDToAcceptMessage);
    // Building again from what was read gives the same bytes, so nothing carried is lost.
    EXPECT_EQ(IdCodeUpdatePayload::Build(name, received), payload);

    // Every shorter prefix is refused, and neither the name nor the id code is touched, so a
    // failed Parse writes nothing.
    for (qsizetype length = 0; length < payload.size(); ++length) {
        QString cutName = "unchanged";
        cIDCode cut;
        EXPECT_FALSE(IdCodeUpdatePayload::Parse(payload.left(length), cutName, cut)) << length;
        EXPECT_EQ(cutName, "unchanged") << length;
        EXPECT_TRUE(cut.m_IdCode.isEmpty()) << length;
    }
}

}  // namespace
