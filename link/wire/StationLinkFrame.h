#pragma once

#include <QByteArray>
#include <QtGlobal>

// One frame of the station link: a command code byte, the payload length as a Long, the
// payload. No start mark, checksum or terminator.
struct StationLinkFrame {
    int Code = 0;
    QByteArray Payload;

    static constexpr qsizetype HeaderSize = 5;
    // The largest payload a station accepts; a longer announced frame ends the connection.
    static constexpr qint64 MaxPayload = 64 * 1024 * 1024;

    // Header and payload as one write; empty when the payload is too long to announce.
    static QByteArray Build(int code, const QByteArray& payload);
};
