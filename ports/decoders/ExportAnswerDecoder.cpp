/*
 * Looks through the whole received piece for an ACK that applies to the head of the export queue,
 * then discards the piece.
 */
#include "ports/decoders/ExportAnswerDecoder.h"

#include "ports/decoders/ControlCharacters.h"

void ExportAnswerDecoder::Decode(QByteArray& buffer, QList<c26ByteTelegram>& queue)
{
    for (const char byte : std::as_const(buffer)) {
        // Only the first applicable ACK counts, and only when the head telegram has been sent at
        // least once. A piece holding two ACKs removes one telegram.
        if (byte == ControlCharacters::ACK && !queue.isEmpty() && queue.first().m_NumberOfTransmissions > 0) {
            queue.removeFirst();
            break;
        }
    }
    // The buffer is cleared whether or not an ACK was found.
    buffer.clear();
}
