#pragma once

#include "intake/entry/AlarmEntryArguments.h"
#include "platform/DateValue.h"

#include <QByteArray>

// What a telegram decoder does to the world: answer the sender, note that the receiver is
// alive, raise an event, ask the time. The port implements it on its channel; tests record.
class TelegramSink {
public:
    virtual ~TelegramSink() = default;

    virtual void SendBytes(const QByteArray& bytes) = 0;
    virtual void MarkTelegramReceived() = 0;
    // The receiving port is filled in by the sink; the decoder leaves PortObject empty.
    virtual void AppendAlarm(const AlarmEntryArguments& arguments) = 0;
    virtual DateValue Now() = 0;
};
