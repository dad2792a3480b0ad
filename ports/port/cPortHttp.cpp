#include "ports/virtual/VirtualReceiverPoller.h"
#include "ports/port/cPort.h"

void cPort::CyclicHTTPCleanup(qint32 TimerInterval)
{
    if (!m_Http.m_VirtualReceiverPolling)
        m_Http.m_VirtualReceiverPolling = std::make_shared<VirtualReceiverPoller>();
    m_Http.m_VirtualReceiverPolling->CyclicHTTPCleanup(*this, TimerInterval);
}
