#include "LinkRecordSamples.h"
#include "TestSupport.h"

#include "core/events/cAlarm.h"
#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/PortTreePayload.h"
#include "link/wire/TranslationPayload.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Random payloads, and valid ones with random bytes changed, into every record parser: none
// may crash, read past the payload (the sanitiser build sees that) or make more than the
// payload can hold.
QList<QByteArray> Payloads()
{
    QRandomGenerator random(33);
    const QList<QByteArray> valid = {LinkEventRecord::Build(SampleAlarm()), TranslationPayload::Build(SampleTranslation()),
                                     IdCodeUpdatePayload::Build("Fire", *SampleIdCode("1")),
                                     PortTreePayload::Build({{"A", 0}, {"B", 1}})};
    QList<QByteArray> payloads;
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes(int(random.bounded(300)), '\0');
        for (char& c : bytes)
            c = char(random.bounded(256));
        payloads << bytes;
        QByteArray changed = valid.at(i % valid.size());
        for (int k = 0; k < 1 + int(random.bounded(4)); ++k)
            changed[int(random.bounded(changed.size()))] = char(random.bounded(256));
        payloads << changed;
    }
    return payloads;
}

TEST(LinkParsersFuzzTest, RandomPayloadsNeverCrashOrOverread)
{
    for (const QByteArray& payload : Payloads()) {
        cAlarm alarm;
        LinkEventRecord::Parse(payload, alarm);
        EXPECT_LE(alarm.m_ObjectInformation.size(), payload.size());

        cTranslate translation;
        TranslationPayload::Parse(payload, translation);
        // Each record takes at least one byte of the payload.
        EXPECT_LE(translation.m_IdCodes.Count() + translation.m_TypeCodes.Count(), payload.size());

        QString name;
        cIDCode idCode;
        IdCodeUpdatePayload::Parse(payload, name, idCode);
        EXPECT_LE(name.size() + idCode.m_IdCode.size(), payload.size());

        QList<PortTreePayload::Node> nodes;
        PortTreePayload::Parse(payload, nodes);
        EXPECT_LE(nodes.size() * 2, payload.size());
    }
}

}  // namespace
