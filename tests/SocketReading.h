#pragma once

#include "platform/Wait.h"

#include <QByteArray>
#include <QHostAddress>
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

// Connects socket to port on 127.0.0.1 once something listens there, calling again after
// each refusal. True once connected.
inline bool ConnectWhenListening(QTcpSocket& socket, quint16 port, int timeoutMs, int stepMs = 20)
{
    return Wait::Until(
        [&] {
            if (socket.state() == QAbstractSocket::ConnectedState)
                return true;
            if (socket.state() == QAbstractSocket::UnconnectedState)
                socket.connectToHost(QHostAddress::LocalHost, port);
            return false;
        },
        timeoutMs, stepMs);
}
