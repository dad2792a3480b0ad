#pragma once

#include "ports/decoders/c26ByteTelegram.h"

#include <QByteArray>
#include <QList>

// Message format 5: what an outside KDM600 receiver answers to the telegrams this station
// exports to it. An ACK takes the first queued telegram off the queue once it has been sent;
// everything else, NAK included, is dropped (the periodic service repeats the telegram).
class ExportAnswerDecoder {
public:
    // Consumes the whole buffer; nothing is kept for the next piece.
    static void Decode(QByteArray& buffer, QList<c26ByteTelegram>& queue);
};
