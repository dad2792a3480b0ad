#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TelegramSink.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

// Records what a decoder does, one line per call, in order:
//   "send 06 85"   the reply bytes in hexadecimal
//   "mark"         MarkTelegramReceived
//   "alarm <time>|<protocol name>|<code>|<extra text>|<slot>|<line card>|<speech 0/1>"
// The arguments that no decoder of these formats fills are checked on every call.
class RecordingTelegramSink : public TelegramSink {
public:
    explicit RecordingTelegramSink(const QDateTime& now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0)))
        : m_now(DateValue::FromDateTime(now))
    {
    }

    QStringList lines;
    QList<AlarmEntryArguments> alarms;

    void SendBytes(const QByteArray& bytes) override { lines << "send " + QString::fromLatin1(bytes.toHex(' ')); }
    void MarkTelegramReceived() override { lines << QStringLiteral("mark"); }
    void AppendAlarm(const AlarmEntryArguments& a) override
    {
        EXPECT_EQ(a.DefaultPrio, -1);
        EXPECT_EQ(a.DefaultType, -1);
        EXPECT_TRUE(a.Originator.isEmpty());
        EXPECT_TRUE(a.ObjectID.isEmpty());
        EXPECT_EQ(a.PortObject, nullptr);
        EXPECT_EQ(a.SpecificTranslationToUse, nullptr);
        EXPECT_FALSE(a.IsAConfirmationSMS);
        EXPECT_TRUE(a.XMLDocument.isEmpty());
        EXPECT_TRUE(a.ForcedTypeCode.isEmpty());
        EXPECT_TRUE(a.SIAModifier.isEmpty());
        lines << QStringLiteral("alarm %1|%2|%3|%4|%5|%6|%7")
                     .arg(Time(a), a.ProtocolType, a.DefaultAlarmCode, a.ExtraText)
                     .arg(a.TranslationNumberToUse)
                     .arg(a.LineCardNumber)
                     .arg(a.MessageIsFollowedBySpeech ? 1 : 0);
        alarms << a;
    }
    DateValue Now() override { return m_now; }

    static QString Time(const AlarmEntryArguments& a)
    {
        return a.AlarmTime.value<DateValue>().ToDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    DateValue m_now;
};

// What a decoder did with pieces that arrived one after the other, and what it left.
struct DecodedPieces {
    QStringList lines;
    QByteArray left;
};

template <typename Sink = RecordingTelegramSink, typename Decoder>
DecodedPieces DecodePieces(const Decoder& decoder, const QList<QByteArray>& pieces)
{
    Sink sink;
    QByteArray buffer;
    // A decoder that remembers how far its passes got keeps one memory for all pieces.
    ScanMemory memory;
    for (const QByteArray& piece : pieces) {
        buffer += piece;
        if constexpr (requires { decoder.Decode(buffer, sink, memory); })
            decoder.Decode(buffer, sink, memory);
        else
            decoder.Decode(buffer, sink);
    }
    return {sink.lines, buffer};
}

// Bytes of a literal, embedded zero bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
}
