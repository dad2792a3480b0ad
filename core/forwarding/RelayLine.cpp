/*
 * Opens the relay serial port as the configuration says. One RelayLine is held in a static
 * pointer, made on the first Relay() call and destroyed at a station reset.
 */
#include "core/forwarding/RelayLine.h"

#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"

#include <memory>

namespace {

// Language text number for the relay port not opened.
constexpr qint32 RelayLineNotOpened = 1046;

std::unique_ptr<RelayLine>& Holder()
{
    static std::unique_ptr<RelayLine> line;
    return line;
}

// Closes the line; the next use makes a fresh one.
const StateResetRegistration relayRegistration([] { Holder().reset(); });

}  // namespace

void RelayLine::Open()
{
    const ConfigValues& config = Config();
    // A port below 1 means no relay, and not even the port number is set.
    if (config.RelayPort < 1)
        return;
    MSComm_Relay.SetPortNumber(config.RelayPort);
    // The port number is set for every behaviour, but only behaviour 1 opens the port here.
    if (config.RelayBehaviour != 1)
        return;
    MSComm_Relay.SetPortOpen(true);
    if (!MSComm_Relay.PortOpen())
        WriteSysLog(GetText(RelayLineNotOpened) + QStringLiteral(" (COM") + QString::number(config.RelayPort) + u')', 1);
}

RelayLine& Relay()
{
    if (!Holder())
        Holder() = std::make_unique<RelayLine>();
    return *Holder();
}
