#pragma once

#include "platform/Winsock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TrafficLog;

// Mode 5: one XML alarm telegram on its own short-lived connection
// `Winsock_XML` to the station's XML receiver. The caller disables the window meanwhile.
class XmlExchange : public QObject {
    Q_OBJECT

public:
    static constexpr int Passes = 50;
    static constexpr int PassSleepMs = 100;

    explicit XmlExchange(TrafficLog& traffic, QObject* parent = nullptr);

    // Connects to xmlServer ("host:port"), waits up to 50 passes for the connection, sends the
    // text, waits up to 50 more for the station to close, closes. A socket in error is
    // reported through warn before the second wait. The station's receipt is not read.
    void Send(const QByteArray& text, const QString& xmlServer, const std::function<void(const QString&)>& warn);

    Winsock& Winsock_XML() { return m_socket; }

private:
    // Up to 50 passes of: events, 100 ms, events; ends early when done() holds.
    static void WaitPasses(const std::function<bool()>& done);

    TrafficLog& m_traffic;
    Winsock m_socket;
};
