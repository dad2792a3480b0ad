/*
 * Runs one HTTP housekeeping step per port and keeps a port's failures from flooding the log. A
 * port's name enters a shared set at its first failure, which is logged, and leaves the set at its
 * next successful step. RegisterVirtualReceiverPolling installs the hook that creates a port's
 * poller at its first step and then steps it.
 */
#include "ports/virtual/HttpPortService.h"

#include "ports/port/PortHooks.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/PortTexts.h"
#include "ports/port/cPort.h"
#include "ports/virtual/VirtualReceiverPoller.h"

#include "core/log/SystemLog.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"

#include <QSet>

#include <exception>

namespace {

// Ports whose housekeeping failed at their last step: the 50 ms tick would otherwise log
// twenty lines a second.
QSet<QString>& FailingPorts()
{
    static QSet<QString> failing;
    return failing;
}

void ResetFailingPorts()
{
    FailingPorts().clear();
}

// Registered at static initialization, so a state reset empties the set and the next failure of
// any port is logged again.
const StateResetRegistration resetFailingPortsRegistration(&ResetFailingPorts);

void ReportFailure(const cPort& port, const QString& reason)
{
    if (FailingPorts().contains(port.m_PortName))
        return;
    FailingPorts().insert(port.m_PortName);
    WriteSysLog(GetText(PortTexts::VirtualReceiverFailed) + u' ' + port.PortHead() +
                    (reason.isEmpty() ? QString() : " (" + reason + u')'),
                1);
}

}  // namespace

void RegisterVirtualReceiverPolling()
{
    PortHooks::SetHttpPoller([](cPort& port, qint32 timerInterval) {
        HttpPortState& http = port.HttpState();
        if (!http.m_VirtualReceiverPolling)
            http.m_VirtualReceiverPolling = std::make_shared<VirtualReceiverPoller>();
        http.m_VirtualReceiverPolling->CyclicHTTPCleanup(port, timerInterval);
    });
}

void ServiceVirtualReceivers(qint32 intervalMs)
{
    ServiceVirtualReceivers(intervalMs, [](cPort& port, qint32 ms) { port.CyclicHTTPCleanup(ms); });
}

void ServiceVirtualReceivers(qint32 intervalMs, const HttpPortDuty& duty)
{
    // A copy of the port list, so a duty that adds or removes ports does not disturb this loop.
    const auto ports = PortData().Ports;
    for (const auto& port : ports) {
        try {
            duty(*port, intervalMs);
            // Removing the name lets the port's next failure be logged again.
            FailingPorts().remove(port->m_PortName);
        } catch (const std::exception& error) {
            ReportFailure(*port, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            ReportFailure(*port, QString());
        }
    }
}
