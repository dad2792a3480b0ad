/*
 * Advances past every byte that is not a start byte, answering each BEL with one ACK and noting
 * the receiver alive. The buffer itself is left unchanged.
 */
#include "ports/decoders/SkipToTelegramStart.h"

#include "ports/decoders/ControlCharacters.h"

qsizetype SkipToTelegramStart(const QByteArray& buffer, qsizetype from, QByteArrayView startBytes, TelegramSink& sink)
{
    qsizetype at = from;
    while (at < buffer.size() && !startBytes.contains(buffer.at(at))) {
        if (buffer.at(at) == ControlCharacters::BEL) {
            sink.MarkTelegramReceived();
            sink.SendBytes(QByteArray(1, ControlCharacters::ACK));
        }
        ++at;
    }
    return at;
}
