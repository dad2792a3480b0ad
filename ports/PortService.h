#pragma once

#include <QtGlobal>

class cPort;

// The time-driven duties of a receiver port, run once per port-timer tick at the end of its
// supervision step, in this order: stale received text purged, the GSM modem's alive check,
// the silence watchdog, the GoogolT1 clock, the export queue, the GSM modem's initialisation
// and SIM polling, the confirmation file and the mail folder with its fetcher. Each duty
// tests its own conditions.
class PortService {
public:
    // Makes this the service every port's supervision step runs.
    static void Register();

    static void Run(cPort& port, bool portIsOpen, qint32 timerInterval);

    static void PurgeStaleText(cPort& port);
    static void CheckModemAlive(cPort& port, bool portIsOpen);
    static void WatchSilence(cPort& port);
    static void SetClockWhenDue(cPort& port);
    static void ServiceExportQueue(cPort& port, bool portIsOpen);
    static void ServiceModem(cPort& port, bool portIsOpen, qint32 timerInterval);
    static void TakeConfirmationFile(cPort& port);
    static void ServiceMail(cPort& port, qint32 timerInterval);
};
