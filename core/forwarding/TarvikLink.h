#pragma once

#include "platform/Winsock.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

// The link to Tarvik: a TCP client to TarvikServerAddress that writes one text line per new
// event and a bare line feed as keep-alive, and connects again after a close or an error.
// What Tarvik sends back is only shown in the debug view.
class TarvikLink : public QObject {
    Q_OBJECT
public:
    explicit TarvikLink(QObject* parent = nullptr);

    bool IsConnected() const;
    bool Send(const QString& text);

    // The port timer's Tarvik work for one tick of intervalMs: the keep-alive line feed every
    // TarvikKeepAliveInterval, and a connection attempt whenever TarvikReconnectCountdown
    // runs out. Nothing while the link is off (no reconnect interval, or a client station).
    void TimerTick(qint32 intervalMs);
    // When not connected: host and port from TarvikServerAddress ("host:port"), connect.
    // Failures are ignored; the socket events report them.
    void Reconnect();
    // Shutdown: the socket closed, the keep-alive count back at 0.
    void Close();

    // Socket events.
    void Winsock_Tarvik_Connect();
    void Winsock_Tarvik_Close();
    void Winsock_Tarvik_DataArrival(long bytesTotal);
    void Winsock_Tarvik_Error(int number, const QString& description);

    Winsock Winsock_Tarvik;

private:
    QString Peer() const;

    qint32 m_keepAliveElapsed = 0;
};

// The station's Tarvik link, made at the first use.
TarvikLink& Tarvik();

// True when the text was handed to the connected Tarvik socket.
bool SendToTarvik(const QString& Text);
