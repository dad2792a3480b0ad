#pragma once

#include "platform/Wait.h"

#include <QByteArray>
#include <QTcpSocket>

// What a peer socket received once at least `count` bytes are in or the wait ran out.
inline QByteArray ReceiveAtLeast(QTcpSocket& peer, int count, int waitMs = 5000)
{
    QByteArray received;
    Wait::Until(
        [&] {
            received += peer.readAll();
            return received.size() >= count;
        },
        waitMs);
    return received;
}
