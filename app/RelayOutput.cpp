/*
 * Switches the relay by opening or closing a serial port. A relay request moves the port to its
 * active position and sets a tick count from RelayDelay. Each later tick counts down and moves the
 * port back to rest when the count reaches 0. Any switch that fails is written to the system log
 * with the relay port number.
 */
#include "app/RelayOutput.h"

#include "app/SystemTimer.h"

#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/CommPort.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace {

constexpr qint32 RelayLineNotSwitched = 1046;

bool RestOpen()
{
    return Config().RelayBehaviour == 1;
}

void MoveTo(RelaySwitch& relay, bool open)
{
    // No call is made when the port is already in place.
    if (relay.PortOpen() == open || relay.SetPortOpen(open))
        return;
    WriteSysLog(GetText(RelayLineNotSwitched) + QStringLiteral(" (COM") + QString::number(Config().RelayPort) + u')', 1);
}

}  // namespace

bool CommPortRelaySwitch::PortOpen() const
{
    return m_port.PortOpen();
}

bool CommPortRelaySwitch::SetPortOpen(bool open)
{
    // Success needs the call to succeed and the port to report the asked state afterwards.
    return m_port.SetPortOpen(open) && m_port.PortOpen() == open;
}

namespace RelayOutput {

void Tick(RelaySwitch& relay, int intervalMs)
{
    qint32& ticksLeft = SystemTimer::Counts().RelayTicksLeft;
    // Only a count that reaches 0 on this tick switches back; 0 means idle.
    if (ticksLeft > 0 && --ticksLeft == 0)
        MoveTo(relay, RestOpen());

    StationState& station = State();
    if (!station.RelayRequested)
        return;
    station.RelayRequested = false;
    const ConfigValues& config = Config();
    // The request is used up even when no relay port is set or the interval is not positive.
    if (config.RelayPort < 1 || intervalMs <= 0)
        return;
    // The delay in ticks, at least 1: 5 s at 100 ms gives 50 ticks, and 0.02 s gives 0, raised to
    // 1.
    ticksLeft = std::max<qint32>(1, CLng(double(config.RelayDelay) * 1000.0 / double(intervalMs)));
    MoveTo(relay, !RestOpen());
}

}  // namespace RelayOutput
