#pragma once

#include "ChannelStation.h"
#include "SocketReading.h"

#include "platform/Winsock.h"
#include "ports/port/PortChannels.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

// A receiver on 127.0.0.1 that calls the station's first TCP server port and reads its answers.
class LoopbackCaller {
public:
    // A TCP server port of the station on a free number with the [General] lines given (and
    // any sections behind them), its translations loaded, opened and called. None when any
    // step failed.
    std::shared_ptr<cPort> OpenServerPort(ChannelStation& station, const QString& name, const QByteArray& settings)
    {
        const quint16 number = held.Number();
        auto port = station.AddPort(name, "PortType=TCPS\r\nPortNumber=" + QByteArray::number(number) + "\r\n" + settings);
        if (!port)
            return nullptr;
        port->ReLoadPortTranslations(true);
        port->OpenPort(1000);
        return Connect(number) ? port : nullptr;
    }

    // True once the port has accepted the connection.
    bool Connect(quint16 number)
    {
        socket.connectToHost(QHostAddress::LocalHost, number);
        return WaitFor([] {
            const Winsock* connection = Channels().Winsock_Server.Existing(0);
            return connection && connection->State() == Winsock::sckConnected;
        });
    }

    // What arrives until at least count bytes are there or the wait ends.
    QByteArray Answer(int count) { return ReceiveAtLeast(socket, count, ChannelWaitMs); }

    HeldTcpPort held;
    QTcpSocket socket;
};
