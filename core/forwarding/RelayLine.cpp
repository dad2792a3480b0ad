#include "core/forwarding/RelayLine.h"

#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"

namespace {
constexpr qint32 RelayLineNotOpened = 1046;
}  // namespace

void RelayLine::Open()
{
    const ConfigValues& config = Config();
    if (config.RelayPort < 1)
        return;
    MSComm_Relay.SetPortNumber(config.RelayPort);
    if (config.RelayBehaviour != 1)
        return;
    MSComm_Relay.SetPortOpen(true);
    if (!MSComm_Relay.PortOpen())
        WriteSysLog(GetText(RelayLineNotOpened) + QStringLiteral(" (COM") + QString::number(config.RelayPort) + u')', 1);
}

RelayLine& Relay()
{
    static RelayLine line;
    return line;
}
