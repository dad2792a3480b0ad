#pragma once

#include "RecordingTelegramSink.h"

#include "platform/Ansi.h"

// Records what an XML decoder does, one line per call, in order:
//   "send <reply as text>"
//   "mark"
//   "alarm <protocol name>|<type>|<code>|<extra text>|<originator>|<slot>"
// with the event's XML document kept in `documents`.
class RecordingXmlSink : public RecordingTelegramSink {
public:
    using RecordingTelegramSink::RecordingTelegramSink;

    QStringList documents;

    void SendBytes(const QByteArray& bytes) override { lines << "send " + Ansi::Decode(bytes); }
    void AppendAlarm(const AlarmEntryArguments& a) override
    {
        EXPECT_EQ(Time(a), QStringLiteral("2024-06-01 12:00:00"));
        EXPECT_EQ(a.DefaultPrio, -1);
        EXPECT_TRUE(a.ObjectID.isEmpty());
        EXPECT_EQ(a.PortObject, nullptr);
        EXPECT_EQ(a.SpecificTranslationToUse, nullptr);
        EXPECT_TRUE(a.LineCardNumber.isEmpty());
        EXPECT_FALSE(a.MessageIsFollowedBySpeech);
        EXPECT_FALSE(a.IsAConfirmationSMS);
        EXPECT_TRUE(a.ForcedTypeCode.isEmpty());
        EXPECT_TRUE(a.SIAModifier.isEmpty());
        lines << QStringLiteral("alarm %1|%2|%3|%4|%5|%6")
                     .arg(a.ProtocolType)
                     .arg(a.DefaultType)
                     .arg(a.DefaultAlarmCode, a.ExtraText, a.Originator)
                     .arg(a.TranslationNumberToUse);
        documents << a.XMLDocument;
        alarms << a;
    }
};
