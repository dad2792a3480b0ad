#pragma once

#include "SimStore.h"

#include <QByteArray>
#include <QList>

// The GSM modem that the simulator plays in mode 3: the station's command lines
// end in CR; "AT+CMGR=<slot>" reads and empties a slot of `SimStore`, every other line is
// answered "OK". Pure: bytes in, the sends out, each to go through `SendTcp` on its own.
class ModemResponder {
public:
    // Received bytes without a CR are kept up to this many; beyond it they are dropped.
    static constexpr int BufferCap = 65536;

    // The time stamp every read message carries.
    static inline const QByteArray TimeStamp = "17/09/03 16h10m51s";

    struct Answer {
        QList<QByteArray> Sends;
        // True once when the buffer outgrew its cap and was emptied.
        bool Overflowed = false;
    };

    // Bytes that arrived on the TCP link while the simulator is in the given mode; in any mode
    // but 3 the buffer is emptied and nothing is answered. originator: the number a read
    // message comes from (`CallerIdentity::Number`).
    Answer Receive(const QByteArray& bytes, int mode, SimStore& store, const QString& originator);

    QByteArray Buffer() const { return m_buffer; }
    void Clear() { m_buffer.clear(); }

    // A reply r as the modem sends it: CR LF r CR LF.
    static QByteArray Reply(const QByteArray& reply);

private:
    QList<QByteArray> AnswerLine(QByteArray line, SimStore& store, const QString& originator) const;

    QByteArray m_buffer;
};
