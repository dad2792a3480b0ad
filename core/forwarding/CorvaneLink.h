#pragma once

#include "platform/Winsock.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

class cAlarm;

// The link to Corvane: a listening socket that takes one connection at a time from the
// addresses that [Corvane] AllowedAddresses lets in, and the text lines written on that
// connection. What Corvane sends back is only shown in the debug view.
class CorvaneLink : public QObject {
    Q_OBJECT
public:
    explicit CorvaneLink(QObject* parent = nullptr);

    // Start-up: listens on [Corvane] Port of the shared settings unless it is negative or
    // the station is a client; the outcome is logged.
    void OpenListener();
    // Shutdown: listener and connection closed, the tick counts back at 0.
    void Close();

    // The Corvane connection is up (state 7).
    bool IsConnected() const;
    bool Send(const QString& text);

    // The port timer's Corvane work: the cyclic line once per supervision pass, the bare
    // line feed once per tick. Lines that fall due while the link is down are dropped.
    void CyclicWritePass();
    void LineFeedTick();

    // Socket events.
    void Winsock_Corvane_Connect_ConnectionRequest(long requestID);
    void Winsock_Corvane_Data_Close();
    void Winsock_Corvane_Data_DataArrival(long bytesTotal);
    void Winsock_Corvane_Data_Error(int number, const QString& description);

    Winsock Winsock_Corvane_Connect;
    Winsock Winsock_Corvane_Data;

private:
    QString m_allowedAddresses;
    qint32 m_cyclicCount = 0;
    qint32 m_lineFeedCount = 0;
};

// The station's Corvane link, made at the first use.
CorvaneLink& Corvane();

// True when the text was handed to the connected Corvane socket.
bool SendToCorvane(const QString& Text);
// Whether the event's status is one of the items of CorvaneStatusList.
bool IsStatusToBePassedToCorvane(const cAlarm& Alarm);
