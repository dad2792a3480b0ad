#pragma once

#include <QByteArray>

class cPort;

// The decoders of message formats 0 (KDM600), 1 (GoogolT1), 4 (RSM-02) and 5 (KDM600 export
// answers) on a port: its undecoded text, its decoder settings, its channel and the alarm entry.
// CreatePorts registers them before any port exists.
class PortTelegramDecoders {
public:
    // Hands every received piece of a port of these formats to its decoder; start-up calls
    // this once before the ports open.
    static void Register();

    static void ParseKdm600(cPort& port, const QByteArray& received);
    static void ParseGoogolT1(cPort& port, const QByteArray& received);
    static void ParseRsm02(cPort& port, const QByteArray& received);
    static void ParseExportAnswers(cPort& port, const QByteArray& received);
};
