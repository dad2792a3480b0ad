#include "ports/port/PortRegistry.h"
#include "core/settings/StationReset.h"

#include "ports/gsm/GsmModem.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortEventHandler.h"
#include "ports/PortService.h"
#include "ports/PortTelegramDecoders.h"
#include "ports/port/PortTexts.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/PathResolver.h"

#include <QSet>

namespace {
PortState& PortStateInstance()
{
    static PortState state;
    return state;
}
}  // namespace

PortState& PortData()
{
    return PortStateInstance();
}

void ResetPortData()
{
    PortStateInstance() = PortState();
}

void CreatePorts()
{
    if (State().IsNetworkClient)
        return;
    // A port made without its decoder would only collect bytes.
    PortTelegramDecoders::Register();
    PortService::Register();
    GsmModem::Register();
    QSet<QString> namesInUse;
    for (const QString& fileName : PathResolver::ListFiles(State().DataFolder + "Settings", "Port*.ini")) {
        const QString portName = fileName.section(u'.', 0, 0);
        if (ReadPortIni(portName, "General", "PortType", "NONE").toUpper() == u"NONE")
            continue;
        // "Port1.old.ini" beside "Port1.ini" names the same port (and would read its file).
        const QString nameKey = portName.toUpper();
        if (namesInUse.contains(nameKey)) {
            WriteSysLog(GetText(PortTexts::PortNameInUse) + " (" + fileName + ")", 3);
            continue;
        }
        namesInUse.insert(nameKey);
        auto port = std::make_shared<cPort>();
        if (port->InitializePort(portName, PortStateInstance().Ports))
            PortStateInstance().Ports.append(port);
    }
}

std::shared_ptr<cPort> FindPortByCommIndex(qint16 index, qint16 portType)
{
    for (const std::shared_ptr<cPort>& port : PortStateInstance().Ports) {
        if (port->Settings().Channel.m_PortType == portType && port->m_CommObjectIndex == index)
            return port;
    }
    return nullptr;
}

namespace {

const StateResetRegistration resetPortDataRegistration(&ResetPortData);

// The controls' events reach the ports from the start, whoever makes the ports.
const bool eventsInstalled = [] {
    static PortEventHandler handler(&FindPortByCommIndex);
    InstallPortChannelEvents(&handler);
    return true;
}();

}  // namespace
