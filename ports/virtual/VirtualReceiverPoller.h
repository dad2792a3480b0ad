#pragma once

#include "ports/virtual/cVirtualReceiver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

class cPort;
class Inet;

// The virtual receivers of one HTTP port and its request machine. Each tick of the HTTP
// timer does one short step, so no call waits for the network: a cycle polls the receivers
// of section [VirtualReceivers] one after the other, one request at a time, and starts again
// "HTTPGetInterval&" seconds after it ended. The service forgets the events a receiver's
// next request reports taken, so a reply's event number becomes the receiver's only once the
// events it brought are on the disk; until then no request goes out.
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
    // False while the events of the last reply still wait for the disk.
    bool SettleTakenEvent();

    qint16 m_HTTPState = Idle;
    qint32 m_HTTPRequestCountdown = 0;  // milliseconds
    QList<std::shared_ptr<cVirtualReceiver>> m_VirtualReceivers;
    QString m_VirtualReceiverLine;
    qint32 m_VirtualReceiverLineIndex = 0;
    QStringList m_VirtualReceiverLines;
    std::shared_ptr<cVirtualReceiver> m_CurrentVirtualReceiver;
    qint32 m_HTTPGetCountdown = 0;  // milliseconds

    // A reply's event number, with the event store's tickets of the records written for it.
    struct TakenEvent {
        std::shared_ptr<cVirtualReceiver> receiver;
        qint32 lastEvent = 0;
        quint64 before = 0;
        quint64 after = 0;
    };
    std::optional<TakenEvent> m_TakenEvent;
};
