#pragma once

#include "ports/decoders/TelegramProtocol.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>

// Message format 0: the 26-byte telegrams of a KDM600 receiver, answered with ACK or NAK,
// and its BEL test byte. Layout: STX, two blanks, kind ("T" text, "P" with date), ten bytes
// text or "YYMMDDHHNN", line-card byte, protocol byte, eight bytes alarm code, ETX, and the
// XOR of the bytes from the first blank to the ETX.
class Kdm600Decoder {
public:
    static constexpr int TelegramLength = 26;

    explicit Kdm600Decoder(bool timeStampFromKDM) : m_TimeStampFromKDM(timeStampFromKDM) {}

    // Takes every complete telegram from the front of the buffer; an unfinished one stays
    // for the next piece. The sink must not touch the buffer.
    void Decode(QByteArray& buffer, TelegramSink& sink) const;

    // Protocol name and translation slot of a protocol byte; unknown bytes give no name
    // and slot 0.
    static TelegramProtocol ProtocolOf(char protocolByte);

private:
    void RaiseEvent(const char* telegram, TelegramSink& sink, const DateValue& arrival) const;

    bool m_TimeStampFromKDM;
};
