#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// One decoding pass of an XML port over its undecoded text: elements are taken from the
// front, each with whatever stands in front of it, and the replies of the pass are
// collected so that they leave in one send at the end. The tags are found as a full search
// of the decoded text would find them (letters without regard to case), but each byte is
// searched once however the text arrives: the port's memory keeps how far earlier passes got.
class XmlTelegramScan {
public:
    XmlTelegramScan(const QByteArray& buffer, ScanMemory& memory);

    // The content of the next complete element of that tag behind what was taken; none
    // while its end tag has not arrived.
    std::optional<QString> TakeNext(QByteArrayView tag);

    void AddReply(const QByteArray& reply) { m_Reply += reply; }

    // Drops what was taken from the buffer and sends the replies, if there are any.
    void Finish(QByteArray& buffer, TelegramSink& sink);

private:
    const QByteArray& m_Buffer;
    ScanMemory& m_Memory;
    qsizetype m_Taken = 0;
    QByteArray m_Reply;
};
