#pragma once

#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// One decoding pass of an XML port over its undecoded text: elements are taken from the
// front, each with whatever stands in front of it, and the replies of the pass are
// collected so that they leave in one send at the end.
class XmlTelegramScan {
public:
    explicit XmlTelegramScan(const QByteArray& buffer);

    // The content of the next complete element of that tag behind what was taken; none
    // while its end tag has not arrived.
    std::optional<QString> TakeNext(QStringView tag);

    void AddReply(const QByteArray& reply) { m_Reply += reply; }

    // Drops what was taken from the buffer and sends the replies, if there are any.
    void Finish(QByteArray& buffer, TelegramSink& sink) const;

private:
    QString m_Text;
    qsizetype m_Taken = 0;
    QByteArray m_Reply;
};
