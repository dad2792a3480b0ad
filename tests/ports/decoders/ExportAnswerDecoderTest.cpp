#include "RecordingTelegramSink.h"
#include "TestSupport.h"

#include "ports/decoders/ExportAnswerDecoder.h"

#include <gtest/gtest.h>

namespace {

c26ByteTelegram Queued(const QString& code, qint32 transmissions)
{
    c26ByteTelegram telegram;
    telegram.m_AlarmCode = code;
    telegram.m_NumberOfTransmissions = transmissions;
    return telegram;
}

QStringList Codes(const QList<c26ByteTelegram>& queue)
{
    QStringList codes;
    for (const c26ByteTelegram& telegram : queue)
        codes << telegram.m_AlarmCode;
    return codes;
}

TEST(ExportAnswerDecoderTest, AckTakesTheSentFirstTelegramOffTheQueue)
{
    struct Row {
        const char* name;
        QByteArray received;
        QList<c26ByteTelegram> queue;
        QStringList left;
    };
    const Row rows[] = {
        {"ACK, first sent", "\x06", {Queued("A", 1), Queued("B", 0)}, {"B"}},
        {"ACK, first not sent yet", "\x06", {Queued("A", 0), Queued("B", 0)}, {"A", "B"}},
        {"ACK, queue empty", "\x06", {}, {}},
        {"NAK", "\x15", {Queued("A", 3)}, {"A"}},
        {"NAK and other bytes, then ACK", "\x15x\x06", {Queued("A", 2)}, {}},
        {"two ACKs take one telegram", "\x06\x06", {Queued("A", 1), Queued("B", 1)}, {"B"}},
        {"no ACK", "abc", {Queued("A", 1)}, {"A"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<c26ByteTelegram> queue = row.queue;
        QByteArray buffer = row.received;
        ExportAnswerDecoder::Decode(buffer, queue);
        EXPECT_EQ(Codes(queue), row.left);
        EXPECT_TRUE(buffer.isEmpty());
    }
}

}  // namespace
