#pragma once

#include "ports/decoders/TelegramSink.h"

class cPort;

// A decoder's answers go out on the port's channel and its events enter the alarm entry
// as events of this port.
class PortTelegramSink : public TelegramSink {
public:
    explicit PortTelegramSink(cPort& port) : m_Port(port) {}

    void SendBytes(const QByteArray& bytes) override;
    void MarkTelegramReceived() override;
    void AppendAlarm(const AlarmEntryArguments& arguments) override;
    DateValue Now() override;

private:
    cPort& m_Port;
};
