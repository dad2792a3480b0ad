/*
 * Sends the GoogolT1 clock telegram for the present time, records when it was sent, and logs the
 * port.
 */
#include "ports/port/cPort.h"

#include "ports/port/PortTexts.h"
#include "ports/decoders/GoogolT1ClockTelegram.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "platform/Clock.h"

void cPort::SetClockInGoogolT1()
{
    SendBytes(GoogolT1ClockTelegram::Build(Clock::Now()));
    m_Service.m_LastClockTelegram = Clock::Now();
    WriteSysLog(GetText(PortTexts::ClockSet) + " '" + m_PortDescription + "'", 2);
}
