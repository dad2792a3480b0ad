/*
 * Builds the station's receiver ports from the settings files, after registering the decoders, the
 * periodic service, the GSM modem and the virtual receivers' polling. Each Port*.ini file gives a
 * port name from the text before its first dot; a file whose PortType reads NONE in upper case is
 * skipped, and a name already taken, compared in upper case, is logged and skipped. A port joins
 * the list only when InitializePort succeeds.
 */
#include "ports/PortComposition.h"

#include "ports/PortService.h"
#include "ports/PortTelegramDecoders.h"
#include "ports/gsm/GsmModem.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/PortTexts.h"
#include "ports/virtual/HttpPortService.h"

#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/PathResolver.h"

#include <QSet>

void CreatePorts()
{
    if (State().IsNetworkClient)
        return;
    // A port made without its decoder would only collect bytes.
    PortTelegramDecoders::Register();
    PortService::Register();
    GsmModem::Register();
    RegisterVirtualReceiverPolling();
    QList<std::shared_ptr<cPort>>& ports = PortData().Ports;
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
        // InitializePort sees the ports built so far; a port that fails is not added, yet its name
        // stays taken for later files.
        if (port->InitializePort(portName, ports))
            ports.append(port);
    }
}
