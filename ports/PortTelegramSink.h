#pragma once

#include "ports/decoders/TelegramSink.h"

#include <QList>
#include <QtGlobal>

class cPort;

// One decoding pass of a port: its events enter the alarm entry as events of the port, and
// its answers go out on the port's channel once the pass is over and what it stored is on the
// disk.
class PortTelegramSink : public TelegramSink {
public:
    explicit PortTelegramSink(cPort& port);

    void SendBytes(const QByteArray& bytes) override;
    void MarkTelegramReceived() override;
    void AppendAlarm(const AlarmEntryArguments& arguments) override;
    DateValue Now() override;

    // The pass is over: its answers go to the port.
    void Finish();

private:
    cPort& m_Port;
    QList<QByteArray> m_Answers;
    quint64 m_TicketBefore = 0;
};
