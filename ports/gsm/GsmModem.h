#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class cPort;

// The AT dialogue with the GSM modem of a port of message format 3: the alive check, the
// initialisation, the polling of the SIM card's message store, and the modem's unsolicited
// lines. Every command waits for its answer while events keep running.
class GsmModem {
public:
    // Makes this the handler of every line-mode port's received lines.
    static void Register();

    static void CheckAlive(cPort& port);
    // Each counts its own interval down by timerInterval (ms) and acts when it has run out.
    static void Initialise(cPort& port, qint32 timerInterval);
    static void PollSim(cPort& port, qint32 timerInterval);

    static void HandleModemLine(cPort& port, const QByteArray& line);

    // The PIN command as it goes on the line; the debug monitor shows it masked.
    static QString PinCommand(const QString& pin);

private:
    static qint16 Command(cPort& port, const QString& sendString, const QString& rsp0, const QString& rsp1);
    // True when the answer held a message header, so that the location is to be deleted.
    static bool TakeMessage(cPort& port);
    static void RaiseCallerEvent(cPort& port, const QString& number);
};
