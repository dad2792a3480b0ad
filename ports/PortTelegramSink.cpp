#include "ports/PortTelegramSink.h"

#include "ports/cPort.h"

#include "intake/entry/AlarmEntry.h"
#include "platform/Clock.h"

void PortTelegramSink::SendBytes(const QByteArray& bytes)
{
    m_Port.SendBytes(bytes);
}

void PortTelegramSink::MarkTelegramReceived()
{
    m_Port.MarkTelegramReceived();
}

void PortTelegramSink::AppendAlarm(const AlarmEntryArguments& arguments)
{
    AlarmEntryArguments call = arguments;
    call.PortObject = &m_Port;
    ::AppendAlarm(call);
}

DateValue PortTelegramSink::Now()
{
    return Clock::Now();
}
