/*
 * Carries one decoding pass: events and receipt marks go straight to the port, while answers are
 * collected and handed over at Finish. The answers are handed over together with the event-store
 * tickets taken at construction and at Finish, which bound the records they acknowledge.
 */
#include "ports/PortTelegramSink.h"

#include "ports/cPort.h"

#include "core/events/EventStoreSync.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/Clock.h"

#include <utility>

// The ticket from before the pass is taken here, so a sink must be built just before the decoding
// runs.
PortTelegramSink::PortTelegramSink(cPort& port) : m_Port(port), m_TicketBefore(EventStoreTicket())
{
}

// A decoder may answer before it raises the event its answer acknowledges.
void PortTelegramSink::SendBytes(const QByteArray& bytes)
{
    // Empty answers are dropped so they never enter the port's answer list.
    if (!bytes.isEmpty())
        m_Answers.append(bytes);
}

void PortTelegramSink::MarkTelegramReceived()
{
    m_Port.MarkTelegramReceived();
}

void PortTelegramSink::AppendAlarm(const AlarmEntryArguments& arguments)
{
    AlarmEntryArguments call = arguments;
    // Every event is tagged with this port before it enters the alarm entry.
    call.PortObject = &m_Port;
    ::AppendAlarm(call);
}

DateValue PortTelegramSink::Now()
{
    return Clock::Now();
}

void PortTelegramSink::Finish()
{
    // std::exchange leaves m_Answers empty, so a second Finish hands over an empty list.
    m_Port.SendAnswers(std::exchange(m_Answers, {}), m_TicketBefore, EventStoreTicket());
}
