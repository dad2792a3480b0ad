#pragma once

#include "ports/decoders/c26ByteTelegram.h"

#include "platform/DateValue.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <functional>

// What an export port's settings give its queue.
struct ExportQueueSettings {
    qint32 TestTelegramInterval = 0;  // seconds; 0 or less: no test byte
    qint32 Retries = 0;
    qint32 Timeout = 0;  // service runs without an answer before a repeat
};

// One service run of the export queue of a port of message format 5. Only the first telegram
// is ever in transmission: it goes out, waits Timeout runs for the receiver's ACK, goes out
// again, and is dropped once it has gone out more than Retries times. An idle queue sends
// the test byte BEL once per test interval.
class ExportQueue {
public:
    using Send = std::function<void(const QByteArray& bytes)>;
    using Dropped = std::function<void(const c26ByteTelegram& telegram)>;

    static void Service(QList<c26ByteTelegram>& queue, DateValue& lastTransmission, const ExportQueueSettings& settings,
                        const DateValue& now, const Send& send, const Dropped& dropped);
};
