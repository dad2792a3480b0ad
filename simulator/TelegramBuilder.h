#pragma once

#include "TelegramFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// A telegram, or the reason it was refused (a byte that would fall outside 0 to 255, or a
// check value that could not be worked out); a refused telegram is not sent.
struct BuiltTelegram {
    QByteArray Bytes;
    QString Refusal;

    bool Refused() const { return !Refusal.isEmpty(); }
};

// The exact bytes of every simulator mode. Pure: the caller gives the fields and
// the time; only the GoogolT1 sequence counter is kept between builds.
class TelegramBuilder {
public:
    using CrcFunction = std::function<std::optional<quint16>(const QByteArray&)>;

    // The CRC of GoogolT1 telegrams: by default `CRC16` of the support library, the function
    // the station checks them with.
    explicit TelegramBuilder(CrcFunction crc = {});

    // Mode 0, 26 bytes. dateText: "YYMMDDHHNN", taken once at the start of the send.
    static BuiltTelegram Kdm600(const TelegramFields& fields, const QString& dateText);
    // Mode 1, 19 + n bytes; advances the sequence counter after a build.
    BuiltTelegram GoogolT1(const TelegramFields& fields, const QDateTime& now);
    // Mode 2.
    static QByteArray Text(const TelegramFields& fields);
    // Mode 3: the announcement of an SMS stored in a slot (1 to 20).
    static QByteArray GsmAnnouncement(int slot);
    // Mode 4.
    static BuiltTelegram Rsm02(const TelegramFields& fields, const QDateTime& now);
    // Mode 5: the text sent on the XML connection.
    static QByteArray XmlTelegram(const std::array<QString, 5>& xml);
    // The fixed test frame of `Command1`.
    static QByteArray Command1Frame();

    // The GoogolT1 sequence counter: 0 at start, then (value + 1) AND 127 after each build.
    quint16 Sequence() const { return m_sequence; }

    // The date text of step 1 of a send.
    static QString DateText(const QDateTime& now);

private:
    CrcFunction m_crc;
    quint16 m_sequence = 0;
};
