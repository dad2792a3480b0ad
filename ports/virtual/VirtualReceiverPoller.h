#pragma once

#include "ports/virtual/cVirtualReceiver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class cPort;
class Inet;

// The virtual receivers of one HTTP port and its request machine. Each tick of the HTTP
// timer does one short step, so no call waits for the network: a cycle polls the receivers
// of section [VirtualReceivers] one after the other, one request at a time, and starts again
// "HTTPGetInterval&" seconds after it ended.
class VirtualReceiverPoller {
public:
    // Request machine states.
    enum : qint16 { Idle = 0, Cancelling = 1, Requesting = 2, Waiting = 3, Answered = 4 };

    void CyclicHTTPCleanup(cPort& port, qint32 TimerInterval);

    qint16 HTTPState() const { return m_HTTPState; }
    const QList<std::shared_ptr<cVirtualReceiver>>& VirtualReceivers() const { return m_VirtualReceivers; }

private:
    void StartCycle(cPort& port, Inet& element);
    void PickReceiver();
    void PollVirtualReceivers(cPort& port, Inet& element, qint32 TimerInterval);
    // States 1 and 3: the request ended, or the countdown ran out.
    bool RequestOver(const cPort& port, const Inet& element, qint32 TimerInterval);
    void TakeResult(cPort& port, Inet& element);
    void ParseRocip100Reply(cPort& port, const QString& Reply);

    qint16 m_HTTPState = Idle;
    qint32 m_HTTPRequestCountdown = 0;  // milliseconds
    QList<std::shared_ptr<cVirtualReceiver>> m_VirtualReceivers;
    QString m_VirtualReceiverLine;
    qint32 m_VirtualReceiverLineIndex = 0;
    QStringList m_VirtualReceiverLines;
    std::shared_ptr<cVirtualReceiver> m_CurrentVirtualReceiver;
    qint32 m_HTTPGetCountdown = 0;  // milliseconds
};
